// Starts Debian's Chromium (or the one named by ORBUL_CHROMIUM) headless through playwright-core, and opens
// pages the size of a phone with touch.
import { accessSync, constants } from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';

// Without the background-networking flags Chromium keeps trying to reach its services, which a closed network
// refuses many times over; WebGL2 then runs on SwiftShader.
const CHROMIUM_FLAGS = [
  '--headless',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

export const PHONE = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 2,
  isMobile: true,
  hasTouch: true,
  userAgent:
    'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0.0.0 Mobile Safari/537.36',
};

function isExecutable(file) {
  try {
    accessSync(file, constants.X_OK);
    return true;
  } catch {
    return false;
  }
}

export function findChromium() {
  const chosen = process.env.ORBUL_CHROMIUM;
  if (chosen) {
    if (!isExecutable(chosen)) throw new Error(`ORBUL_CHROMIUM=${chosen} is not an executable file`);
    return chosen;
  }
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir || '.', name);
      if (isExecutable(candidate)) return candidate;
    }
  }
  throw new Error('no chromium found on PATH (install Debian\'s chromium, or set ORBUL_CHROMIUM to its path)');
}

// Each launch gets a new, empty profile in a temporary folder, removed when the browser closes.
export async function launchChromium() {
  // Chromium refuses to start as root inside its sandbox; everyone else keeps the sandbox on.
  const asRoot = process.getuid?.() === 0;
  return chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: asRoot ? [...CHROMIUM_FLAGS, '--no-sandbox'] : CHROMIUM_FLAGS,
    chromiumSandbox: !asRoot,
  });
}

// A phone-sized touch page in its own context (own storage, own service workers). Errors thrown inside the page,
// errors it logs and requests that fail are collected in page.errors so that a test can insist there were none.
export async function openPhonePage(browser, options = {}) {
  const context = await browser.newContext({ ...PHONE, serviceWorkers: 'allow', ...options });
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(String(error)));
  page.on('console', (message) => {
    // A failed load is told below with its address.
    if (message.type() === 'error' && !message.text().startsWith('Failed to load resource')) {
      page.errors.push(`console: ${message.text()}`);
    }
  });
  page.on('response', (response) => {
    if (response.status() >= 400) page.errors.push(`${response.status()} for ${response.url()}`);
  });
  return { context, page };
}
