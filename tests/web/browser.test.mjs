// The browser build played in Debian's chromium as on a phone (360 x 640, touch): the lobby
// shows, Play starts the count-down, a run ends and stores the best stage, a reload keeps it,
// and with the server gone the service worker's copy still plays. Screenshots of each step
// land in build/web/screenshots/, and each step's screen keeps the sizes a phone can read
// (layout_minimums.mjs). Run by ./scripts/web --test (and so by ./scripts/test).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { PHONE, REFERENCE, launchBrowser, state, tap, until } from './page_driver.mjs';
import { serve } from '../../web/serve.mjs';
import { inkShares, shortfalls } from './layout_minimums.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const source = resolve(here, '../..');
const site = resolve(process.env.MS_WEB_SITE || join(source, 'build/web'));
const shots = join(site, 'screenshots');
// The enemies' sprites as the build generated them, for their inked size.
const resources = [join(site, 'generated/Resources'), join(source, 'build/web/generated/Resources'),
                   join(source, 'build/release/generated/Resources')]
  .find((d) => existsSync(join(d, 'Atlas', 'Sprites.json')) || existsSync(join(d, 'Enemy')));
const inkShare = resources ? inkShares(resources) : () => assert.fail('no generated sprites to measure');
// The shipped camera shows 24 world units on the reference height.
const PIXELS_PER_UNIT = REFERENCE.height / 24;

// The page point of a world point (the dump's units), through the letterboxed canvas.
async function atWorld(page, wx, wy) {
  const box = await page.locator('#canvas').boundingBox();
  const scale = Math.min(box.width / REFERENCE.width, box.height / REFERENCE.height);
  const rx = REFERENCE.width / 2 + wx * PIXELS_PER_UNIT;
  const ry = REFERENCE.height / 2 + wy * PIXELS_PER_UNIT;
  return {
    x: box.x + (box.width - REFERENCE.width * scale) / 2 + rx * scale,
    y: box.y + (box.height - REFERENCE.height * scale) / 2 + (REFERENCE.height - ry) * scale,
  };
}

// Saves a screenshot and checks it shows the game: many colours, mostly not black, no error panel;
// and that what it shows keeps the phone's minimums.
async function shot(page, name) {
  assert.deepEqual(shortfalls(name, await state(page), inkShare), [], `${name}: sizes a phone cannot read`);
  const file = join(shots, `${name}.png`);
  const png = await page.screenshot({ path: file });
  assert.equal(await page.locator('#failed').isVisible(), false, `${name}: the page shows its error`);
  const look = await page.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, img.width, img.height).data;
    const colours = new Set();
    let lit = 0;
    for (let i = 0; i < px.length; i += 4) {
      colours.add((px[i] << 16) | (px[i + 1] << 8) | px[i + 2]);
      if (px[i] + px[i + 1] + px[i + 2] > 48) lit++;
    }
    return { colours: colours.size, lit: lit / (px.length / 4) };
  }, png.toString('base64'));
  assert.ok(look.colours > 64, `${file}: only ${look.colours} colours, not the game`);
  assert.ok(look.lit > 0.25, `${file}: ${Math.round(look.lit * 100)}% lit, a blank page`);
}

async function firstFrame(page) {
  await page.waitForFunction(() => window.msFirstFrameAt !== undefined, null, { timeout: 30000 });
  return page.evaluate(() => window.msFirstFrameAt);
}

test('the game plays in a phone browser, keeps its best stage and plays offline', async () => {
  mkdirSync(shots, { recursive: true });
  let server = await serve(site, '127.0.0.1', 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launchBrowser();
  const errors = [];
  try {
    const context = await browser.newContext(PHONE);
    // The vibrations the game asks of the browser, counted in the page (headless chromium has no
    // vibrator of its own).
    await context.addInitScript(() => {
      window.msVibrations = [];
      navigator.vibrate = (pattern) => { window.msVibrations.push(pattern); return true; };
    });
    const page = await context.newPage();
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    page.on('pageerror', (e) => errors.push(String(e)));

    // The lobby.
    await page.goto(url);
    const firstAt = await firstFrame(page);
    console.log(`first frame drawn ${Math.round(firstAt)} ms after navigation`);
    let s = await until(page, 'the lobby', (x) => x.ui.lobby && x.ui.playButton);
    assert.equal(s.run.playing, false);
    assert.equal(s.settings.language, 'en', 'an English browser did not start in English');
    await shot(page, '1-lobby');

    // The manifest names its icons, and each of them loads.
    const manifest = await page.evaluate(async () => {
      const href = document.querySelector('link[rel=manifest]').href;
      const m = await (await fetch(href)).json();
      const icons = await Promise.all(m.icons.map(async (i) => {
        const r = await fetch(new URL(i.src, href));
        return { src: i.src, sizes: i.sizes, ok: r.ok, type: r.headers.get('content-type') };
      }));
      return { ...m, icons };
    });
    assert.equal(manifest.display, 'fullscreen');
    assert.equal(manifest.orientation, 'portrait');
    assert.deepEqual(manifest.icons.map((i) => i.sizes).sort(), ['192x192', '512x512']);
    for (const i of manifest.icons) assert.ok(i.ok && i.type === 'image/png', `${i.src} does not load as a PNG`);

    // A tap on Play starts the count-down, and the sound (a phone's browser holds it until the
    // first touch; headless chromium lets it run from the start, so only the after is checked).
    const audio = () => page.evaluate(() => (typeof AL !== 'undefined' && AL.currentCtx ? AL.currentCtx.audioCtx.state : 'none'));
    await tap(page, 'Canvas/PlayButton');
    s = await until(page, 'the count-down', (x) => x.ui.countdown);
    assert.equal(await audio(), 'running', 'the first touch did not start the sound');
    await shot(page, '2-countdown');

    // A first start meets the guide: its first step points at a ticket and holds the game's time;
    // "Skip guide" ends it, gives the time back and is remembered, so the steps below keep their
    // timing and later starts go without it.
    assert.equal(s.guide.step, 'buy', 'a first start shows no guide');
    assert.equal(s.timeScale, 0, 'the guide does not hold the time');
    await shot(page, '2-guide');
    await tap(page, 'Canvas/GuidePanel/Skip');
    s = await until(page, 'the guide skipped', (x) => x.guide.step === null && x.timeScale === 1);

    // A tap on the first shop ticket buys its piece onto the bench; a drag with the mouse takes it
    // onto the board's first tile.
    await tap(page, 'Canvas/ShopPanel/Ticket1');
    s = await until(page, 'the purchase', (x) => x.pieces.length === 1);
    const bench = s.tiles[s.pieces[0].tile];
    const board = s.tiles[0];
    assert.equal(bench.type, 'Wait', 'a bought piece arrives on the bench');
    const from = await atWorld(page, bench.x, bench.y);
    const to = await atWorld(page, board.x, board.y);
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(to.x, to.y, { steps: 8 });
    await page.waitForTimeout(100);
    await shot(page, '2-held');
    await page.mouse.up();
    s = await until(page, 'the drop on the board', (x) => x.tiles[0].piece === 0);
    assert.equal(s.pieces[0].tile, 0);
    await shot(page, '2-placed');

    // Skip the count-down and let the stage run until the lives are gone; the frames meanwhile
    // are timed in the page.
    await tap(page, 'Canvas/CountPanel/SkipButton');
    await tap(page, 'Canvas/PlayInfoPanel/PlaySpeedButton');
    await until(page, 'the stage', (x) => !x.ui.countdown && x.enemies.length > 0);
    // The whole enemy pool walking, a few more a frame so that they spread along the path.
    for (let i = 0; i < 30; ++i) {
      await page.evaluate(() => Module._ms_spawn_enemies(2));
      await page.waitForTimeout(50);
    }
    const frames = await page.evaluate(() => new Promise((done) => {
      const times = [];
      let last = performance.now();
      const step = (now) => {
        times.push(now - last);
        last = now;
        if (times.length < 180) requestAnimationFrame(step); else done(times);
      };
      requestAnimationFrame(step);
    }));
    s = await state(page);
    frames.sort((a, b) => a - b);
    const mean = frames.reduce((a, b) => a + b, 0) / frames.length;
    console.log(`frame times with ${s.enemies.length} enemies: mean ${mean.toFixed(1)} ms, ` +
                `median ${frames[90].toFixed(1)} ms, 95th ${frames[171].toFixed(1)} ms`);
    await shot(page, '3-stage');

    s = await until(page, 'the video offer', (x) => x.ui.adOffer, 120000);
    await tap(page, 'Canvas/AdChancePanel/DeclineButton');
    s = await until(page, 'the end of the run', (x) => x.store.HighestScore !== null && !x.ui.adOffer);
    const best = s.store.HighestScore;
    // Every life lost asked for a vibration.
    const vibrations = await page.evaluate(() => window.msVibrations.length);
    assert.ok(vibrations >= 10, `${vibrations} vibrations for the ten lives lost`);
    await shot(page, '4-result');

    // The service worker has taken the page over by now, and the best stage survives a reload.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    await firstFrame(page);
    assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'no service worker controls the page');
    s = await until(page, 'the lobby after a reload', (x) => x.ui.lobby);
    assert.equal(s.store.HighestScore, best, 'the best stage was not kept');
    assert.ok(JSON.stringify(s.ui).includes(`Top Stage : ${best}`), 'the lobby does not show the best stage');
    await shot(page, '5-reloaded');

    // The largest text size, from the settings: kept in the browser's storage and every screen
    // below still inside its boxes.
    await tap(page, 'Canvas/SettingsButton');
    await until(page, 'the settings', (x) => x.settings.open);
    await tap(page, 'Canvas/SettingsPanel/Box/TextSizeButton');
    await until(page, 'the text at 125 %', (x) => x.settings.text === 125);
    await tap(page, 'Canvas/SettingsPanel/Box/TextSizeButton');
    await until(page, 'the text at 150 %', (x) => x.settings.text === 150);
    await shot(page, '5-settings-150');
    // Korean and the colour-blind palette, from the same panel.
    await tap(page, 'Canvas/SettingsPanel/Box/LanguageButton');
    s = await until(page, 'the texts in Korean', (x) => x.settings.language === 'ko');
    assert.ok(JSON.stringify(s.ui).includes('설정'), 'the settings panel shows no Korean');
    await tap(page, 'Canvas/SettingsPanel/Box/PaletteButton');
    await until(page, 'the colour-blind palette', (x) => x.settings.palette === 'colour-blind');
    await shot(page, '5-settings-ko');
    await tap(page, 'Canvas/SettingsPanel/Box/Close');
    await until(page, 'the settings closed', (x) => !x.settings.open);

    // With the server gone the copy the service worker keeps still plays.
    await new Promise((done) => { server.close(done); server.closeAllConnections(); });
    server = null;
    await page.reload();
    await firstFrame(page);
    await until(page, 'the lobby offline', (x) => x.ui.lobby);
    await tap(page, 'Canvas/PlayButton');
    s = await until(page, 'the count-down offline', (x) => x.ui.countdown);
    assert.equal(s.guide.step, null, 'the skipped guide came back');
    assert.equal(s.settings.text, 150, 'the text size was not kept');
    assert.equal(s.settings.language, 'ko', 'the language was not kept');
    assert.equal(s.settings.palette, 'colour-blind', 'the palette was not kept');
    await shot(page, '6-offline');

    assert.deepEqual(errors, [], 'the browser console shows errors');
  } finally {
    await browser.close();
    if (server) server.close();
  }
});

test('the atlas the browser decodes draws the very pixels the game decodes itself', async () => {
  const server = await serve(site, '127.0.0.1', 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launchBrowser();
  try {
    // The lobby at rest, with the browser's decoding or (a browser without createImageBitmap)
    // with the game's own.
    const lobby = async (browserDecodes) => {
      const context = await browser.newContext(PHONE);
      try {
        const page = await context.newPage();
        if (!browserDecodes) await page.addInitScript(() => { window.createImageBitmap = undefined; });
        await page.goto(url);
        await firstFrame(page);
        await until(page, 'the lobby', (x) => x.ui.lobby && x.ui.playButton);
        await page.waitForTimeout(1000);
        const used = await page.evaluate(() => ({
          decoded: performance.getEntriesByName('ms-atlas-decoded').length,
          left: Object.keys(Module.msAtlasImages).length,
        }));
        return { used, png: await page.screenshot() };
      } finally {
        await context.close();
      }
    };
    const decoded = await lobby(true);
    assert.deepEqual(decoded.used, { decoded: 1, left: 0 }, 'the first frame did not draw the browser\'s image');
    const own = await lobby(false);
    assert.deepEqual(own.used, { decoded: 0, left: 0 });
    assert.ok(decoded.png.equals(own.png), 'the two lobbies differ');
  } finally {
    await browser.close();
    server.close();
  }
});

test('a saved run the browser kept damaged is set aside, and the game starts without it', async () => {
  // Reading it throws inside the game and is caught there: the page's code must catch exceptions.
  const server = await serve(site, '127.0.0.1', 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launchBrowser();
  try {
    const context = await browser.newContext(PHONE);
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    await page.goto(url);
    await firstFrame(page);
    await until(page, 'the lobby', (x) => x.ui.lobby);
    await page.evaluate(() => new Promise((done, fail) => {
      // A first start has written nothing yet.
      if (!FS.analyzePath('/persist/merge-suits').exists) FS.mkdir('/persist/merge-suits');
      FS.writeFile('/persist/merge-suits/prefs.run.json', '{"version": 1, "stage": ');
      FS.syncfs(false, (err) => (err ? fail(err) : done()));
    }));
    await page.reload();
    await firstFrame(page);
    const s = await until(page, 'the lobby with the damaged save', (x) => x.ui.lobby && x.ui.playButton);
    assert.equal(s.continue.shown, false, 'a damaged save is offered to continue');
    const files = await page.evaluate(() => FS.readdir('/persist/merge-suits'));
    assert.ok(files.includes('prefs.run.json.corrupt'), `not set aside: ${files.join(', ')}`);
    assert.ok(!files.includes('prefs.run.json'), 'the damaged save is still in place');
    assert.deepEqual(errors, []);
    await context.close();
  } finally {
    await browser.close();
    server.close();
  }
});
