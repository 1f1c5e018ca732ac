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
  static async open({ site = siteFolder(), pageOptions = {}, fullResolution = true } = {}) {
    if (!existsSync(path.join(site, 'index.html'))) {
      throw new Error(`no web build in ${site}: build the web preset first (scripts/test-web does)`);
    }
    const game = new PhoneGame();
    game.fullResolution = fullResolution;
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
    if (this.fullResolution) address += (query.includes('?') ? '&' : '?') + 'resolution=full';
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

  async waitFor(test, what, timeoutMs = DEFAULT_TIMEOUT_MS) {
    const deadline = Date.now() + timeoutMs;
    let state = null;
    for (;;) {
      state = await this.state();
      if (state && test(state)) return state;
      if (Date.now() > deadline) {
        throw new Error(`waited ${timeoutMs} ms for ${what}; last state: ${JSON.stringify(state)}`);
      }
      await sleep(50);
    }
  }

  async tap(x, y) {
    await this.page.touchscreen.tap(x, y);
  }

  async tapButton(name) {
    const state = await this.waitFor((s) => s.buttons?.[name]?.visible, `the ${name} button`);
    await this.tap(state.buttons[name].x, state.buttons[name].y);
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
