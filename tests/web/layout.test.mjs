// The screens on phones of every shape, in portrait and landscape: everything the player can tap is at least
// 44 CSS px each way and clear of the banner's strip, the HUD touches the top safe edge (the canvas's top:
// the page keeps the canvas inside the safe area), and landscape has its own layout with the HUD and the
// buttons beside the board. In landscape the skins panel (arranged anew there) draws every button at least 44
// CSS px, not only takes taps there (the share panel: share.test.mjs). A picture of each viewport's start,
// settings and play screens, and of the landscape skins panel, is kept.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { closeTutorialIfShown } from './lib/board.mjs';
import { NAMES } from './lib/names.mjs';
import { PhoneGame } from './lib/phone-game.mjs';
import { MIN_TARGET, checkDrawn, overlaps } from './lib/targets.mjs';

const VIEWPORTS = [
  { width: 375, height: 667 },
  { width: 390, height: 844 },
  { width: 430, height: 932 },
  { width: 844, height: 390 },
];

let game;
before(async () => {
  game = await PhoneGame.open();
});
after(() => game?.close());

// Every tap target of the state: large enough, inside the viewport, off the banner.
function checkTargets(state, viewport, where) {
  const targets = state.tapTargets ?? [];
  assert.ok(targets.length > 0, `${where}: something to tap`);
  for (const target of targets) {
    const hit = target.hit;
    const name = `${where}: ${target.name} ${JSON.stringify(hit)}`;
    assert.ok(hit.width >= MIN_TARGET - 0.5 && hit.height >= MIN_TARGET - 0.5, `${name} is at least ${MIN_TARGET} CSS px`);
    assert.ok(hit.x >= -0.5 && hit.y >= -0.5, `${name} starts inside the viewport`);
    assert.ok(hit.x + hit.width <= viewport.width + 0.5 && hit.y + hit.height <= viewport.height + 0.5,
      `${name} ends inside the viewport`);
    if (state.banner) assert.ok(!overlaps(hit, state.banner), `${name} lies clear of the banner ${JSON.stringify(state.banner)}`);
  }
}

// Opens a panel by a tap and waits until its close button is at rest and its fade (180 ms) is over.
async function openPanel(phone, tap, close, what) {
  await tap();
  await phone.waitForSteadyPoint((s) => s.tapTargets.find((t) => t.name.endsWith(close))?.hit, `the ${what}, at rest`);
  return phone.waitFrames(8, `the ${what} faded in`);
}

for (const viewport of VIEWPORTS) {
  const label = `${viewport.width}x${viewport.height}`;
  test(`the screens fit a ${label} phone`, async () => {
    await game.page.setViewportSize(viewport);
    await game.load('?seed=3');
    await game.waitFor((s) => s.layout === NAMES.layouts.start, 'the start layout');
    await closeTutorialIfShown(game);
    // The banner comes once the house advertisement has loaded (a second or two of game time).
    const start = await game.waitFor((s) => s.banner && s.hud, 'the banner and the HUD');
    const landscape = viewport.width > viewport.height;
    assert.equal(start.shape, landscape ? 'landscape' : viewport.height / viewport.width > 1.8 ? 'tall' : 'portrait');

    // The HUD's row touches the top safe edge; the banner keeps to the bottom one.
    assert.ok(Math.abs(start.hud.y) < 1, `the HUD at the top (${JSON.stringify(start.hud)})`);
    assert.ok(Math.abs(start.banner.y + start.banner.height - viewport.height) < 0.06 * viewport.height,
      `the banner at the bottom (${JSON.stringify(start.banner)})`);
    checkTargets(start, viewport, `${label} start`);
    const play = start.tapTargets.find((t) => t.name.endsWith('/PlayButton'));
    assert.ok(play, 'the play button can be tapped');
    if (landscape) {
      assert.ok(start.hud.x + start.hud.width <= viewport.width / 2, 'the HUD stands left of the middle');
      assert.ok(play.hit.x >= viewport.width / 2, 'the play button stands right of the middle');
    } else {
      assert.ok(play.hit.y + play.hit.height > viewport.height * 0.75, 'the play button in the thumb zone');
    }
    await game.screenshot(`layout-${label}-start`);

    // The settings panel: its buttons too.
    await game.tapTarget('/SettingsButton');
    await game.waitForSteadyPoint(
      (s) => s.tapTargets.find((t) => t.name.endsWith('SettingsUI/Card/CloseButton'))?.hit,
      'the settings panel, at rest',
    );
    // The panel's fade (180 ms) over, for the picture.
    const open = await game.waitFrames(15, 'the settings panel faded in');
    checkTargets(open, viewport, `${label} settings`);
    await game.screenshot(`layout-${label}-settings`);
    const close = open.tapTargets.find((t) => t.name.endsWith('SettingsUI/Card/CloseButton'));
    assert.ok(close, 'the settings close button can be tapped');
    await game.tapTarget('SettingsUI/Card/CloseButton');
    await game.waitFor((s) => !s.tapTargets.some((t) => t.name.includes('SettingsUI/')), 'the settings panel closed');

    // The skins panel, on the landscape phone where it is arranged anew (the native screen-shape test checks it
    // on every viewport; in the browser each panel costs seconds).
    if (landscape) {
      const skins = await openPanel(game, () => game.tapTarget('/CharactersButton'), 'CharacterSelectionUI/CloseButton',
        'skins panel');
      checkTargets(skins, viewport, `${label} skins`);
      checkDrawn(skins, 'CharacterSelectionUI/', `${label} skins`);
      await game.screenshot(`layout-${label}-skins`);
      await game.tapTarget('CharacterSelectionUI/CloseButton');
      await game.waitFor((s) => !s.tapTargets.some((t) => t.name.includes('CharacterSelectionUI/')), 'the skins panel closed');
    }

    // In play.
    await game.tapButton(NAMES.buttons.play);
    const playing = await game.waitFor((s) => s.layout === NAMES.layouts.game && s.sides.some((side) => side.hasTiles),
      'a board in play');
    await closeTutorialIfShown(game);
    checkTargets(await game.state(), viewport, `${label} play`);
    for (const side of playing.sides.filter((s) => s.hasTiles)) {
      assert.ok(side.x >= 0 && side.x <= viewport.width && side.y >= 0 && side.y <= viewport.height,
        `the ${side.name} side shows on the screen`);
      if (playing.banner) {
        assert.ok(!overlaps({ x: side.x, y: side.y, width: 1, height: 1 }, playing.banner), `the ${side.name} side clear of the banner`);
      }
    }
    await game.screenshot(`layout-${label}-play`);
    assert.deepEqual(game.page.errors, []);
  });
}
