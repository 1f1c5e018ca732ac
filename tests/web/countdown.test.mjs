// A board left alone: its countdown runs out, the game ends and the game-over layout shows.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, test } from 'node:test';
import { startGame } from './lib/board.mjs';
import { NAMES } from './lib/names.mjs';
import { PhoneGame } from './lib/phone-game.mjs';

const firstLevel = JSON.parse(readFileSync(new URL('../../assets/game.json', import.meta.url))).levels[0];

let game;
before(async () => {
  // The real clock: the countdown is measured against it.
  game = await PhoneGame.open({ frameClock: false });
});
after(() => game?.close());

test('a board left alone ends the game when its time runs out', async () => {
  const dealtAt = Date.now();
  const dealt = await startGame(game, '?seed=5');
  const over = await game.waitFor(
    (s) => s.gamesOver > dealt.gamesOver,
    'the game to end by itself',
    firstLevel.totalTime * 1000 + 30_000,
  );
  const seconds = (Date.now() - dealtAt) / 1000;
  assert.ok(seconds >= firstLevel.totalTime - 1, `the game lasted its ${firstLevel.totalTime} s (${seconds} s)`);
  assert.equal(over.score, 0);
  await game.waitFor((s) => s.layout === NAMES.layouts.gameOver, 'the game-over layout');
  await game.screenshot('08-game-over-time');
  assert.deepEqual(game.page.errors, []);
});
