// Serves a folder on 127.0.0.1 by hand: node tests/web/serve.mjs [FOLDER] [--port N] [--host H].
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import { startStaticServer } from './lib/static-server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const { values, positionals } = parseArgs({
  allowPositionals: true,
  options: { port: { type: 'string', default: '8080' }, host: { type: 'string', default: '127.0.0.1' } },
});
const root = path.resolve(positionals[0] ?? path.join(here, '../../build/web/site'));
const server = await startStaticServer(root, { host: values.host, port: Number(values.port) });
console.log(`serving ${root} at ${server.url}`);
