// A monkey on every phone viewport: random taps, on the buttons the state hook lists as shown and anywhere on
// the screen, with a swipe now and then, from a fixed seed. The run must end with no uncaught error in the page
// and no frozen frame (no new frame for 4 s while the page is visible). ORBUL_RANDOM_TAP_SECONDS sets the time
// per viewport (60 s unless set; a few minutes for a longer search by hand), ORBUL_RANDOM_TAP_SEED the seed.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { PhoneGame } from './lib/phone-game.mjs';

const SECONDS = Number(process.env.ORBUL_RANDOM_TAP_SECONDS ?? 60);
const SEED = Number(process.env.ORBUL_RANDOM_TAP_SEED ?? 20270101);
const FROZEN_MS = 4000;
const VIEWPORTS = [
  { width: 375, height: 667 },
  { width: 390, height: 844 },
  { width: 430, height: 932 },
  { width: 844, height: 390 },
];

// A small seeded generator (mulberry32): the same seed taps the same places.
function random(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// The state, or null when the page does not answer within the frozen time (its main thread is stuck).
async function stateWithin(game, ms) {
  return Promise.race([game.state(), sleep(ms).then(() => null)]);
}

for (const viewport of VIEWPORTS) {
  test(`random taps for ${SECONDS} s on ${viewport.width}×${viewport.height}`, async () => {
    const game = await PhoneGame.open({ pageOptions: { viewport }, fullResolution: false, frameClock: false });
    try {
      await game.load(`?seed=${SEED % 1000}`);
      const next = random(SEED + viewport.width * 7 + viewport.height);
      const end = Date.now() + SECONDS * 1000;
      let frames = -1;
      let frameAt = Date.now();
      let taps = 0;
      const pressed = new Map();
      while (Date.now() < end) {
        const state = await stateWithin(game, FROZEN_MS);
        const visible = await game.page.evaluate(() => document.visibilityState === 'visible').catch(() => true);
        assert.ok(state, `the page stopped answering (after ${taps} taps)`);
        if (state.frames !== frames) {
          frames = state.frames;
          frameAt = Date.now();
        } else if (visible) {
          assert.ok(Date.now() - frameAt < FROZEN_MS, `no new frame for ${FROZEN_MS} ms after ${taps} taps: ${JSON.stringify(state)}`);
        }
        assert.deepEqual(game.page.errors, [], `errors in the page after ${taps} taps`);
        const onTop = (state.visibleButtons ?? []).filter((b) => b.onTop && b.interactable);
        const roll = next();
        if (roll < 0.6 && onTop.length > 0) {
          const button = onTop[Math.floor(next() * onTop.length)];
          pressed.set(button.name, (pressed.get(button.name) ?? 0) + 1);
          await game.tap(button.x, button.y);
        } else if (roll < 0.92) {
          await game.tap(next() * viewport.width, next() * viewport.height);
        } else {
          const y = next() * viewport.height;
          const x = next() * viewport.width;
          await game.page.mouse.move(x, y);
          await game.page.mouse.down();
          await game.page.mouse.move(next() * viewport.width, y, { steps: 6 });
          await game.page.mouse.up();
        }
        ++taps;
        await sleep(40 + next() * 160);
      }
      const last = await stateWithin(game, FROZEN_MS);
      assert.ok(last && last.frames > frames - 1, 'the page still draws at the end');
      assert.deepEqual(game.page.errors, []);
      console.log(`${viewport.width}×${viewport.height}: ${taps} taps, ${last.frames} frames; buttons pressed: ` +
        [...pressed.entries()].map(([name, n]) => `${name} ${n}`).join(', '));
    } finally {
      await game.close();
    }
  });
}
