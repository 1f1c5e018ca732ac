// The tests' static server: the MIME types browsers insist on, nothing outside its folder, the precompressed
// copies and caching headers a host of the game sends, and a stop that really takes the page offline.
import assert from 'node:assert/strict';
import { mkdtempSync, mkdirSync, writeFileSync, rmSync, utimesSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { request as httpRequest } from 'node:http';
import { brotliCompressSync, brotliDecompressSync, gunzipSync, gzipSync } from 'node:zlib';
import { after, before, test } from 'node:test';
import { startStaticServer } from './lib/static-server.mjs';

let parent;
let server;
const HASHED = 'game.0123456789ab.wasm';
const PROGRAM = Buffer.from('the program '.repeat(500));
before(async () => {
  parent = mkdtempSync(path.join(tmpdir(), 'orbul-server-'));
  const root = path.join(parent, 'site');
  mkdirSync(path.join(root, 'icons'), { recursive: true });
  writeFileSync(path.join(parent, 'secret.txt'), 'outside the site');
  for (const name of ['index.html', 'game.js', 'game.wasm', 'manifest.webmanifest', 'manifest.json', 'icons/icon-192.png']) {
    writeFileSync(path.join(root, name), `content of ${name}`);
  }
  // A program file named after its contents, with the copies the build makes beside it; a page with a gzip
  // copy only.
  writeFileSync(path.join(root, HASHED), PROGRAM);
  writeFileSync(path.join(root, HASHED + '.gz'), gzipSync(PROGRAM));
  writeFileSync(path.join(root, HASHED + '.br'), brotliCompressSync(PROGRAM));
  writeFileSync(path.join(root, 'index.html.gz'), gzipSync('content of index.html'));
  // A copy left from an earlier build: older than its file.
  writeFileSync(path.join(root, 'game.js.gz'), gzipSync('an earlier game.js'));
  const earlier = new Date(Date.now() - 60_000);
  utimesSync(path.join(root, 'game.js.gz'), earlier, earlier);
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

// Sends the path as written (fetch would resolve the dot segments before they reach the server) with the
// headers given, and answers the body's bytes as they came (nothing decompressed).
function rawGet(requestPath, headers = {}) {
  return new Promise((resolve, reject) => {
    const request = httpRequest({ host: '127.0.0.1', port: server.port, path: requestPath, headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => {
        const bytes = Buffer.concat(chunks);
        resolve({ status: response.statusCode, headers: response.headers, bytes, body: bytes.toString() });
      });
    });
    request.on('error', reject);
    request.end();
  });
}

test('a request that accepts brotli or gzip gets the copy made beforehand, with its length', async () => {
  const decoders = { br: brotliDecompressSync, gzip: gunzipSync, none: (bytes) => bytes };
  const cases = [
    ['/' + HASHED, 'gzip, deflate, br', 'br'],
    ['/' + HASHED, 'br;q=1.0, gzip;q=0.8', 'br'],
    ['/' + HASHED, 'gzip, br;q=0', 'gzip'],
    ['/' + HASHED, '*', 'br'],
    ['/' + HASHED, 'identity', 'none'],
    ['/' + HASHED, undefined, 'none'],
    ['/' + HASHED, 'gzip;q=0, br;q=0', 'none'],
    ['/', 'gzip, deflate, br', 'gzip'],
    ['/?seed=4', 'br, gzip', 'gzip'],
    ['/game.js', 'gzip, br', 'none'], // its .gz is older than the file: left from an earlier build
  ];
  for (const [requestPath, accept, expected] of cases) {
    const label = `${requestPath} with ${accept}`;
    const response = await rawGet(requestPath, accept === undefined ? {} : { 'Accept-Encoding': accept });
    assert.equal(response.status, 200, label);
    assert.equal(response.headers['content-encoding'], expected === 'none' ? undefined : expected, label);
    assert.equal(Number(response.headers['content-length']), response.bytes.length, label);
    assert.equal(response.headers.vary, 'Accept-Encoding', label);
    const body = decoders[expected](response.bytes).toString();
    const original = requestPath.startsWith('/' + HASHED) ? PROGRAM.toString() : `content of ${requestPath === '/game.js' ? 'game.js' : 'index.html'}`;
    assert.equal(body, original, label);
  }
  const head = await rawGet('/' + HASHED, { 'Accept-Encoding': 'gzip' });
  assert.ok(head.bytes.length < PROGRAM.length, 'the compressed copy is smaller');
});

test('a file the browser has already is answered 304, and only hashed names are kept for long', async () => {
  for (const [requestPath, accept, cacheControl] of [
    ['/' + HASHED, 'br', 'public, max-age=31536000, immutable'],
    ['/' + HASHED, 'gzip', 'public, max-age=31536000, immutable'],
    ['/' + HASHED, '', 'public, max-age=31536000, immutable'],
    ['/', 'gzip', 'no-cache'],
    ['/game.js', 'br', 'no-cache'],
  ]) {
    const label = `${requestPath} with ${accept}`;
    const first = await rawGet(requestPath, { 'Accept-Encoding': accept });
    assert.equal(first.headers['cache-control'], cacheControl, label);
    assert.match(first.headers.etag ?? '', /^"[0-9a-f]+-[0-9a-f]+(-br|-gzip)?"$/, label);
    assert.ok(Date.parse(first.headers['last-modified']) > 0, label);
    const again = await rawGet(requestPath, { 'Accept-Encoding': accept, 'If-None-Match': first.headers.etag });
    assert.equal(again.status, 304, label);
    assert.equal(again.bytes.length, 0, label);
    assert.equal(again.headers.etag, first.headers.etag, label);
    const since = await rawGet(requestPath, { 'Accept-Encoding': accept, 'If-Modified-Since': first.headers['last-modified'] });
    assert.equal(since.status, 304, label);
    const stale = await rawGet(requestPath, { 'Accept-Encoding': accept, 'If-None-Match': '"0-0"' });
    assert.equal(stale.status, 200, label);
  }
  // Each encoding is a copy of its own, with a tag of its own.
  const br = await rawGet('/' + HASHED, { 'Accept-Encoding': 'br' });
  const gzip = await rawGet('/' + HASHED, { 'Accept-Encoding': 'gzip' });
  assert.notEqual(br.headers.etag, gzip.headers.etag);
  const crossed = await rawGet('/' + HASHED, { 'Accept-Encoding': 'gzip', 'If-None-Match': br.headers.etag });
  assert.equal(crossed.status, 200);
});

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
