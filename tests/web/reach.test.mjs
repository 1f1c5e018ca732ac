// What a first visit costs and where the page cannot run: the files come compressed, each once (the service
// worker keeps what the page fetched) and all within a budget, the sound waits for the first gesture without a
// warning, and a browser without WebAssembly or WebGL 2 is told in the player's language what to update, before
// any of the game is fetched.
import assert from 'node:assert/strict';
import { existsSync, statSync } from 'node:fs';
import { after, before, test } from 'node:test';
import { openPhonePage } from './lib/browser.mjs';
import { controlledCaches } from './lib/service-worker.mjs';
import { PhoneGame } from './lib/phone-game.mjs';

let game;
before(async () => {
  game = await PhoneGame.open();
});
after(() => game?.close());

const PROGRAM = /\/orbul\.[0-9a-f]{12}\.(js|wasm)$/;
// What a first visit may fetch in all, each file counted as its gzip copy (the brotli one the browser takes is
// smaller still): 540 KB now, 500 KB when the program is optimised at link time (ORBUL_WEB_LTO, scripts/package).
const FIRST_VISIT_GZIP_BUDGET = 550_000;

test('a first visit fetches each file once, compressed, within budget; sound starts at the first tap', async (t) => {
  const warnings = [];
  game.page.on('console', (message) => {
    if (message.type() === 'warning') warnings.push(message.text());
  });
  game.server.stats.sent.length = 0;
  await game.load('?seed=2');
  assert.ok(await controlledCaches(game.page), 'a service worker controls the page');
  const sent = game.server.stats.sent;
  const program = sent.filter((s) => PROGRAM.test(s.path));
  assert.equal(program.length, 2, `the program's two files (${JSON.stringify(sent)})`);
  for (const file of program) assert.equal(file.encoding, 'br', `${file.path} comes as brotli`);
  const bodies = new Map();
  for (const s of sent.filter((s) => s.status === 200)) bodies.set(s.path, (bodies.get(s.path) ?? 0) + 1);
  // The page too: the worker revalidates it at the address it was loaded from (with its parameters).
  const twice = [...bodies].filter(([, count]) => count > 1);
  assert.deepEqual(twice, [], `no file is sent twice (${JSON.stringify(sent)})`);
  assert.equal(bodies.get('/index.html'), undefined, 'the page is not fetched under a second name');
  const fetched = sent.filter((s) => s.status === 200);
  const gzipped = fetched.reduce(
    (sum, s) => sum + statSync(existsSync(s.file + '.gz') ? s.file + '.gz' : s.file).size,
    0,
  );
  const asSent = fetched.reduce((sum, s) => sum + s.bytes, 0);
  t.diagnostic(`first visit: ${fetched.length} files, ${gzipped} bytes gzipped, ${asSent} bytes as sent`);
  assert.ok(gzipped <= FIRST_VISIT_GZIP_BUDGET, `${gzipped} bytes gzipped, more than ${FIRST_VISIT_GZIP_BUDGET}`);
  assert.ok(asSent <= gzipped, 'the brotli copies sent are no larger than the gzip ones');

  const before = await game.page.evaluate(() => Boolean(window.Module.orbulAudio?.context));
  assert.equal(before, false, 'no audio context before a gesture');
  await game.tap(20, 20);
  await game.page.waitForFunction(() => window.Module.orbulAudio?.context?.state === 'running', null, {
    timeout: 10_000,
  });
  assert.deepEqual(warnings.filter((w) => /audio/i.test(w)), [], 'no console warning about sound');
  assert.deepEqual(game.page.errors, []);
});

const BROWSERS = [
  {
    name: 'without WebGL 2, in Chinese',
    locale: 'zh-CN',
    script: () => {
      delete window.WebGL2RenderingContext;
    },
    expected: [/无法在此浏览器中运行/, /WebGL 2/, /Safari 15\.2/],
    lang: 'zh',
  },
  {
    name: 'with WebGL 2 turned off, in English',
    locale: 'en-GB',
    script: () => {
      const original = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : original.call(this, kind, ...rest);
      };
    },
    expected: [/cannot run in this browser/, /WebGL 2/, /hardware acceleration/],
    lang: 'en',
  },
  {
    name: 'without WebAssembly, in English',
    locale: 'en-US',
    script: () => {
      delete window.WebAssembly;
    },
    expected: [/cannot run in this browser/, /WebAssembly/, /Safari 15\.2, Chrome 95, Firefox 100/],
    lang: 'en',
  },
  {
    name: 'with WebAssembly but without its exceptions, in English',
    locale: 'en-US',
    script: () => {
      // Such a browser refuses any module that holds a try block.
      const validate = WebAssembly.validate;
      WebAssembly.validate = (bytes) => !Array.from(new Uint8Array(bytes)).includes(6) && validate(bytes);
    },
    expected: [/cannot run in this browser/, /WebAssembly/, /Safari 15\.2, Chrome 95, Firefox 100/],
    lang: 'en',
  },
];

test('a browser that cannot run the game says so in the player\'s language, and fetches none of it', async () => {
  for (const browser of BROWSERS) {
    const { context, page } = await openPhonePage(game.browser, { locale: browser.locale });
    try {
      await page.addInitScript(browser.script);
      const fetched = [];
      page.on('request', (request) => fetched.push(request.url()));
      await page.goto(game.server.url);
      const message = await page.waitForFunction(() => {
        const text = document.getElementById('message')?.textContent ?? '';
        return text.includes('Orbul ') && text.length > 20 ? text : null;
      });
      const text = await message.jsonValue();
      for (const pattern of browser.expected) assert.match(text, pattern, browser.name);
      assert.equal(await page.evaluate(() => document.documentElement.lang), browser.lang, browser.name);
      assert.deepEqual(fetched.filter((url) => PROGRAM.test(new URL(url).pathname)), [], browser.name);
      assert.deepEqual(page.errors, [], browser.name);
    } finally {
      await context.close();
    }
  }
});
