// The skins carousel follows the finger on a phone that delivers touch moves less often than frames: a swipe
// whose moves arrive at a third of the frame rate still brings the next skin to the centre.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { PhoneGame } from './lib/phone-game.mjs';

let game;
before(async () => {
  game = await PhoneGame.open({ fullResolution: false, frameClock: false });
});
after(() => game?.close());

test('a swipe with touch moves at a third of the frame rate changes the skin', async () => {
  await game.load('?seed=1&open-panel=characters');
  const shown = await game.waitFor((s) => s.carousel?.shown && s.carousel.index >= 0 && !s.carousel.snapping, 'the carousel');
  const before = shown.carousel.index;

  // The page's frame rate, from its frame count over a second.
  const first = await game.state();
  const t0 = Date.now();
  await sleep(1000);
  const second = await game.state();
  const framePeriod = (Date.now() - t0) / Math.max(1, second.frames - first.frames);
  const movePeriod = framePeriod * 3;

  // 200 CSS px leftwards in 20 moves, one every third frame: the whole travel carries the carousel more than
  // half a skin's space; a drag that lost two thirds of each move's travel would leave it where it was.
  const cdp = await game.context.newCDPSession(game.page);
  const y = 844 * 0.38;
  let x = 300;
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
  for (let i = 0; i < 20; ++i) {
    await sleep(movePeriod);
    x -= 10;
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x, y }] });
  }
  await sleep(movePeriod);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  const after = await game.waitFor((s) => !s.carousel.snapping && s.carousel.index !== before, 'another skin in the centre', 5000);
  assert.equal(after.carousel.index, before + 1, `frames ${framePeriod.toFixed(1)} ms apart, moves ${movePeriod.toFixed(1)} ms`);
  assert.deepEqual(game.page.errors, []);
  await game.screenshot('carousel-after-swipe');
});
