// A small static file server for the browser tests and `scripts/play --web`: serves one folder on 127.0.0.1 on a
// free port, with the MIME types a browser insists on (application/wasm for streaming compilation,
// application/manifest+json for the app manifest), and as a host of the game should:
// - a request that accepts brotli or gzip gets the file's .br or .gz made at build time, with its own length,
//   and every answer says `Vary: Accept-Encoding` (caches keep one copy per encoding);
// - an ETag and a Last-Modified, and "304 Not Modified" for a request that has the file already;
// - the program's files, whose names carry a hash of their contents (orbul.0123456789ab.wasm), may be kept for a
//   year without asking again; anything else is revalidated on every visit, so a new build is seen at once.
// It can be stopped while a page is open, to play the page offline from its service worker.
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

// Names with a hash of the contents: never another file under the same name.
const HASHED_NAME = /\.[0-9a-f]{12}\.[a-z0-9]+$/;
const ENCODINGS = [
  { name: 'br', suffix: '.br' },
  { name: 'gzip', suffix: '.gz' },
];

// The weights an Accept-Encoding header gives each coding ("br;q=1, gzip;q=0.5, *;q=0"); a coding it does not
// name takes the weight of "*", or 0.
export function acceptedEncodings(header) {
  const weights = new Map();
  for (const part of String(header ?? '').split(',')) {
    const [coding, ...params] = part.trim().toLowerCase().split(';');
    if (!coding) continue;
    let q = 1;
    for (const param of params) {
      const [key, value] = param.trim().split('=');
      if (key === 'q') q = Number.parseFloat(value);
    }
    weights.set(coding, Number.isFinite(q) ? q : 0);
  }
  return (coding) => weights.get(coding) ?? weights.get('*') ?? 0;
}

async function fileToServe(root, requestPath) {
  const file = resolveInRoot(root, requestPath);
  if (!file) return null;
  try {
    const info = await stat(file);
    if (info.isFile()) return { file, info };
    if (info.isDirectory()) {
      const index = path.join(file, 'index.html');
      const indexInfo = await stat(index);
      if (indexInfo.isFile()) return { file: index, info: indexInfo };
    }
  } catch {
    // missing: answered with 404 below
  }
  return null;
}

// The copy of `found` to send for the request's Accept-Encoding: the first of brotli and gzip it accepts that
// exists as a file beside it (made at build time) and is not older than the file, else the file itself. A copy
// older than its file belongs to an earlier build and is never sent.
async function encodedVariant(found, acceptHeader) {
  const weight = acceptedEncodings(acceptHeader);
  for (const encoding of ENCODINGS) {
    if (weight(encoding.name) <= 0) continue;
    try {
      const info = await stat(found.file + encoding.suffix);
      // Whole seconds: some tools give the copy its file's time rounded down.
      if (info.isFile() && Math.floor(info.mtimeMs / 1000) >= Math.floor(found.info.mtimeMs / 1000)) {
        return { file: found.file + encoding.suffix, info, encoding: encoding.name };
      }
    } catch {
      // no such copy: the next encoding, or the file as it is
    }
  }
  return { file: found.file, info: found.info, encoding: null };
}

// The request already has this copy (If-None-Match, or else If-Modified-Since).
function unchanged(request, etag, modified) {
  const tags = request.headers['if-none-match'];
  if (tags !== undefined) return tags.split(',').some((tag) => tag.trim() === etag || tag.trim() === '*');
  const since = Date.parse(request.headers['if-modified-since'] ?? '');
  return Number.isFinite(since) && Math.floor(modified.getTime() / 1000) * 1000 <= since;
}

// Starts serving root; resolves to { url, port, stats, stop() } once listening. `stats.requests` counts the
// requests answered, so a test can tell that a page came from the service worker's cache and not from here;
// `stats.sent` lists each answer as { path, status, encoding, bytes, file } (bytes of the body sent; the file
// answered with, before any compressed copy of it was picked).
export async function startStaticServer(root, { host = '127.0.0.1', port = 0 } = {}) {
  const stats = { requests: 0, sent: [] };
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
    const variant = await encodedVariant(found, request.headers['accept-encoding']);
    const modified = variant.info.mtime;
    const encodingTag = variant.encoding ? '-' + variant.encoding : '';
    const etag = `"${variant.info.size.toString(16)}-${Math.floor(modified.getTime()).toString(16)}${encodingTag}"`;
    const headers = {
      'Content-Type': mimeTypeOf(found.file),
      ETag: etag,
      'Last-Modified': modified.toUTCString(),
      Vary: 'Accept-Encoding',
      'Cache-Control': HASHED_NAME.test(path.basename(found.file))
        ? 'public, max-age=31536000, immutable'
        : 'no-cache',
    };
    if (unchanged(request, etag, modified)) {
      stats.sent.push({ path: pathname, status: 304, encoding: null, bytes: 0 });
      response.writeHead(304, headers).end();
      return;
    }
    if (variant.encoding) headers['Content-Encoding'] = variant.encoding;
    headers['Content-Length'] = variant.info.size;
    response.writeHead(200, headers);
    stats.sent.push({
      path: pathname,
      status: 200,
      encoding: variant.encoding,
      bytes: request.method === 'HEAD' ? 0 : variant.info.size,
      file: found.file,
    });
    if (request.method === 'HEAD') {
      response.end();
      return;
    }
    createReadStream(variant.file).pipe(response);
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
