// Where the first frame of the game's page goes: Chromium's sampling profiler (over CDP) from the start of the
// navigation to the end of the first animation frame that drew, on a first visit (or, with --next, on the
// visit after it). Prints the functions by time of their own and by time including what they call. Build the
// page with function names to read the WebAssembly's part:
//   cmake --preset web -B build/webprof -DCMAKE_EXE_LINKER_FLAGS=--profiling-funcs
//   cmake --build build/webprof --target orbul_site
//   node bench/web_reference/profile_first_frame.mjs build/webprof/site [ROUNDS] [--next] [--top N] [--under NAME]
import path from 'node:path';
import { launchChromium, openPhonePage } from '../../tests/web/lib/browser.mjs';
import { startStaticServer } from '../../tests/web/lib/static-server.mjs';
import { ProfileTally } from './profile_tally.mjs';

const args = process.argv.slice(2);
const next = args.includes('--next');
const valueOf = (flag, fallback) => (args.indexOf(flag) >= 0 ? args[args.indexOf(flag) + 1] : fallback);
const TOP = Number(valueOf('--top', 40));
// Only the samples taken inside a function whose name holds this text.
const UNDER = valueOf('--under', '');
const valued = new Set(['--top', '--under'].map((f) => args.indexOf(f) + 1).filter((i) => i > 0));
const plain = args.filter((a, i) => !a.startsWith('--') && !valued.has(i));
const [site, roundsText] = plain;
if (!site) {
  console.error('usage: node bench/web_reference/profile_first_frame.mjs SITE [ROUNDS] [--next] [--top N] [--under NAME]');
  process.exit(2);
}
const ROUNDS = Number(roundsText ?? 3);

// Notes the end of the first frame, as first_frame.mjs does, and runs no animation frame after it, so that the
// profile holds nothing the page does later.
function watchFirstFrame() {
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) =>
    request((time) => {
      if (window.firstFrameAt !== undefined) return;
      callback(time);
      if (window.firstFrameAt === undefined && typeof window.orbulState === 'function') {
        if (window.orbulState().frames >= 1) window.firstFrameAt = performance.now();
      }
    });
}

const tally = new ProfileTally(UNDER);
const firstFrames = [];


const server = await startStaticServer(path.resolve(site));
const browser = await launchChromium();
try {
  for (let round = 0; round < ROUNDS; ++round) {
    const { context, page } = await openPhonePage(browser);
    try {
      await page.addInitScript(watchFirstFrame);
      if (next) {
        await page.goto(server.url + '?seed=1');
        await page.waitForFunction(() => window.firstFrameAt !== undefined, null, { timeout: 60_000 });
      }
      const cdp = await context.newCDPSession(page);
      await cdp.send('Profiler.enable');
      await cdp.send('Profiler.setSamplingInterval', { interval: 200 });
      await cdp.send('Profiler.start');
      await page.goto(server.url + '?seed=1');
      await page.waitForFunction(() => window.firstFrameAt !== undefined, null, { timeout: 60_000 });
      const { profile } = await cdp.send('Profiler.stop');
      firstFrames.push(await page.evaluate(() => window.firstFrameAt));
      tally.add(profile);
    } catch (error) {
      // A page that never drew (seen now and then under the profiler) leaves this round out.
      console.error(`round ${round + 1} left out: ${error.message.split('\n')[0]}`);
    } finally {
      await context.close();
    }
  }
} finally {
  await browser.close();
  await server.stop();
}

const per = (v) => (v / Math.max(firstFrames.length, 1)).toFixed(1).padStart(7);
console.log(`first frame at ${firstFrames.map((t) => Math.round(t)).join(', ')} ms; ` +
  `${(tally.sampledMs / Math.max(firstFrames.length, 1)).toFixed(0)} ms of main-thread samples a round (not idle)`);
tally.print(TOP, 'ms a round', per);
