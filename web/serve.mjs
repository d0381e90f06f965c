// Serves the browser build's folder over HTTP, for playing it and for its test.
//   node web/serve.mjs DIR [HOST] [PORT]     (default 127.0.0.1 8080)
// Served on all addresses, anyone on the network can reach it: every request gets an answer
// (400, 403, 404, 405, 500), none stops the server, and only regular files inside DIR are sent,
// never what a link inside it points to elsewhere. A file with a precompressed copy beside it
// (index.wasm.br, index.wasm.gz, made by ./scripts/web) is sent as that copy to a client that
// accepts its encoding, and as it is to one that does not.
import { createServer } from 'node:http';
import { realpathSync } from 'node:fs';
import { open, realpath, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { pipeline } from 'node:stream';
import { pathToFileURL } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.png': 'image/png',
};

const REASONS = { 400: 'bad request', 403: 'forbidden', 404: 'not found', 405: 'method not allowed', 500: 'cannot read' };

function fail(res, status, headers = {}) {
  if (res.headersSent) {
    res.destroy();
    return;
  }
  res.writeHead(status, { 'Content-Type': 'text/plain', ...headers }).end(`${REASONS[status]}\n`);
}

// The file a request names inside root, or the status to answer instead.
function target(root, url) {
  let path;
  try {
    path = decodeURIComponent(new URL(url, 'http://x').pathname);
  } catch {
    return 400; // a malformed target or percent escape
  }
  if (path.includes('\0')) return 400;
  const file = normalize(join(root, path));
  if (file !== root && !file.startsWith(root + sep)) return 403;
  return file;
}

const inside = (root, real) => real === root || real.startsWith(root + sep);

// The precompressed copies looked for, best first: the encoding and the copy's suffix.
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

// The encodings a request's Accept-Encoding allows (those not refused with q=0).
function accepted(header) {
  const names = new Set();
  for (const part of String(header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) names.add(name);
  }
  return names;
}

// The precompressed copy of `file` (whose stat is `plain`) to send for a request, if one lies
// beside it inside root and is not older than it (a file built again without its copies).
async function precompressed(root, file, plain, req) {
  const wanted = accepted(req.headers['accept-encoding']);
  for (const [encoding, suffix] of ENCODINGS) {
    if (!wanted.has(encoding) && !wanted.has('*')) continue;
    try {
      const copy = file + suffix;
      const info = await stat(copy);
      if (info.isFile() && info.mtimeMs >= plain.mtimeMs && inside(root, await realpath(copy))) {
        return { encoding, file: copy };
      }
    } catch { /* none of this encoding */ }
  }
  return null;
}

async function answer(root, req, res) {
  if (req.method !== 'GET' && req.method !== 'HEAD') return fail(res, 405, { Allow: 'GET, HEAD' });
  let file = target(root, req.url);
  if (typeof file === 'number') return fail(res, file);
  let info;
  try {
    info = await stat(file);
    if (info.isDirectory()) {
      file = join(file, 'index.html');
      info = await stat(file);
    }
    // A link may lead out of the folder: what it resolves to must lie inside too.
    if (!inside(root, await realpath(file))) return fail(res, 403);
  } catch {
    return fail(res, 404);
  }
  // Only regular files: a directory cannot be read, a pipe would hold the request forever.
  if (!info.isFile()) return fail(res, 404);
  const type = TYPES[extname(file)] || 'application/octet-stream';
  const copy = await precompressed(root, file, info, req);
  const headers = { 'Content-Type': type };
  if (copy) headers['Content-Encoding'] = copy.encoding;
  // Caches keep the answers to different Accept-Encodings apart.
  headers.Vary = 'Accept-Encoding';
  let handle;
  try {
    handle = await open(copy ? copy.file : file, 'r');
    info = await handle.stat();
  } catch (e) {
    await handle?.close();
    return fail(res, e.code === 'ENOENT' ? 404 : 500);
  }
  // Always asked again: the service worker decides what is kept. The tag names this version of
  // the answer, so that a browser asking again for a file it holds (the service worker filling
  // its cache right after the first load) is told it has it.
  headers['Cache-Control'] = 'no-cache';
  headers.ETag = `"${copy ? copy.encoding : 'plain'}-${info.size}-${Math.trunc(info.mtimeMs)}"`;
  const held = String(req.headers['if-none-match'] || '').split(',').map((t) => t.trim());
  if (held.includes(headers.ETag) || held.includes('*')) {
    await handle.close();
    res.writeHead(304, headers).end();
    return;
  }
  res.writeHead(200, { ...headers, 'Content-Length': info.size });
  if (req.method === 'HEAD') {
    await handle.close();
    res.end();
    return;
  }
  // A read failing half-way or the client going away ends this response alone; the file closes.
  pipeline(handle.createReadStream(), res, () => {});
}

// Resolves with the listening server; its address() gives the port when 0 was asked for.
export function serve(dir, host = '127.0.0.1', port = 8080) {
  const root = realpathSync(resolve(dir));
  const server = createServer((req, res) => {
    answer(root, req, res).catch(() => fail(res, 500));
  });
  return new Promise((ok, failed) => {
    server.once('error', failed);
    server.listen(port, host, () => ok(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [dir = 'build/web', host = '127.0.0.1', port = '8080'] = process.argv.slice(2);
  const server = await serve(dir, host, Number(port));
  const shown = host === '0.0.0.0' ? 'this machine\'s address' : host;
  console.log(`Merge Suits: http://${shown}:${server.address().port}/  (Ctrl+C stops)`);
}
