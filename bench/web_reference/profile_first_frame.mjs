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

const self = new Map();
const total = new Map();
let sampledMs = 0;
const firstFrames = [];

function addProfile(profile) {
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const parent = new Map();
  for (const n of profile.nodes) for (const c of n.children ?? []) parent.set(c, n.id);
  const nameOf = (n) => n.callFrame.functionName || `(anonymous ${path.basename(n.callFrame.url)})`;
  for (let i = 0; i < profile.samples.length; ++i) {
    const dt = (profile.timeDeltas[i + 1] ?? 0) / 1000;
    let id = profile.samples[i];
    const node = byId.get(id);
    const name = nameOf(node);
    if (name === '(idle)' || name === '(program)') continue;
    if (UNDER) {
      let inside = false;
      for (let at = id; at !== undefined && !inside; at = parent.get(at)) inside = nameOf(byId.get(at)).includes(UNDER);
      if (!inside) continue;
    }
    sampledMs += dt;
    self.set(name, (self.get(name) ?? 0) + dt);
    const seen = new Set();
    while (id !== undefined) {
      const n = byId.get(id);
      const nm = nameOf(n);
      if (!seen.has(nm)) {
        seen.add(nm);
        total.set(nm, (total.get(nm) ?? 0) + dt);
      }
      id = parent.get(id);
    }
  }
}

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
      addProfile(profile);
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
  `${(sampledMs / Math.max(firstFrames.length, 1)).toFixed(0)} ms of main-thread samples a round (not idle)`);
for (const [title, map] of [['own time', self], ['including callees', total]]) {
  console.log(`== ${title}, ms a round`);
  for (const [name, v] of [...map].sort((a, b) => b[1] - a[1]).slice(0, TOP)) console.log(`${per(v)}  ${name}`);
}
