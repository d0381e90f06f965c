// What the browser test and the measurement share to drive the page: Debian's chromium, the phone
// it plays, the scene's widgets and taps on them, and the game's state through its page hook.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const source = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const REFERENCE = { width: 1080, height: 1920 };
export const scene = JSON.parse(readFileSync(join(source, 'Resources/Scenes/Main.json'), 'utf8'));

// A 360 x 640 phone with touch, at two device pixels a CSS pixel.
export const PHONE = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

// A browser found on PATH (or named by CHROMIUM); playwright-core brings none of its own.
export function browserPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (install Debian\'s chromium or set CHROMIUM)');
}

// Headless chromium with WebGL on its software renderer, and nothing of its own on the network.
export function launchBrowser() {
  return chromium.launch({
    executablePath: browserPath(),
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
           '--disable-quic', '--enable-unsafe-swiftshader', '--use-angle=swiftshader'],
  });
}

// The reference-screen rectangle of a scene object, by its path ("Canvas/PlayButton").
export function widget(path) {
  let children = scene.objects || scene;
  let found = null;
  for (const name of path.split('/')) {
    found = children.find((o) => o.name === name);
    if (!found) throw new Error(`${path}: no ${name} in the scene`);
    children = found.children || [];
  }
  return found.components.find((c) => c.type === 'UIRect');
}

// A tap on a widget's centre, through the letterboxed canvas, as a finger does it.
export async function tap(page, path) {
  const r = widget(path);
  const box = await page.locator('#canvas').boundingBox();
  const scale = Math.min(box.width / REFERENCE.width, box.height / REFERENCE.height);
  const x = box.x + (box.width - REFERENCE.width * scale) / 2 + r.x * scale;
  const y = box.y + (box.height - REFERENCE.height * scale) / 2 + (REFERENCE.height - r.y) * scale;
  await page.touchscreen.tap(x, y);
}

export async function state(page) {
  return JSON.parse(await page.evaluate(() => Module.UTF8ToString(Module._ms_state())));
}

// The state once `check` holds of it; an error naming `what` and the screens after `timeout` ms.
export async function until(page, what, check, timeout = 30000) {
  const start = Date.now();
  for (;;) {
    const s = await state(page);
    if (check(s)) return s;
    if (Date.now() - start > timeout) throw new Error(`${what} did not happen within ${timeout} ms: ${JSON.stringify(s.ui)}`);
    await page.waitForTimeout(100);
  }
}
