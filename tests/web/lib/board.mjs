// Moves on the board that several tests share: start a game, push the sides of the dealt board in the order the
// hook names as solving it, or in another order that fails.
import { NAMES } from './names.mjs';

const hasBoard = (s) => s.layout === NAMES.layouts.game && s.sides.some((side) => side.hasTiles) && s.solution.length > 0;

// Loads the page, taps play and waits for the board. The how-to-play card a new player sees first is closed the
// way a player closes it. Returns the state with the board dealt.
export async function startGame(game, query = '') {
  await game.load(query);
  await game.waitFor((s) => s.layout === NAMES.layouts.start, 'the start layout');
  await closeTutorialIfShown(game);
  const start = await game.state();
  await game.tapButton(NAMES.buttons.play);
  await game.waitFor((s) => s.boardsDealt > start.boardsDealt && hasBoard(s), 'a board dealt after the tap on play');
  await closeTutorialIfShown(game);
  return game.state();
}

export async function closeTutorialIfShown(game) {
  const state = await game.state();
  if (!state.buttons[NAMES.buttons.tutorialClose]?.visible) return false;
  await game.tapButton(NAMES.buttons.tutorialClose);
  await game.waitFor((s) => !s.buttons[NAMES.buttons.tutorialClose]?.visible, 'the tutorial closed');
  return true;
}

export function permutations(items) {
  if (items.length <= 1) return [items];
  return items.flatMap((item, i) =>
    permutations([...items.slice(0, i), ...items.slice(i + 1)]).map((rest) => [item, ...rest]),
  );
}

// Taps the sides one after another, each once the game has taken the tap before, and waits for the board to be
// cleared or the game to end. The board's clock runs all the while, so nothing else waits in between but
// atRest: { push, run } runs `run` once push number `push` (from 0) has come to rest, e.g. for a picture.
export async function pushInOrder(game, order, { atRest } = {}) {
  const before = await game.state();
  for (const [i, side] of order.entries()) {
    const tapped = await game.state();
    await game.tapSide(side);
    await game.waitFor((s) => s.frames >= tapped.frames + 2, `the tap on ${side} taken`);
    if (atRest?.push === i) {
      await waitForRest(game, side, tapped);
      await atRest.run();
    }
  }
  const after = await game.waitFor(
    (s) => s.boardsCleared > before.boardsCleared || s.gamesOver > before.gamesOver,
    `the board cleared or the game over after pushing ${order.join(', ')}`,
  );
  return { cleared: after.boardsCleared > before.boardsCleared, state: after };
}

// The side's tiles slide until its point on the screen stays put for a few frames, or the board is done.
async function waitForRest(game, side, tapped) {
  const STILL_FRAMES = 3;
  let last = null;
  let stillSince = null;
  await game.waitFor((s) => {
    if (s.boardsCleared > tapped.boardsCleared || s.gamesOver > tapped.gamesOver) return true;
    const point = s.sides.find((entry) => entry.name === side);
    const at = `${point.x},${point.y}`;
    if (at !== last) stillSince = s.frames;
    last = at;
    return s.frames - stillSince >= STILL_FRAMES;
  }, `the tiles of ${side} at rest`);
}

// Waits for the next board after a clear.
export function nextBoard(game, cleared) {
  return game.waitFor((s) => s.boardsDealt > cleared.boardsDealt && hasBoard(s), 'the next board');
}

// Pushes the dealt board's sides in an order other than the solving one until a push fails. A board whose
// other orders clear it too (one side only, or sides that do not meet) is cleared, and the next one tried.
export async function failABoard(game, boards = 10) {
  let state = await game.state();
  for (let i = 0; i < boards; ++i) {
    const reversed = [...state.solution].reverse();
    const wrong = [reversed, ...permutations(state.solution)].find((order) => order.join() !== state.solution.join());
    const result = await pushInOrder(game, wrong ?? state.solution);
    if (!result.cleared) return { order: wrong, state: result.state };
    state = await nextBoard(game, result.state);
  }
  throw new Error(`no failing push found in ${boards} boards`);
}
