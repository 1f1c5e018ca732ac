// Figures of the web build in headless Chromium on this machine, run by hand: node tests/web/measure.mjs
// - first frame: from the start of navigation to the end of the first animation frame in which the game has
//   drawn, on a first visit (nothing cached) and on the next one (from the service worker's cache);
// - main-thread time of a frame: Chromium's own timeline of the page's animation-frame callbacks while the game
//   plays 3x3 boards by itself (wall time and the main thread's CPU time), median and 95th percentile.
// - frames per second in play over the same stretch (frames the game ran, read from the state hook).
// Prints one JSON object. The web build must exist (scripts/test-web builds it). ORBUL_MEASURE_DPR sets the
// device pixel ratio (default 2); ORBUL_MEASURE_FRAMES_ONLY=1 skips the first-frame loads. Pin it with
// taskset (e.g. taskset -c 0,1 node tests/web/measure.mjs) to measure on two cores.
import { setTimeout as sleep } from 'node:timers/promises';
import { openPhonePage } from './lib/browser.mjs';
import { PhoneGame } from './lib/phone-game.mjs';

const LOADS = 5;
const TRACE_SECONDS = 25;
// The levels begin with six 2x2 boards.
const BOARDS_BEFORE_3X3 = 6;

// Installed before the page's own scripts: notes when the animation-frame callback that drew the game's first
// frame has returned.
function watchFirstFrame() {
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) =>
    request((time) => {
      callback(time);
      if (window.firstFrameAt === undefined && typeof window.orbulState === 'function') {
        if (window.orbulState().frames >= 1) window.firstFrameAt = performance.now();
      }
    });
}

async function firstFrameTimes(game) {
  const visits = { first: [], next: [] };
  for (let i = 0; i < LOADS; ++i) {
    const { context, page } = await openPhonePage(game.browser);
    await page.addInitScript(watchFirstFrame);
    for (const list of [visits.first, visits.next]) {
      await page.goto(game.server.url + '?seed=1');
      await page.waitForFunction(() => window.firstFrameAt !== undefined, null, { timeout: 30_000 });
      list.push(await page.evaluate(() => window.firstFrameAt));
      await page.evaluate(() => navigator.serviceWorker?.ready);
    }
    await context.close();
  }
  return visits;
}

async function frameTimes(game) {
  await game.load('?seed=1&autoplay=solve');
  await game.waitFor((s) => s.boardsCleared >= BOARDS_BEFORE_3X3, 'the 3x3 boards', 180_000);
  const framesBefore = (await game.state()).frames;
  const startedAt = Date.now();
  await game.browser.startTracing(game.page, { categories: ['devtools.timeline'] });
  await sleep(TRACE_SECONDS * 1000);
  const trace = JSON.parse((await game.browser.stopTracing()).toString());
  const state = await game.state();
  const fps = ((state.frames - framesBefore) * 1000) / (Date.now() - startedAt);
  if (state.gamesOver > 0) throw new Error(`autoplay lost a game: ${JSON.stringify(state)}`);
  const events = (trace.traceEvents ?? trace).filter((e) => e.name === 'FireAnimationFrame' && e.ph === 'X');
  return { wall: events.map((e) => e.dur / 1000), cpu: events.map((e) => (e.tdur ?? e.dur) / 1000), state, fps };
}

function summary(list) {
  const sorted = [...list].sort((a, b) => a - b);
  const at = (p) => sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
  const round = (ms) => Math.round(ms * 100) / 100;
  return { count: sorted.length, median: round(at(0.5)), p95: round(at(0.95)), max: round(sorted[sorted.length - 1]) };
}

const dpr = Number(process.env.ORBUL_MEASURE_DPR ?? 2);
const game = await PhoneGame.open({ pageOptions: { deviceScaleFactor: dpr }, fullResolution: false, frameClock: false });
try {
  const visits = process.env.ORBUL_MEASURE_FRAMES_ONLY === '1' ? { first: [], next: [] } : await firstFrameTimes(game);
  const frames = await frameTimes(game);
  const result = {
    firstFrameMs: { firstVisit: summary(visits.first), nextVisit: summary(visits.next), all: visits },
    devicePixelRatio: dpr,
    framesPerSecond: Math.round(frames.fps * 10) / 10,
    viewScaleWhenDone: frames.state.viewScale,
    frameMs: { wall: summary(frames.wall), mainThreadCpu: summary(frames.cpu) },
    boardsClearedWhenDone: frames.state.boardsCleared,
  };
  console.log(JSON.stringify(result, null, 2));
} finally {
  await game.close();
}
