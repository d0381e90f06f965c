// Two runs on one machine share the browser libraries' cache (scripts/web-libs.sh): a run that
// arrives while another is building them waits, touching nothing, and then reuses what the first
// built. Needs the libraries built once (MS_WEB_PREFIX and EM_CONFIG as ./scripts/web --test
// exports them); the real cache is only linked to, never written.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdtempSync, readdirSync, rmSync, symlinkSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const source = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const built = process.env.MS_WEB_PREFIX;
const emHome = process.env.EM_CONFIG && dirname(process.env.EM_CONFIG);

// A process whose output is watched until one of `words` shows (or it exits).
function watch(child) {
  let out = '';
  const waiters = [];
  const check = () => {
    for (const w of waiters.splice(0)) {
      const hit = w.words.find((x) => out.includes(x));
      if (hit || child.exitCode !== null) w.ok(hit || `exit ${child.exitCode}`); else waiters.push(w);
    }
  };
  child.stdout.on('data', (d) => { out += d; check(); });
  child.stderr.on('data', (d) => { out += d; check(); });
  child.on('exit', check);
  return {
    output: () => out,
    until: (...words) => new Promise((ok) => { waiters.push({ words, ok }); check(); }),
    exited: () => new Promise((ok) => (child.exitCode !== null ? ok(child.exitCode) : child.on('exit', ok))),
  };
}

test('a second run waits for the one building the libraries and reuses them',
     { skip: !built || !emHome ? 'run by ./scripts/web --test, after the libraries are built' : false }, async () => {
  const cache = mkdtempSync(join(tmpdir(), 'ms-web-cache-'));
  const children = [];
  try {
    // The first run: it holds the lock while its build is still under way (no prefix yet).
    const first = spawn('flock', [join(cache, 'lock'), 'sh', '-c', 'echo held; exec cat'],
                        { stdio: ['pipe', 'pipe', 'pipe'] });
    children.push(first);
    assert.equal(await watch(first).until('held'), 'held');

    const second = spawn('bash', ['-c', 'source scripts/web-libs.sh && echo "prefix=$MS_WEB_PREFIX"'], {
      cwd: source, env: { ...process.env, MS_WEB_CACHE: cache }, stdio: ['ignore', 'pipe', 'pipe'], detached: true,
    });
    children.push(second);
    const log = watch(second);
    const seen = await log.until('waiting for another run', 'web: building', 'web: preparing');
    assert.equal(seen, 'waiting for another run', `the second run did not wait: ${log.output()}`);
    assert.deepEqual(readdirSync(cache), ['lock'], 'the second run touched the cache while waiting');

    // The first run finishes: its emscripten folder and its prefix are in place, the lock goes.
    symlinkSync(emHome, join(cache, basename(emHome)));
    symlinkSync(built, join(cache, basename(built)));
    first.stdin.end();
    assert.equal(await log.exited(), 0, log.output());
    assert.ok(log.output().includes(`prefix=${join(cache, basename(built))}\n`), log.output());
    assert.ok(!log.output().includes('web: building'), `the second run built again: ${log.output()}`);
  } finally {
    for (const c of children) {
      if (c.exitCode === null) {
        try { process.kill(c.spawnargs[0] === 'bash' ? -c.pid : c.pid); } catch { /* gone */ }
      }
    }
    rmSync(cache, { recursive: true, force: true });
  }
});
