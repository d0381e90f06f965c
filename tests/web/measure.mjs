// Measures the browser build where a low-end phone feels it: Debian's chromium as a 360 x 640
// touch phone with the CPU slowed through the DevTools protocol, at each rate loading the page
// a few times from a fresh profile. For each load: the first frame's time after navigation, then
// a stage with every board tile holding a piece and the whole enemy pool walking, and the frame
// times meanwhile (the page's animation frames), and the time the game's own frame spent in the
// rules and in the drawing; and first the bytes a first visit downloads. Prints the figures; it
// asserts nothing (not part of the tests).
//   node tests/web/measure.mjs [--loads N] [--rates 1,4,6,8] [--frames N] [--profile] [--profile-start] [SITE]
// --profile samples the page's main thread over the stage's frames and prints where its time went
// (the browser's own work as "(program)", the game's code as wasm-function[N]); --profile-start
// does the same from the navigation to the first frame. With MS_PROFILE_SAVE=PREFIX each profile
// is also written to PREFIX-stage-RATE.json or PREFIX-start-RATE.json (DevTools opens them).
// (scripts/web-measure builds nothing; it runs this over build/web.)
import { writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { PHONE, launchBrowser, tap, until as untilWithin } from './page_driver.mjs';
import { serve } from '../../web/serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const source = resolve(here, '../..');
const ENEMIES = 60;
// A slowed phone takes long over each step.
const until = (page, what, check) => untilWithin(page, what, check, 120000);

const options = {
  loads: 5, rates: [1, 4, 6, 8], frames: 180, profile: false, profileStart: false, site: join(source, 'build/web'),
};
const args = process.argv.slice(2);
for (let i = 0; i < args.length; ++i) {
  const a = args[i];
  if (a === '--loads') options.loads = Number(args[++i]);
  else if (a === '--rates') options.rates = args[++i].split(',').map(Number);
  else if (a === '--frames') options.frames = Number(args[++i]);
  else if (a === '--profile') options.profile = true;
  else if (a === '--profile-start') options.profileStart = true;
  else if (a === '-h' || a === '--help') {
    console.log('usage: node tests/web/measure.mjs [--loads N] [--rates 1,4,6,8] [--frames N] [--profile] ' +
                '[--profile-start] [SITE]');
    process.exit(0);
  } else options.site = resolve(a);
}
if (!(options.loads >= 1) || !(options.frames >= 20) || options.rates.some((r) => !(r >= 1))) {
  console.error('measure: --loads needs a count >= 1, --frames >= 20, --rates numbers >= 1');
  process.exit(2);
}

const sorted = (xs) => [...xs].sort((a, b) => a - b);
const at = (xs, q) => sorted(xs)[Math.min(xs.length - 1, Math.floor(q * xs.length))];
const mean = (xs) => xs.reduce((a, b) => a + b, 0) / xs.length;
const ms = (x) => x.toFixed(1).padStart(6);

// The functions the main thread spent the most samples in (self time), by share.
function printProfile(what, rate, profile) {
  if (process.env.MS_PROFILE_SAVE) writeFileSync(`${process.env.MS_PROFILE_SAVE}-${what}-${rate}.json`, JSON.stringify(profile));
  const self = new Map();
  let total = 0;
  for (const n of profile.nodes) {
    const f = n.callFrame;
    const key = `${f.functionName || '(anonymous)'} ${f.url.split('/').pop()}`.trim();
    self.set(key, (self.get(key) || 0) + n.hitCount);
    total += n.hitCount;
  }
  console.log(`profile of the ${what} at ${rate} x: ${total} samples`);
  for (const [key, hits] of [...self.entries()].sort((a, b) => b[1] - a[1]).slice(0, 30))
    console.log(`  ${(100 * hits / Math.max(1, total)).toFixed(1).padStart(5)} %  ${key}`);
}

async function startProfile(cdp) {
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', { interval: 100 });
  await cdp.send('Profiler.start');
}

// One load at one rate: the first frame, then the full stage's frames.
async function load(browser, url, rate) {
  const context = await browser.newContext(PHONE);
  try {
    const page = await context.newPage();
    // The WebGL draw calls the page makes, counted: what each frame costs the browser beside
    // the game's own frame grows with them.
    await page.addInitScript(() => {
      window.msDrawCalls = 0;
      for (const proto of [WebGLRenderingContext.prototype, window.WebGL2RenderingContext?.prototype]) {
        if (!proto) continue;
        for (const name of ['drawArrays', 'drawElements']) {
          const call = proto[name];
          proto[name] = function () {
            window.msDrawCalls += 1;
            return call.apply(this, arguments);
          };
        }
      }
    });
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    if (options.profileStart) await startProfile(cdp);
    await page.goto(url);
    await page.waitForFunction(() => window.msFirstFrameAt !== undefined, null, { timeout: 120000 });
    if (options.profileStart) printProfile('start', rate, (await cdp.send('Profiler.stop')).profile);
    const first = await page.evaluate(() => window.msFirstFrameAt);
    // Where the first frame's time went: the files' arrival, the runtime ready (the code compiled
    // and the data unpacked), the game set up (the scene built), the first frame drawn.
    const phases = await page.evaluate(() => {
      const file = (suffix) => performance.getEntriesByType('resource').find((e) => e.name.endsWith(suffix));
      return {
        js: file('index.js')?.responseEnd ?? NaN,
        wasm: file('index.wasm')?.responseEnd ?? NaN,
        data: file('index.data')?.responseEnd ?? NaN,
        // Every mark the page and the game set, by name ("ms-runtime", "ms-game", ...).
        ...Object.fromEntries(performance.getEntriesByType('mark').filter((m) => m.name.startsWith('ms-'))
          .map((m) => [m.name.slice(3), m.startTime])),
      };
    });

    await until(page, 'the lobby', (x) => x.ui.lobby && x.ui.playButton);
    await tap(page, 'Canvas/PlayButton');
    let s = await until(page, 'the count-down', (x) => x.ui.countdown);
    if (s.guide.step !== null) {
      await tap(page, 'Canvas/GuidePanel/Skip');
      await until(page, 'the guide skipped', (x) => x.guide.step === null && x.timeScale === 1);
    }
    const pieces = await page.evaluate(() => Module._ms_fill_board());
    await tap(page, 'Canvas/CountPanel/SkipButton');
    await tap(page, 'Canvas/PlayInfoPanel/PlaySpeedButton');
    await until(page, 'the stage', (x) => !x.ui.countdown && x.enemies.length > 0);
    for (let i = 0; i < ENEMIES / 2; ++i) {
      await page.evaluate(() => Module._ms_spawn_enemies(2));
      await page.waitForTimeout(50);
    }
    if (options.profile) await startProfile(cdp);
    const run = await page.evaluate(({ frames, enemies }) => new Promise((done) => {
      const cost = () => [0, 1, 2].map((i) => Module._ms_frame_cost(i));
      const before = cost();
      const callsBefore = window.msDrawCalls;
      const times = [];
      const walking = [];
      let last = performance.now();
      const step = (now) => {
        times.push(now - last);
        last = now;
        // The pool stays full: the pieces kill, a few more come in at the spawn point.
        const n = Module._ms_spawn_enemies(0);
        walking.push(n);
        if (n < enemies) Module._ms_spawn_enemies(Math.min(3, enemies - n));
        if (times.length < frames) {
          requestAnimationFrame(step);
          return;
        }
        const after = cost();
        const played = Math.max(1, after[0] - before[0]);
        const calls = (window.msDrawCalls - callsBefore) / played;
        done({ times, walking, calls, rules: (after[1] - before[1]) / played, drawing: (after[2] - before[2]) / played });
      };
      requestAnimationFrame(step);
    }), { frames: options.frames, enemies: ENEMIES });
    if (options.profile) printProfile('stage', rate, (await cdp.send('Profiler.stop')).profile);
    return { first, phases, pieces, ...run };
  } finally {
    await context.close();
  }
}

const server = await serve(options.site, '127.0.0.1', 0);
const url = `http://127.0.0.1:${server.address().port}/`;
// What the server sends, as sent (compressed where the browser asked for it).
const sent = { bytes: 0, answers: 0 };
server.on('request', (req, res) => {
  const writeHead = res.writeHead;
  res.writeHead = function (status, headers) {
    sent.bytes += Number((headers && headers['Content-Length']) || 0);
    sent.answers += 1;
    return writeHead.apply(this, arguments);
  };
});

// A first visit from a fresh profile, at full speed: the page, its files and the service
// worker's copy of them, until that copy is ready.
async function firstVisit(browser) {
  const context = await browser.newContext(PHONE);
  try {
    const page = await context.newPage();
    sent.bytes = 0;
    sent.answers = 0;
    await page.goto(url);
    await page.waitForFunction(() => window.msFirstFrameAt !== undefined, null, { timeout: 120000 });
    await page.evaluate(() => navigator.serviceWorker.ready);
    return { ...sent };
  } finally {
    await context.close();
  }
}
const browser = await launchBrowser();
try {
  const visit = await firstVisit(browser);
  console.log(`first visit: ${visit.bytes} bytes sent in ${visit.answers} answers (service worker's copy included)`);
  console.log(`${options.site}: ${options.loads} loads at each CPU slow-down, ${options.frames} frames each`);
  console.log('slow-down  first frame (median)  frame mean  median   95th  (95th by load)            ' +
              'wasm rules  drawing  enemies  pieces  draw calls');
  const phases = [];
  for (const rate of options.rates) {
    const loads = [];
    for (let i = 0; i < options.loads; ++i) loads.push(await load(browser, url, rate));
    // The first frame after the page's first animation frame is the one the measurement began on.
    const frames = loads.flatMap((l) => l.times.slice(1));
    const p95s = loads.map((l) => at(l.times.slice(1), 0.95).toFixed(1)).join(' ');
    console.log(`${String(rate).padStart(4)} x     ${ms(at(loads.map((l) => l.first), 0.5))} ms            ` +
                `${ms(mean(frames))} ${ms(at(frames, 0.5))} ${ms(at(frames, 0.95))}  (${p95s})`.padEnd(58) +
                `${ms(mean(loads.map((l) => l.rules)))} ms ${ms(mean(loads.map((l) => l.drawing)))} ms` +
                `  ${Math.round(mean(loads.flatMap((l) => l.walking))).toString().padStart(5)}` +
                `  ${Math.min(...loads.map((l) => l.pieces)).toString().padStart(5)}` +
                `  ${Math.round(mean(loads.map((l) => l.calls))).toString().padStart(6)}`);
    phases.push([rate, loads]);
  }
  // Medians of the loads, in ms after navigation.
  console.log('slow-down  start-up (median, ms after navigation)');
  for (const [rate, loads] of phases) {
    const names = Object.keys(loads[0].phases);
    const median = (key) => at(loads.map((l) => l.phases[key] ?? NaN), 0.5).toFixed(0);
    console.log(`${String(rate).padStart(4)} x      ` + names.map((n) => `${n} ${median(n)}`).join('  ') +
                `  first frame ${at(loads.map((l) => l.first), 0.5).toFixed(0)}`);
  }
} finally {
  await browser.close();
  server.close();
}
