// A small static file server for the browser tests: serves one folder on 127.0.0.1 on a free port, with the MIME
// types a browser insists on (application/wasm for streaming compilation, application/manifest+json for the app
// manifest). It can be stopped while a page is open, to play the page offline from its service worker.
import { createServer } from 'node:http';
import { createReadStream } from 'node:fs';
import { stat } from 'node:fs/promises';
import path from 'node:path';

const MIME_TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.txt': 'text/plain; charset=utf-8',
};

export function mimeTypeOf(filePath) {
  const name = path.basename(filePath).toLowerCase();
  if (name === 'manifest.json') return 'application/manifest+json';
  return MIME_TYPES[path.extname(name)] ?? 'application/octet-stream';
}

// Maps a request path to a file below root, or null when it would leave root.
export function resolveInRoot(root, requestPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(requestPath);
  } catch {
    return null;
  }
  if (decoded.includes('\0')) return null;
  const relative = path.posix.normalize('/' + decoded).replace(/^\/+/, '');
  const file = path.resolve(root, relative === '' ? 'index.html' : relative);
  const rootWithSep = path.resolve(root) + path.sep;
  return file.startsWith(rootWithSep) ? file : null;
}

async function fileToServe(root, requestPath) {
  const file = resolveInRoot(root, requestPath);
  if (!file) return null;
  try {
    const info = await stat(file);
    if (info.isFile()) return { file, size: info.size };
    if (info.isDirectory()) {
      const index = path.join(file, 'index.html');
      const indexInfo = await stat(index);
      if (indexInfo.isFile()) return { file: index, size: indexInfo.size };
    }
  } catch {
    // missing: answered with 404 below
  }
  return null;
}

// Starts serving root; resolves to { url, port, requests, stop() } once listening. `requests` counts the
// requests answered, so a test can tell that a page came from the service worker's cache and not from here.
export async function startStaticServer(root, { host = '127.0.0.1', port = 0 } = {}) {
  const stats = { requests: 0 };
  const server = createServer(async (request, response) => {
    stats.requests += 1;
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    // A path such as "//x" reads as a host of its own and makes URL throw: answer 400, never crash the server.
    let pathname;
    try {
      pathname = new URL(request.url, 'http://localhost').pathname;
    } catch {
      response.writeHead(400, { 'Content-Type': 'text/plain; charset=utf-8' }).end('bad request\n');
      return;
    }
    const found = await fileToServe(root, pathname);
    if (!found) {
      response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('not found\n');
      return;
    }
    response.writeHead(200, {
      'Content-Type': mimeTypeOf(found.file),
      'Content-Length': found.size,
      // Always revalidate, so a new build is seen on the next visit.
      'Cache-Control': 'no-cache',
    });
    if (request.method === 'HEAD') {
      response.end();
      return;
    }
    createReadStream(found.file).pipe(response);
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, resolve);
  });
  const address = server.address();
  return {
    url: `http://${host}:${address.port}/`,
    port: address.port,
    stats,
    stop: () =>
      new Promise((resolve) => {
        server.close(() => resolve());
        server.closeAllConnections();
      }),
  };
}
