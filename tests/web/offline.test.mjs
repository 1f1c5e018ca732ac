// After one visit the page plays without the server: its service worker serves the cached page.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { startGame } from './lib/board.mjs';
import { NAMES } from './lib/names.mjs';
import { controlledCaches } from './lib/service-worker.mjs';
import { PhoneGame } from './lib/phone-game.mjs';

test('after the first visit the game starts and deals a board with the server gone', async (t) => {
  const game = await PhoneGame.open();
  t.after(() => game.close());
  await game.load('?seed=3');
  await game.waitFor((s) => s.layout === NAMES.layouts.start, 'the start layout');
  assert.ok(await controlledCaches(game.page), 'a service worker controls the page');

  await game.server.stop();
  await game.context.setOffline(true);
  await game.reload();
  const reachesNetwork = await game.page.evaluate(() =>
    fetch(`never-cached-${Date.now()}.txt`).then(() => true, () => false),
  );
  assert.equal(reachesNetwork, false, 'the page is really offline');
  await startGame(game, '?seed=3');
  await game.screenshot('09-offline-board');
});
