// The sizes a 360 x 640 phone can read, checked on one state of the game (its `ui.rects` and
// `enemies`): every text at least 36 reference pixels high in font size (12 CSS px) and inside its
// box as the page's font draws it at the player's text size, every control pressable over at least
// 132 x 132 (44 CSS px), every enemy drawn at least 72 across (24 CSS px: the larger of its
// sprite's inked width and height, as drawn). The same minimums as tests/scenarios/layout_check.py
// asks of the window.
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { inflateSync } from 'node:zlib';

export const MIN_TEXT = 36;
export const MIN_CONTROL = 132;
export const MIN_ENEMY = 72;
const PIXELS_PER_UNIT = 1920 / 24;

// The rows of an RGBA PNG (8 bits a channel, not interlaced, as librsvg writes the atlas pages),
// unfiltered: { width, height, rows } with `rows` width * 4 bytes a row.
function decodePng(bytes) {
  const width = bytes.readUInt32BE(16);
  const height = bytes.readUInt32BE(20);
  if (bytes[24] !== 8 || bytes[25] !== 6 || bytes[28] !== 0) throw new Error('not an 8-bit RGBA PNG');
  const parts = [];
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    if (type === 'IDAT') parts.push(bytes.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(parts));
  const stride = width * 4;
  const rows = Buffer.alloc(stride * height);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = rows.subarray(y * stride, (y + 1) * stride);
    raw.copy(line, 0, y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= 4 ? line[i - 4] : 0;
      const b = prev[i];
      const c = i >= 4 ? prev[i - 4] : 0;
      let add = 0;
      if (filter === 1) add = a;
      else if (filter === 2) add = b;
      else if (filter === 3) add = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + add) & 255;
    }
    prev = line;
  }
  return { width, height, rows };
}

// The opaque bounds inside the rectangle (x, y, w, h) of a decoded picture, as the larger of
// their width and height over the rectangle's width.
function inkShareOf(png, x, y, w, h) {
  let x0 = w, x1 = -1, y0 = h, y1 = -1;
  for (let j = 0; j < h; ++j) {
    for (let i = 0; i < w; ++i) {
      if (png.rows[((y + j) * png.width + x + i) * 4 + 3] > 128) {
        x0 = Math.min(x0, i); x1 = Math.max(x1, i);
        y0 = Math.min(y0, j); y1 = Math.max(y1, j);
      }
    }
  }
  return x1 < 0 ? 0 : Math.max(x1 - x0 + 1, y1 - y0 + 1) / w;
}

// Reads the enemies' sprites from `resources` (the build's generated Resources folder) once each:
// a loose PNG of the sprite's name where one was built, else its rectangle on its atlas page.
export function inkShares(resources) {
  const known = new Map();
  const pages = new Map();
  let index = null;
  return (sprite) => {
    if (known.has(sprite)) return known.get(sprite);
    const loose = join(resources, `${sprite}.png`);
    let share;
    if (existsSync(loose)) {
      const png = decodePng(readFileSync(loose));
      share = inkShareOf(png, 0, 0, png.width, png.height);
    } else {
      index ??= JSON.parse(readFileSync(join(resources, 'Atlas', 'Sprites.json'), 'utf8'));
      const at = index.sprites[sprite];
      if (!at) throw new Error(`${sprite}: not on any atlas page`);
      const page = index.pages[at.page];
      if (!pages.has(page)) pages.set(page, decodePng(readFileSync(join(resources, `${page}.png`))));
      share = inkShareOf(pages.get(page), at.x, at.y, at.w, at.h);
    }
    known.set(sprite, share);
    return share;
  };
}

// What on the screen `name` falls short of the minimums, one line each.
export function shortfalls(name, state, inkShare) {
  const out = [];
  if (!state.ui || !Array.isArray(state.ui.rects)) return [`${name}: the state has no ui.rects to measure`];
  for (const w of state.ui.rects) {
    const t = w.text;
    if (t && t.text && t.fontSize < MIN_TEXT) out.push(`${name}: ${w.path}: "${t.text}" is ${t.fontSize} high`);
    if (t && t.text && t.inkWidth !== undefined && (t.inkWidth > w.width + 1 || t.inkHeight > w.height + 1))
      out.push(`${name}: ${w.path}: "${t.text}" (${t.inkWidth} x ${t.inkHeight}) overflows its box (${w.width} x ${w.height})`);
    if (w.control && (w.width < MIN_CONTROL || w.height < MIN_CONTROL))
      out.push(`${name}: ${w.path} is ${w.width} x ${w.height}, smaller than a finger`);
  }
  (state.enemies || []).forEach((e, i) => {
    if (!e.live) return;
    if (e.drawn === undefined) {
      out.push(`${name}: enemy ${i}: its drawing was not measured`);
      return;
    }
    const across = e.drawn * PIXELS_PER_UNIT * inkShare(e.sprite);
    if (across < MIN_ENEMY) out.push(`${name}: enemy ${i} (${e.sprite}, scale ${e.scale}) is ${Math.round(across)} across`);
  });
  return out;
}
