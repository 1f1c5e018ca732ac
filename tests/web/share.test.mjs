// Sharing from a phone, through the panel's own buttons: headless Chromium has no navigator.share, so the page
// gets a recorder of canShare and share that notes, at the call, whether the player's tap still counts as a
// gesture (navigator.userActivation.isActive) and what arrives: the clip as a GIF File, the card as a PNG File
// of 1080 x 1350, each with its type, name and a line of text. Without canShare the file is downloaded and a
// toast says so. The game keeps drawing after every share. The panel draws its buttons at least 44 CSS px and
// clear of the banner on a portrait phone and, turned, on a landscape one (where it is arranged anew).
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { failABoard, startGame } from './lib/board.mjs';
import { openPhonePage } from './lib/browser.mjs';
import { NAMES } from './lib/names.mjs';
import { PhoneGame } from './lib/phone-game.mjs';
import { checkDrawn } from './lib/targets.mjs';

const SHARE_RECORDER = () => {
  window.orbulShared = [];
  navigator.canShare = (data) => Boolean(data && Array.isArray(data.files) && data.files.length > 0);
  navigator.share = async (data) => {
    const active = navigator.userActivation ? navigator.userActivation.isActive : null;
    const file = data.files[0];
    const bytes = new Uint8Array(await file.arrayBuffer());
    const view = new DataView(bytes.buffer);
    const isPng = bytes[0] === 0x89 && bytes[1] === 0x50;
    const isGif = bytes[0] === 0x47 && bytes[1] === 0x49 && bytes[2] === 0x46;
    window.orbulShared.push({
      active,
      isFile: file instanceof File,
      name: file.name,
      type: file.type,
      size: file.size,
      signature: isPng ? 'png' : isGif ? 'gif' : 'other',
      width: isPng ? view.getUint32(16) : isGif ? view.getUint16(6, true) : 0,
      height: isPng ? view.getUint32(20) : isGif ? view.getUint16(8, true) : 0,
      text: data.text,
      url: data.url,
    });
  };
};

const NO_FILE_SHARING = () => {
  navigator.canShare = undefined;
  navigator.share = undefined;
};

let game;
before(async () => {
  game = await PhoneGame.open();
});
after(() => game?.close());

// Plays a game to its end and opens the share panel from the game-over screen.
async function endAGameAndOpenTheSharePanel(phone) {
  await startGame(phone, '?seed=5');
  await failABoard(phone);
  await phone.waitFor(
    (s) => s.layout === NAMES.layouts.gameOver && s.buttons.share?.visible,
    'the share button of the game-over screen',
  );
  await phone.tapButton('share');
  return phone.waitFor((s) => s.share.open, 'the share panel');
}

// The open panel's buttons on the phone as it is and turned on its side, then back.
async function checkSharePanelShapes(phone) {
  const portrait = phone.page.viewportSize();
  for (const viewport of [portrait, { width: 844, height: 390 }, portrait]) {
    await phone.page.setViewportSize(viewport);
    const label = `${viewport.width}x${viewport.height}`;
    const landscape = viewport.width > viewport.height;
    await phone.waitForSteadyPoint(
      (s) => (s.shape === 'landscape') === landscape &&
        s.tapTargets.find((t) => t.name.endsWith('ShareUI/Card/CloseButton'))?.hit,
      `the share panel on a ${label} screen, at rest`,
    );
    checkDrawn(await phone.state(), 'ShareUI/', `${label} share`);
    if (landscape) await phone.screenshot('share-panel-landscape');
  }
}

async function keepsDrawing(phone, what) {
  const before = await phone.state();
  await phone.waitFor((s) => s.frames >= before.frames + 10, `frames drawn after ${what}`);
}

test('the clip and the card reach the share sheet inside the tap, as files of their kind', async () => {
  await game.page.addInitScript(SHARE_RECORDER);
  const opened = await endAGameAndOpenTheSharePanel(game);
  assert.equal(opened.share.format, 'GIF', 'the panel opens on the clip');
  await game.waitFor((s) => s.share.ready, 'the clip made', 60_000);
  await game.waitForSteadyPoint(
    (s) => s.tapTargets.find((t) => t.name.endsWith('ShareUI/Card/CloseButton'))?.hit,
    'the share panel at rest',
  );
  await game.screenshot('share-panel-clip');

  await game.tapButton('shareSend');
  await game.page.waitForFunction(() => window.orbulShared.length === 1);
  await keepsDrawing(game, 'sharing the clip');

  await game.tapButton('sharePng');
  await game.waitFor((s) => s.share.format === 'PNG' && s.share.ready, 'the card picked');
  await game.screenshot('share-panel-card');
  await game.tapButton('shareSend');
  await game.page.waitForFunction(() => window.orbulShared.length === 2);
  await keepsDrawing(game, 'sharing the card');

  await checkSharePanelShapes(game);

  const [clip, card] = await game.page.evaluate(() => window.orbulShared);
  assert.equal(clip.active, true, 'the share call runs while the tap still counts');
  assert.equal(card.active, true, 'the share call runs while the tap still counts');
  assert.ok(clip.isFile && card.isFile);
  assert.match(clip.name, /^Orbul-\d{8}-\d{6}\.gif$/);
  assert.equal(clip.type, 'image/gif');
  assert.equal(clip.signature, 'gif');
  assert.ok(clip.width >= 250 && clip.width <= 360, `clip width ${clip.width}`);
  assert.ok(clip.size > 1000 && clip.size <= 2 * 1024 * 1024, `clip size ${clip.size}`);
  assert.match(card.name, /^Orbul-\d{8}-\d{6}\.png$/);
  assert.equal(card.type, 'image/png');
  assert.equal(card.signature, 'png');
  assert.deepEqual([card.width, card.height], [1080, 1350]);
  assert.match(card.text, /Orbul/);
  assert.ok(card.url.startsWith(game.server.url), `the page's address: ${card.url}`);
  assert.deepEqual(game.page.errors, []);
});

test('without file sharing the card is downloaded and a toast says so', async () => {
  const { context, page } = await openPhonePage(game.browser, { acceptDownloads: true });
  const phone = Object.assign(Object.create(PhoneGame.prototype), { server: game.server, browser: game.browser, context, page });
  try {
    await page.addInitScript(NO_FILE_SHARING);
    await endAGameAndOpenTheSharePanel(phone);
    await phone.tapButton('sharePng');
    await phone.waitFor((s) => s.share.format === 'PNG' && s.share.ready, 'the card picked');
    const [download] = await Promise.all([page.waitForEvent('download'), phone.tapButton('shareSend')]);
    assert.match(download.suggestedFilename(), /^Orbul-\d{8}-\d{6}\.png$/);
    const shown = await phone.waitFor((s) => s.toast !== '', 'the toast');
    assert.match(shown.toast, /downloaded/i);
    await phone.waitFrames(8, 'the toast faded in');
    await phone.screenshot('share-download-toast');
    await keepsDrawing(phone, 'the download');
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});
