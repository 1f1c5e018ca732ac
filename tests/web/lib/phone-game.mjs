// One game page on a phone-sized touch screen: the static server, the browser and the page, plus the few moves
// the tests make — read the page's state hook, wait for a state, tap a button or a side, take a screenshot.
import { existsSync, mkdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { setTimeout as sleep } from 'node:timers/promises';
import { launchChromium, openPhonePage } from './browser.mjs';
import { startStaticServer } from './static-server.mjs';

const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');

export const siteFolder = () => path.resolve(process.env.ORBUL_WEB_SITE ?? path.join(repoRoot, 'build/web/site'));
export const outputFolder = () =>
  path.resolve(process.env.ORBUL_TEST_OUTPUT ?? path.join(repoRoot, 'build/test-output/web'));
export const docsImagesFolder = () => path.join(repoRoot, 'docs/images');

// SwiftShader draws on the CPU and CI has two cores: waits are generous, and fail with the last state seen.
const DEFAULT_TIMEOUT_MS = 30_000;

export class PhoneGame {
  // pageOptions: browser context options over the phone's (e.g. { deviceScaleFactor: 3 }). fullResolution: the
  // pages load with ?resolution=full, the 3D views drawn at full resolution whatever the frames cost, so that
  // the pictures are the same on a busy machine (false: as a player's page, adapting).
  // frameClock: the pages load with ?clock=frames, game time moving on by a sixtieth of a second per drawn frame,
  // so that a board's countdown does not run out while a busy machine answers the test slowly (false: the
  // real clock, as a player's page).
  static async open({ site = siteFolder(), pageOptions = {}, fullResolution = true, frameClock = true } = {}) {
    if (!existsSync(path.join(site, 'index.html'))) {
      throw new Error(`no web build in ${site}: build the web preset first (scripts/test-web does)`);
    }
    const game = new PhoneGame();
    game.fullResolution = fullResolution;
    game.frameClock = frameClock;
    game.server = await startStaticServer(site);
    game.browser = await launchChromium();
    ({ context: game.context, page: game.page } = await openPhonePage(game.browser, pageOptions));
    return game;
  }

  async close() {
    await this.browser?.close();
    await this.server?.stop();
  }

  // Loads the page (query like '?seed=7') and waits until the game has drawn its first frame.
  async load(query = '') {
    let address = this.server.url + query;
    const extra = [this.fullResolution && 'resolution=full', this.frameClock && 'clock=frames'].filter(Boolean);
    if (extra.length > 0) address += (query.includes('?') ? '&' : '?') + extra.join('&');
    await this.page.goto(address);
    return this.waitFor((s) => s.frames >= 1, 'the first frame');
  }

  async reload() {
    await this.page.reload();
    return this.waitFor((s) => s.frames >= 1, 'the first frame after a reload');
  }

  state() {
    return this.page.evaluate(() => (typeof window.orbulState === 'function' ? window.orbulState() : null));
  }

  // Waits for a state that passes `test`. On the frame clock the wait is for that much game time (frames at 60
  // a second), however slowly a busy machine draws them, within five times as much real time.
  async waitFor(test, what, timeoutMs = DEFAULT_TIMEOUT_MS) {
    const started = Date.now();
    const deadline = started + (this.frameClock ? 5 * timeoutMs : timeoutMs);
    let firstFrame = null;
    let state = null;
    for (;;) {
      state = await this.state();
      if (state && test(state)) return state;
      firstFrame ??= state?.frames ?? null;
      const gameTimeUp =
        !this.frameClock || (state && firstFrame !== null && ((state.frames - firstFrame) * 1000) / 60 > timeoutMs);
      if ((gameTimeUp && Date.now() - started > timeoutMs) || Date.now() > deadline) {
        throw new Error(`waited ${timeoutMs} ms for ${what}; last state: ${JSON.stringify(state)}`);
      }
      await sleep(50);
    }
  }

  // Waits until the page has drawn `count` more frames (on the frame clock: that much game time, e.g. for a
  // fade to end before a picture).
  async waitFrames(count, what = `${count} frames`) {
    const from = (await this.state()).frames;
    return this.waitFor((s) => s.frames >= from + count, what);
  }

  async tap(x, y) {
    await this.page.touchscreen.tap(x, y);
  }

  // Waits until `pick` finds a point in the state and that point has stayed put over a few frames (a panel that
  // slides in moves its buttons with it), and returns it.
  async waitForSteadyPoint(pick, what) {
    const STILL_FRAMES = 2;
    let last = null;
    let stillSince = null;
    const state = await this.waitFor((s) => {
      const point = pick(s);
      if (!point) return false;
      const at = `${point.x},${point.y}`;
      if (at !== last) stillSince = s.frames;
      last = at;
      return s.frames - stillSince >= STILL_FRAMES;
    }, what);
    return pick(state);
  }

  async tapButton(name) {
    const button = await this.waitForSteadyPoint(
      (s) => (s.buttons?.[name]?.visible ? s.buttons[name] : null),
      `the ${name} button, at rest`,
    );
    await this.tap(button.x, button.y);
  }

  // Presses a button the state hook lists as shown (visibleButtons) by its node's name.
  async tapShownButton(name) {
    const button = await this.waitForSteadyPoint(
      (s) => (s.visibleButtons ?? []).find((b) => b.name === name && b.onTop),
      `the ${name} button on top, at rest`,
    );
    await this.tap(button.x, button.y);
  }

  // Presses the tap target (of the state's tapTargets) whose path ends with `suffix`, at the middle of its hit
  // area once it stands still.
  async tapTarget(suffix) {
    const centre = (t) => ({ x: t.hit.x + t.hit.width / 2, y: t.hit.y + t.hit.height / 2 });
    const point = await this.waitForSteadyPoint((s) => {
      const target = (s.tapTargets ?? []).find((t) => t.name.endsWith(suffix));
      return target ? centre(target) : null;
    }, `the ${suffix} tap target, at rest`);
    await this.tap(point.x, point.y);
  }

  async tapSide(name) {
    const side = (await this.state()).sides.find((s) => s.name === name);
    if (!side) throw new Error(`no side named ${name}`);
    await this.tap(side.x, side.y);
  }

  async screenshot(name) {
    mkdirSync(outputFolder(), { recursive: true });
    const file = path.join(outputFolder(), `${name}.png`);
    await this.page.screenshot({ path: file });
    return file;
  }
}
