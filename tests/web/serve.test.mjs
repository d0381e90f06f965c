// The static server (web/serve.mjs) as a process, sent hostile raw requests one after another: each
// gets its answer and the server keeps serving; and files with precompressed copies, sent in the
// encoding a client asks for. Run by ./scripts/web --test (no build needed).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { chmodSync, copyFileSync, mkdirSync, mkdtempSync, rmSync, symlinkSync, utimesSync, writeFileSync } from 'node:fs';
import { connect } from 'node:net';
import { brotliCompressSync, brotliDecompressSync, gunzipSync, gzipSync } from 'node:zlib';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const INDEX = '<!doctype html><title>index</title>\n';
// A file as ./scripts/web ships the wasm: with a gzip and a brotli copy beside it.
const WASM = Buffer.from('\0asm' + 'the code of the game, '.repeat(200), 'latin1');

let scratch;
let server;
let port;

// A served folder beside a secret, with every kind of file the server must refuse.
function makeSite() {
  scratch = mkdtempSync(join(tmpdir(), 'ms-serve-'));
  chmodSync(scratch, 0o755);
  const site = join(scratch, 'site');
  mkdirSync(join(site, 'sub'), { recursive: true });
  writeFileSync(join(site, 'index.html'), INDEX);
  writeFileSync(join(site, 'sub', 'page.json'), '{}\n');
  writeFileSync(join(scratch, 'secret.txt'), 'secret\n');
  symlinkSync(join(scratch, 'secret.txt'), join(site, 'out.txt'));
  symlinkSync(scratch, join(site, 'outdir'));
  symlinkSync(join(site, 'sub', 'page.json'), join(site, 'in.json'));
  writeFileSync(join(site, 'locked.txt'), 'locked\n');
  chmodSync(join(site, 'locked.txt'), 0o000);
  // A folder whose index.html is itself a folder, and a named pipe nothing writes to.
  mkdirSync(join(site, 'odd', 'index.html'), { recursive: true });
  writeFileSync(join(site, 'game.wasm'), WASM);
  writeFileSync(join(site, 'game.wasm.gz'), gzipSync(WASM));
  writeFileSync(join(site, 'game.wasm.br'), brotliCompressSync(WASM));
  // One with a gzip copy alone, and one whose "copy" is a link to the secret outside.
  writeFileSync(join(site, 'gz-only.data'), WASM);
  writeFileSync(join(site, 'gz-only.data.gz'), gzipSync(WASM));
  writeFileSync(join(site, 'leak.data'), WASM);
  symlinkSync(join(scratch, 'secret.txt'), join(site, 'leak.data.gz'));
  // One built again after its copy was made: the copy is stale.
  writeFileSync(join(site, 'rebuilt.wasm'), WASM);
  writeFileSync(join(site, 'rebuilt.wasm.gz'), gzipSync(Buffer.from('an older build')));
  utimesSync(join(site, 'rebuilt.wasm.gz'), new Date(2000, 0, 1), new Date(2000, 0, 1));
  execFileSync('mkfifo', [join(site, 'pipe')]);
  // The server runs from a copy any user can read (the clone may sit in a private home).
  copyFileSync(resolve(here, '../../web/serve.mjs'), join(scratch, 'serve.mjs'));
  return site;
}

before(async () => {
  const site = makeSite();
  // As root every file opens: the server then runs as nobody, so that the locked file cannot.
  const user = process.getuid() === 0 ? { uid: 65534, gid: 65534 } : {};
  server = spawn(process.execPath, [join(scratch, 'serve.mjs'), site, '127.0.0.1', '0'],
                 { stdio: ['ignore', 'pipe', 'inherit'], ...user });
  port = await new Promise((ok, no) => {
    let out = '';
    server.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/:(\d+)\//);
      if (m) ok(Number(m[1]));
    });
    server.once('exit', (code) => no(new Error(`the server exited (${code}) before listening: ${out}`)));
  });
});

after(() => {
  server?.kill();
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

// Sends bytes as they are and returns the whole answer (the server closes after it: Connection: close).
function raw(request) {
  return new Promise((ok, no) => {
    const socket = connect(port, '127.0.0.1');
    const chunks = [];
    socket.on('data', (d) => chunks.push(d));
    socket.on('end', () => ok(Buffer.concat(chunks).toString('latin1')));
    socket.on('error', no);
    socket.setTimeout(5000, () => socket.destroy(new Error(`no answer to ${JSON.stringify(request)}`)));
    // Written, not ended: the server drops a request whose sender has hung up before the answer.
    socket.write(request);
  });
}

const get = (target, method = 'GET') => `${method} ${target} HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n`;

function parse(answer) {
  const [head, ...body] = answer.split('\r\n\r\n');
  const status = Number((head.match(/^HTTP\/1\.1 (\d{3})/) || [])[1]);
  return { status, head, body: body.join('\r\n\r\n') };
}

const CASES = [
  // what                                  request                                      status
  ['a lone percent sign', get('/%'), 400],
  ['a broken percent escape', get('/%E0%A4%A'), 400],
  ['an absolute target with a broken host', get('http://[::1'), 400],
  ['a NUL byte', get('/index.html%00.png'), 400],
  ['a climb out through escaped slashes', get('/..%2F..%2F..%2Fetc%2Fpasswd'), 403],
  ['a link to a file outside', get('/out.txt'), 403],
  ['a path through a link to a folder outside', get('/outdir/secret.txt'), 403],
  ['a file it cannot open', get('/locked.txt'), 500],
  ['a folder whose index is a folder', get('/odd/'), 404],
  ['a named pipe', get('/pipe'), 404],
  ['a missing file', get('/missing.js'), 404],
  ['a name too long for the system', get('/' + 'a'.repeat(5000)), 404],
  ['POST', get('/index.html', 'POST'), 405],
  ['PUT', get('/index.html', 'PUT'), 405],
  ['DELETE', get('/', 'DELETE'), 405],
  ['OPTIONS', get('*', 'OPTIONS'), 405],
  ['a request that is not HTTP', 'HELLO\r\n\r\n', 400],
  ['a link inside the folder', get('/in.json'), 200],
  ['a file in a sub-folder', get('/sub/page.json'), 200],
  ['an absolute target', get('http://example.com/index.html'), 200],
];

test('every hostile request gets its answer and the server keeps serving', async (t) => {
  for (const [what, request, status] of CASES) {
    await t.test(what, async () => {
      const answer = parse(await raw(request));
      assert.equal(answer.status, status, `${what}: ${answer.head}`);
      if (status !== 200) assert.ok(!answer.body.includes('secret'), `${what}: leaked ${answer.body}`);
      const index = parse(await raw(get('/')));
      assert.equal(index.status, 200, `after ${what} the server no longer serves: ${index.head}`);
      assert.equal(index.body, INDEX);
    });
  }
});

test('HEAD answers with the length and no body', async () => {
  const answer = parse(await raw(get('/index.html', 'HEAD')));
  assert.equal(answer.status, 200);
  assert.match(answer.head, new RegExp(`Content-Length: ${INDEX.length}\\b`, 'i'));
  assert.match(answer.head, /Content-Type: text\/html/i);
  assert.equal(answer.body, '');
});

const DECODE = { br: brotliDecompressSync, gzip: gunzipSync, plain: (b) => b };
const ENCODED = [
  // what                                   file            Accept-Encoding           sent as
  ['a client that asks for nothing', '/game.wasm', null, 'plain'],
  ['a client that takes gzip', '/game.wasm', 'gzip', 'gzip'],
  ['a browser: gzip, deflate and brotli', '/game.wasm', 'gzip, deflate, br', 'br'],
  ['brotli refused with q=0', '/game.wasm', 'br;q=0, gzip;q=0.8', 'gzip'],
  ['both refused', '/game.wasm', 'gzip;q=0, br;q=0', 'plain'],
  ['identity only', '/game.wasm', 'identity', 'plain'],
  ['anything', '/game.wasm', '*', 'br'],
  ['brotli asked, only gzip made', '/gz-only.data', 'br', 'plain'],
  ['gzip asked, only gzip made', '/gz-only.data', 'br, gzip', 'gzip'],
  ['a copy that links outside the folder', '/leak.data', 'gzip', 'plain'],
  ['a copy older than its file', '/rebuilt.wasm', 'gzip', 'plain'],
];

test('precompressed copies go to the clients that accept them, the file itself to the rest', async (t) => {
  for (const [what, target, accept, encoding] of ENCODED) {
    await t.test(what, async () => {
      const header = accept === null ? '' : `Accept-Encoding: ${accept}\r\n`;
      const request = `GET ${target} HTTP/1.1\r\nHost: x\r\n${header}Connection: close\r\n\r\n`;
      const answer = parse(await raw(request));
      assert.equal(answer.status, 200, `${what}: ${answer.head}`);
      const sent = (answer.head.match(/^Content-Encoding: *(\S+)/im) || [])[1] || 'plain';
      assert.equal(sent, encoding, `${what}: ${answer.head}`);
      assert.match(answer.head, /^Vary: *Accept-Encoding/im, `${what}: caches would mix the encodings`);
      const body = Buffer.from(answer.body, 'latin1');
      assert.match(answer.head, new RegExp(`^Content-Length: ${body.length}\\b`, 'im'));
      assert.ok(DECODE[encoding](body).equals(WASM), `${what}: the body is not the file`);
      assert.ok(!answer.body.includes('secret'), `${what}: leaked ${answer.body}`);
    });
  }
});

// The tag of each answer brings a 304 to a client that holds that answer, and nothing else.
test('a client holding the answer it would get is told so, with no body', async (t) => {
  const ask = (accept, tag) => raw(`GET /game.wasm HTTP/1.1\r\nHost: x\r\n` +
    (accept ? `Accept-Encoding: ${accept}\r\n` : '') + (tag ? `If-None-Match: ${tag}\r\n` : '') +
    'Connection: close\r\n\r\n').then(parse);
  const tagOf = (a) => (a.head.match(/^ETag: *(\S+)/im) || [])[1];
  const plain = tagOf(await ask(null, null));
  const brotli = tagOf(await ask('br', null));
  assert.ok(plain && brotli && plain !== brotli, `one tag for two encodings: ${plain} ${brotli}`);
  const CASES304 = [
    // what                                  Accept-Encoding  If-None-Match         status
    ['the plain file held', null, plain, 304],
    ['the brotli copy held', 'br', brotli, 304],
    ['the plain file held, brotli taken', 'br', plain, 200],
    ['another tag', null, '"plain-1-1"', 200],
  ];
  for (const [what, accept, tag, status] of CASES304) {
    await t.test(what, async () => {
      const answer = await ask(accept, tag);
      assert.equal(answer.status, status, `${what}: ${answer.head}`);
      if (status === 304) assert.equal(answer.body, '', `${what}: a body came with the 304`);
    });
  }
});
