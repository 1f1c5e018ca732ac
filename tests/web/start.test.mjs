// The page on a phone: the first frame is drawn over the whole screen without scrolling; a new player sees how
// to play, and after closing it the start screen.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { closeTutorialIfShown } from './lib/board.mjs';
import { NAMES } from './lib/names.mjs';
import { PhoneGame } from './lib/phone-game.mjs';
import { screenshotColours } from './lib/pixels.mjs';

let game;
before(async () => {
  game = await PhoneGame.open();
});
after(() => game?.close());

test('the start screen appears, drawn over the whole phone screen', async () => {
  await game.load('?seed=1');
  const start = await game.waitFor((s) => s.layout === NAMES.layouts.start, 'the start layout');
  assert.ok(start.buttons[NAMES.buttons.tutorialClose]?.visible, 'a new player is shown how to play');

  const file = await game.screenshot('01-how-to-play');
  const colours = await screenshotColours(game.page, await game.page.screenshot());
  assert.ok(colours.distinct >= 6 && colours.largestShare < 0.97, `the canvas is painted (${JSON.stringify(colours)}, ${file})`);

  const page = await game.page.evaluate(() => {
    const canvas = document.querySelector('canvas').getBoundingClientRect();
    return {
      canvas: [canvas.left, canvas.top, canvas.width, canvas.height],
      viewport: [innerWidth, innerHeight],
      scrolls: document.scrollingElement.scrollHeight > innerHeight || document.scrollingElement.scrollWidth > innerWidth,
    };
  });
  assert.deepEqual(page.canvas, [0, 0, ...page.viewport], 'the canvas fills the viewport');
  assert.equal(page.scrolls, false, 'the page does not scroll');

  assert.ok(await closeTutorialIfShown(game));
  const menu = await game.state();
  assert.equal(menu.layout, NAMES.layouts.start);
  assert.ok(menu.buttons[NAMES.buttons.play]?.visible, 'the play button is shown');
  await game.waitFrames(40, 'the card faded out'); // the picture shows the start screen, not the fade
  await game.screenshot('02-start');
  assert.deepEqual(game.page.errors, []);
});
