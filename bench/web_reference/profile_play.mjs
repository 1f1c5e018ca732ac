// Where the main-thread time of frames in play goes: Chromium's sampling profiler (over CDP) while the game
// plays 3x3 boards by itself, as tests/web/measure.mjs times them (the real clock, adapting view resolution).
// Prints the functions by time of their own and by time including what they call, per frame drawn. Build the
// page with function names to read the WebAssembly's part:
//   cmake --preset web -B build/webprof -DCMAKE_EXE_LINKER_FLAGS=--profiling-funcs
//   cmake --build build/webprof --target orbul_site
//   node bench/web_reference/profile_play.mjs build/webprof/site [SECONDS] [--dpr N] [--top N] [--under NAME]
import path from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { PhoneGame } from '../../tests/web/lib/phone-game.mjs';
import { ProfileTally } from './profile_tally.mjs';

const args = process.argv.slice(2);
const valueOf = (flag, fallback) => (args.indexOf(flag) >= 0 ? args[args.indexOf(flag) + 1] : fallback);
const TOP = Number(valueOf('--top', 40));
const UNDER = valueOf('--under', '');
const DPR = Number(valueOf('--dpr', 1));
const valued = new Set(['--top', '--under', '--dpr'].map((f) => args.indexOf(f) + 1).filter((i) => i > 0));
const plain = args.filter((a, i) => !a.startsWith('--') && !valued.has(i));
const [site, secondsText] = plain;
if (!site) {
  console.error('usage: node bench/web_reference/profile_play.mjs SITE [SECONDS] [--dpr N] [--top N] [--under NAME]');
  process.exit(2);
}
const SECONDS = Number(secondsText ?? 15);
// The levels begin with six 2x2 boards.
const BOARDS_BEFORE_3X3 = 6;

const tally = new ProfileTally(UNDER);


const game = await PhoneGame.open({ site: path.resolve(site), pageOptions: { deviceScaleFactor: DPR }, fullResolution: false, frameClock: false });
let frames = 0;
try {
  await game.load('?seed=1&autoplay=solve');
  await game.waitFor((s) => s.boardsCleared >= BOARDS_BEFORE_3X3, 'the 3x3 boards', 180_000);
  const cdp = await game.context.newCDPSession(game.page);
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', { interval: 100 });
  const before = (await game.state()).frames;
  await cdp.send('Profiler.start');
  await sleep(SECONDS * 1000);
  const { profile } = await cdp.send('Profiler.stop');
  frames = (await game.state()).frames - before;
  tally.add(profile);
} finally {
  await game.close();
}

const per = (v) => ((v / Math.max(frames, 1)) * 1000).toFixed(0).padStart(7);
console.log(`${frames} frames; ${((tally.sampledMs / Math.max(frames, 1)) * 1000).toFixed(0)} µs of main-thread samples a frame (not idle)`);
tally.print(TOP, 'µs a frame', per);
