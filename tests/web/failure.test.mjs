// The page never stands still without saying so: an error that escapes the game, or a promise nobody handles,
// brings up the failure overlay in the player's language, logged to the console, with a Reload button that
// brings the game back.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { openPhonePage } from './lib/browser.mjs';
import { NAMES } from './lib/names.mjs';
import { PhoneGame } from './lib/phone-game.mjs';

let game;
before(async () => {
  game = await PhoneGame.open();
});
after(() => game?.close());

const overlay = (page) =>
  page.evaluate(() => {
    const box = document.getElementById('failure');
    return {
      shown: !box.hidden && getComputedStyle(box).display !== 'none',
      title: document.getElementById('failure-title').textContent,
      button: document.getElementById('reload').textContent,
      covers: (() => {
        const r = box.getBoundingClientRect();
        return r.width >= innerWidth && r.height >= innerHeight;
      })(),
    };
  });

async function waitForOverlay(page) {
  await page.waitForFunction(() => !document.getElementById('failure').hidden, null, { timeout: 10_000 });
  return overlay(page);
}

const FORCED = {
  thrown: () => setTimeout(() => {
    throw new Error('forced by the test');
  }, 0),
  rejected: () => {
    Promise.reject(new Error('forced by the test'));
  },
};

test('an uncaught error shows the overlay in English; Reload brings the game back', async () => {
  await game.load('?seed=3');
  await game.waitFor((s) => s.layout === NAMES.layouts.start, 'the start layout');
  assert.equal((await overlay(game.page)).shown, false, 'no overlay while the game runs');

  await game.page.evaluate(FORCED.thrown);
  assert.deepEqual(await waitForOverlay(game.page), {
    shown: true,
    title: 'Something went wrong',
    button: 'Reload',
    covers: true,
  });
  await game.screenshot('failure-en');
  assert.ok(
    game.page.errors.some((e) => e.includes('the game stopped') && e.includes('forced by the test')),
    `the error is logged: ${JSON.stringify(game.page.errors)}`,
  );

  // The Reload button is tapped as a player would.
  const box = await game.page.locator('#reload').boundingBox();
  await Promise.all([game.page.waitForNavigation(), game.tap(box.x + box.width / 2, box.y + box.height / 2)]);
  await game.waitFor((s) => s.frames >= 1, 'the first frame after the reload');
  assert.equal((await overlay(game.page)).shown, false);
});

test('an unhandled rejection shows the overlay in Chinese for a Chinese player', async () => {
  const { context, page } = await openPhonePage(game.browser, { locale: 'zh-CN' });
  try {
    await page.goto(game.server.url + '?seed=3');
    await page.waitForFunction(() => typeof window.orbulState === 'function' && window.orbulState().frames >= 1);
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'zh');
    await page.evaluate(FORCED.rejected);
    assert.deepEqual(await waitForOverlay(page), { shown: true, title: '出错了', button: '重新加载', covers: true });
    assert.ok(page.errors.some((e) => e.includes('forced by the test')), JSON.stringify(page.errors));
  } finally {
    await context.close();
  }
});
