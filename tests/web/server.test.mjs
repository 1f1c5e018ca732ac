// The tests' static server: the MIME types browsers insist on, nothing outside its folder, and a stop that
// really takes the page offline.
import assert from 'node:assert/strict';
import { mkdtempSync, mkdirSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { request as httpRequest } from 'node:http';
import { after, before, test } from 'node:test';
import { startStaticServer } from './lib/static-server.mjs';

let parent;
let server;
before(async () => {
  parent = mkdtempSync(path.join(tmpdir(), 'orbul-server-'));
  const root = path.join(parent, 'site');
  mkdirSync(path.join(root, 'icons'), { recursive: true });
  writeFileSync(path.join(parent, 'secret.txt'), 'outside the site');
  for (const name of ['index.html', 'game.js', 'game.wasm', 'manifest.webmanifest', 'manifest.json', 'icons/icon-192.png']) {
    writeFileSync(path.join(root, name), `content of ${name}`);
  }
  server = await startStaticServer(root);
});
after(async () => {
  await server?.stop();
  rmSync(parent, { recursive: true, force: true });
});

test('files are served with the types a browser needs', async () => {
  const cases = [
    ['', 'text/html; charset=utf-8', 'content of index.html'],
    ['?seed=4', 'text/html; charset=utf-8', 'content of index.html'],
    ['game.js', 'text/javascript; charset=utf-8', 'content of game.js'],
    ['game.wasm', 'application/wasm', 'content of game.wasm'],
    ['manifest.webmanifest', 'application/manifest+json', 'content of manifest.webmanifest'],
    ['manifest.json', 'application/manifest+json', 'content of manifest.json'],
    ['icons/icon-192.png', 'image/png', 'content of icons/icon-192.png'],
  ];
  for (const [file, type, body] of cases) {
    const response = await fetch(server.url + file);
    assert.equal(response.status, 200, file);
    assert.equal(response.headers.get('content-type'), type, file);
    assert.equal(await response.text(), body, file);
  }
});

// Sends the path as written: fetch would resolve the dot segments before they reach the server.
function rawGet(requestPath) {
  return new Promise((resolve, reject) => {
    const request = httpRequest({ host: '127.0.0.1', port: server.port, path: requestPath }, (response) => {
      let body = '';
      response.on('data', (chunk) => (body += chunk));
      response.on('end', () => resolve({ status: response.statusCode, body }));
    });
    request.on('error', reject);
    request.end();
  });
}

test('nothing outside the folder is served', async () => {
  const requests = ['/../secret.txt', '/icons/../../secret.txt', '/..%2fsecret.txt', '/%2e%2e/secret.txt', '/missing.js', '/%zz'];
  for (const requestPath of requests) {
    const response = await rawGet(requestPath);
    assert.equal(response.status, 404, requestPath);
    assert.doesNotMatch(response.body, /outside the site/, requestPath);
  }
  const post = await fetch(server.url, { method: 'POST', body: 'x' });
  assert.equal(post.status, 405);
});

test('a path that reads as another host is refused and the server goes on', async () => {
  for (const requestPath of ['//', '//evil.example/secret.txt', '//:99999']) {
    const response = await rawGet(requestPath);
    assert.ok(response.status === 400 || response.status === 404, `${requestPath}: ${response.status}`);
    assert.doesNotMatch(response.body, /outside the site/, requestPath);
  }
  assert.equal((await fetch(server.url)).status, 200);
});

test('a stopped server answers nothing, even on a connection kept open', async () => {
  const other = await startStaticServer(path.join(parent, 'site'));
  assert.equal((await fetch(other.url)).status, 200);
  await other.stop();
  await assert.rejects(fetch(other.url));
});
