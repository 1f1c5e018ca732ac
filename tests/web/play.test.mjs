// A game played with taps on a phone, step by step on one page: play deals a board, taps on its sides push them
// and clear it, a failed push ends the game and the game-over layout shows, and what the player earned is still
// there when the page is opened again.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { failABoard, nextBoard, pushInOrder, startGame } from './lib/board.mjs';
import { NAMES } from './lib/names.mjs';
import { PhoneGame } from './lib/phone-game.mjs';

// Its first board has three sides with tiles.
const SEED = 2;
const SIDE_NAMES = ['Left', 'Right', 'Top', 'Bottom'];

let game;
before(async () => {
  game = await PhoneGame.open();
  // Counts the page's requests to keep its storage (made after the first game).
  await game.page.addInitScript(() => {
    window.storageKeepRequests = 0;
    if (!navigator.storage) return;
    navigator.storage.persisted = () => Promise.resolve(false);
    navigator.storage.persist = () => {
      window.storageKeepRequests += 1;
      return Promise.resolve(true);
    };
  });
});
after(() => game?.close());

let dealt;
test('a tap on play deals a board with its sides on the screen', async () => {
  dealt = await startGame(game, `?seed=${SEED}`);
  assert.equal(dealt.score, 0);
  assert.deepEqual(dealt.sides.map((s) => s.name), SIDE_NAMES);
  for (const side of dealt.sides.filter((s) => s.hasTiles)) {
    assert.ok(side.x > 0 && side.x < 390 && side.y > 0 && side.y < 844, `${side.name} lies on the screen`);
  }
  assert.equal(await game.page.evaluate(() => window.storageKeepRequests), 0, 'storage is not asked for yet');
  const withTiles = dealt.sides.filter((s) => s.hasTiles).map((s) => s.name);
  assert.deepEqual([...dealt.solution].sort(), [...withTiles].sort(), 'the solution pushes every side with tiles');
  await game.screenshot('03-board-dealt');
});

test('taps on the sides in the solving order clear the board and score', async () => {
  const result = await pushInOrder(game, dealt.solution, {
    // The picture of a board in play: one side pushed, its tiles at rest, the others still out.
    atRest: { push: 0, run: () => game.screenshot('phone') },
  });
  assert.equal(result.cleared, true, `pushing ${dealt.solution} clears the board`);
  assert.equal(result.state.score, 1);
  assert.equal(result.state.gamesOver, 0);
  await game.screenshot('04-board-cleared');
  const next = await nextBoard(game, result.state);
  assert.equal(next.layout, NAMES.layouts.game);
  await game.screenshot('05-next-board');
  assert.deepEqual(game.page.errors, []);
});

test('a failed push ends the game and the game-over layout shows', async () => {
  // The phone's motor, as the page sees it: every buzz asked for is kept.
  await game.page.evaluate(() => {
    window.buzzes = [];
    navigator.vibrate = (ms) => window.buzzes.push(ms) > 0;
  });
  const failure = await failABoard(game);
  assert.equal(failure.state.gamesOver, 1, `failed by ${failure.order}`);
  const over = await game.waitFor((s) => s.layout === NAMES.layouts.gameOver, 'the game-over layout');
  assert.equal(over.endReason, 'PushDidNotFit');
  const buzzes = await game.page.evaluate(() => window.buzzes);
  assert.ok(buzzes.length >= 1 && buzzes.every((ms) => ms > 0 && ms <= 100), `a short buzz: ${buzzes}`);
  assert.ok(over.best >= 1, 'the best score counts the board cleared before');
  assert.ok(over.buttons[NAMES.buttons.restart]?.visible, 'restart is offered');
  // After the first game the page asks to keep its storage, once.
  await game.page.waitForFunction(() => window.storageKeepRequests >= 1, null, { timeout: 10_000 });
  assert.equal(await game.page.evaluate(() => window.storageKeepRequests), 1);
  await game.screenshot('06-game-over');
});

test('the best score and the coins are still there when the page is opened again', async () => {
  const before = await game.state();
  // The daily reward credits coins: a fresh player can claim it at once.
  await game.load(`?seed=${SEED}&open-panel=reward`);
  const credited = await game.waitFor((s) => s.coins > before.coins, 'the daily reward credited');
  await game.screenshot('07-reward');
  // The reward is credited once, at the end of its count-up: a few frames later nothing more comes.
  const earned = await game.waitFor((s) => s.frames >= credited.frames + 5, 'a few frames after the reward');
  assert.equal(earned.coins, credited.coins);
  assert.equal(earned.best, before.best);

  await game.load(`?seed=${SEED}`);
  const again = await game.waitFor((s) => s.layout === NAMES.layouts.start, 'the start layout');
  assert.equal(again.best, earned.best);
  assert.equal(again.coins, earned.coins);
  assert.deepEqual(game.page.errors, []);
});
