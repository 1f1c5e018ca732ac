// The web pair of the benchmarks: the game's page against the reference page (bench/web_reference), each opened
// in a fresh browser profile on a first visit (nothing cached) and once more (the next visit), the two pages in
// turn, ROUNDS times. Prints the medians, their ratios and what a first visit of the game fetched.
//   node bench/web_reference/first_frame.mjs GAME_SITE REFERENCE_SITE [ROUNDS]
// "First frame": from the start of navigation to the end of the first animation frame in which the page drew.
import path from 'node:path';
import { launchChromium, openPhonePage } from '../../tests/web/lib/browser.mjs';
import { controlledCaches } from '../../tests/web/lib/service-worker.mjs';
import { startStaticServer } from '../../tests/web/lib/static-server.mjs';

const [gameSite, referenceSite, roundsText] = process.argv.slice(2);
if (!gameSite || !referenceSite) {
  console.error('usage: node bench/web_reference/first_frame.mjs GAME_SITE REFERENCE_SITE [ROUNDS]');
  process.exit(2);
}
const ROUNDS = Number(roundsText ?? 5);

// Installed before the page's own scripts: notes when the animation-frame callback that drew the first frame
// has returned.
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

async function visits(browser, server, { serviceWorker }) {
  const { context, page } = await openPhonePage(browser);
  try {
    await page.addInitScript(watchFirstFrame);
    const times = [];
    server.stats.sent.length = 0;
    let firstVisit = null;
    for (let visit = 0; visit < 2; ++visit) {
      await page.goto(server.url + '?seed=1');
      await page.waitForFunction(() => window.firstFrameAt !== undefined, null, { timeout: 60_000 });
      times.push(await page.evaluate(() => window.firstFrameAt));
      if (visit === 0) {
        // The first visit is over once the offline copy is in place.
        if (serviceWorker && !(await controlledCaches(page))) throw new Error('no service worker took the page');
        firstVisit = [...server.stats.sent];
      }
    }
    return { first: times[0], next: times[1], firstVisit };
  } finally {
    await context.close();
  }
}

const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
const ms = (value) => `${Math.round(value)} ms`;

const game = await startStaticServer(path.resolve(gameSite));
const reference = await startStaticServer(path.resolve(referenceSite));
const browser = await launchChromium();
try {
  const results = { game: [], reference: [] };
  for (let round = 0; round < ROUNDS; ++round) {
    const order = round % 2 === 0 ? ['reference', 'game'] : ['game', 'reference'];
    for (const which of order) {
      const server = which === 'game' ? game : reference;
      const result = await visits(browser, server, { serviceWorker: which === 'game' });
      results[which].push(result);
      console.log(`round ${round + 1} ${which}: first visit ${ms(result.first)}, next visit ${ms(result.next)}`);
    }
  }
  const summary = {};
  for (const visit of ['first', 'next']) {
    const g = median(results.game.map((r) => r[visit]));
    const r = median(results.reference.map((r) => r[visit]));
    summary[visit] = { game: g, reference: r, ratio: g / r };
    console.log(`== ${visit} visit, first frame (median of ${ROUNDS}): game ${ms(g)}, reference ${ms(r)}, ` +
      `ratio ${(g / r).toFixed(2)}x`);
  }
  const sent = results.game[0].firstVisit;
  const bodies = sent.filter((s) => s.status === 200);
  const counts = new Map();
  for (const s of bodies) counts.set(s.path, (counts.get(s.path) ?? 0) + 1);
  const twice = [...counts].filter(([, n]) => n > 1).map(([p]) => p);
  const bytes = bodies.reduce((sum, s) => sum + s.bytes, 0);
  console.log(`== game's first visit: ${bodies.length} files sent, ${(bytes / 1000).toFixed(1)} KB as sent ` +
    `(${sent.length - bodies.length} answered 304 Not Modified), sent twice: ${twice.length ? twice.join(', ') : 'none'}`);
  for (const s of bodies) console.log(`   ${s.path} ${s.encoding ?? 'identity'} ${(s.bytes / 1000).toFixed(1)} KB`);
} finally {
  await browser.close();
  await game.stop();
  await reference.stop();
}
