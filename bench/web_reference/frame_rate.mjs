// Frames a second in play on the game's page against what the platform can fill: the fill probe
// (bench/web_reference/fill_probe.cpp) clearing its canvas and covering it with 0, 1 and 2 full-screen quads,
// then the game playing 3x3 boards by itself, at device pixel ratios 1, 2 and 3 (390x844 CSS pixels), with the
// game's clip recorder running. Pin it to measure on two cores: taskset -c 0,1 node ...
//   node bench/web_reference/frame_rate.mjs GAME_SITE PROBE_SITE
import { setTimeout as sleep } from 'node:timers/promises';
import { launchChromium, openPhonePage } from '../../tests/web/lib/browser.mjs';
import { PhoneGame } from '../../tests/web/lib/phone-game.mjs';
import { startStaticServer } from '../../tests/web/lib/static-server.mjs';

const [gameSite, probeSite] = process.argv.slice(2);
if (!gameSite || !probeSite) {
  console.error('usage: node bench/web_reference/frame_rate.mjs GAME_SITE PROBE_SITE');
  process.exit(2);
}
const RATIOS = [1, 2, 3];
const QUADS = [0, 1, 2];
const SECONDS = 5;

async function framesPerSecond(page) {
  const read = () => page.evaluate(() => window.orbulState().frames);
  const before = await read();
  const startedAt = Date.now();
  await sleep(SECONDS * 1000);
  return ((await read()) - before) * 1000 / (Date.now() - startedAt);
}

const rows = [];
const server = await startStaticServer(probeSite);
const browser = await launchChromium();
try {
  for (const ratio of RATIOS) {
    const row = { ratio, probe: [] };
    for (const quads of QUADS) {
      const { context, page } = await openPhonePage(browser, { deviceScaleFactor: ratio });
      await page.goto(`${server.url}?quads=${quads}`);
      await page.waitForFunction(() => typeof window.orbulState === 'function' && window.orbulState().frames > 30);
      row.probe.push(await framesPerSecond(page));
      await context.close();
    }
    rows.push(row);
  }
} finally {
  await browser.close();
  await server.stop();
}
for (const row of rows) {
  const game = await PhoneGame.open({ site: gameSite, pageOptions: { deviceScaleFactor: row.ratio }, fullResolution: false, frameClock: false });
  try {
    await game.load('?seed=1&autoplay=solve');
    await game.waitFor((s) => s.boardsCleared >= 6, 'the 3x3 boards', 180_000);
    row.game = await framesPerSecond(game.page);
    row.viewScale = (await game.state()).viewScale;
  } finally {
    await game.close();
  }
}
console.log('frames a second          ' + QUADS.map((q) => `probe, ${q} quad${q === 1 ? ' ' : 's'}`).join('  ') + '  game in play (3D view scale)');
for (const row of rows) {
  const probe = row.probe.map((fps) => fps.toFixed(1).padStart(14)).join('  ');
  console.log(`device pixel ratio ${row.ratio}     ${probe}  ${row.game.toFixed(1).padStart(8)} (${row.viewScale.toFixed(2)})`);
}
