// A new build on the server replaces the cached page on the next visits.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { controlledCaches } from './lib/service-worker.mjs';
import { PhoneGame, siteFolder } from './lib/phone-game.mjs';

test('a new build on the server replaces the cached page on the next visits', async (t) => {
  const site = mkdtempSync(path.join(tmpdir(), 'orbul-site-'));
  cpSync(siteFolder(), site, { recursive: true });
  const game = await PhoneGame.open({ site });
  t.after(async () => {
    await game.close();
    rmSync(site, { recursive: true, force: true });
  });
  await game.load();
  const firstCaches = await controlledCaches(game.page);
  assert.equal(firstCaches?.length, 1, `one cache for the build (${firstCaches})`);

  // The next build: other bytes of the page, and a service worker that names a new cache for them.
  const worker = readFileSync(path.join(site, 'sw.js'), 'utf8');
  assert.ok(worker.includes(firstCaches[0]), 'the worker names its cache');
  writeFileSync(path.join(site, 'sw.js'), worker.replaceAll(firstCaches[0], `${firstCaches[0]}-next`));
  const page = readFileSync(path.join(site, 'index.html'), 'utf8');
  writeFileSync(path.join(site, 'index.html'), page.replace('<head>', '<head>\n<meta name="build" content="next">'));

  // This visit still shows the cached build while the new worker installs; the one after shows the new build.
  // Browsers look for a new worker on a visit when they choose to; the test asks for it, and Chromium answers
  // once a minute has passed since the first visit's check.
  await game.reload();
  await game.page.evaluate(async () => (await navigator.serviceWorker.ready).update());
  await game.page.waitForFunction(
    async (name) => (await caches.keys()).join() === name,
    `${firstCaches[0]}-next`,
    { timeout: 30_000, polling: 100 },
  );
  // The new worker has taken over only once it is active with nothing still installing or waiting.
  await game.page.waitForFunction(
    async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return registration?.active?.state === 'activated' && !registration.installing && !registration.waiting;
    },
    null,
    { timeout: 30_000, polling: 100 },
  );
  await game.reload();
  const build = await game.page.evaluate(() => document.querySelector('meta[name=build]')?.content ?? null);
  assert.equal(build, 'next');
  assert.deepEqual(game.page.errors, []);
});
