#!/usr/bin/env python3
"""Checks the layout of screens taken by windowed_layout.sh.

Usage: layout_check.py [--sprites DIR] WORK_DIR NAME... -- DUMPS.jsonl [NAME... -- DUMPS.jsonl ...]
Each NAME is a screen, in the order of the dump lines of the JSONL file after it; WORK_DIR holds
NAME.backdrop.png for each (the window's picture without its texts). DIR is the built Resources
folder with the enemies' sprites.

For every screen, over every shown widget of `ui.rects` (the scene's and the advertising
overlay's), whatever widgets it has:
  - every widget that draws or takes presses lies on the reference screen;
  - no text overflows its box (measured in the window's font, wrapped at the box's width);
  - sizes a 360 x 640 phone can read (a reference pixel is a third of a CSS pixel there): every
    text is at least 36 pixels high in font size (12 CSS px) and every control takes presses over
    at least 132 x 132 pixels (44 CSS px); every enemy in play is drawn at least 72 pixels
    across (24 CSS px: the larger of its sprite's inked width and height, as drawn), however far
    it has shrunk;
  - no two widgets overlap unless one holds the other (an ancestor in the scene) or a cover lies
    between them; a cover is a widget that fills the whole screen, dimming what is drawn before
    it; covers themselves overlap everything;
  - no widget that takes presses lies over a shown tile of the board, unless it is drawn over a
    cover (a modal over the dimmed board): the board stays the player's to touch;
  - the first-run guide's marks are drawn around what they point at, so they overlap it, and its
    coach panel lies over the board's middle rows while it holds the game: neither counts above;
  - every text not under a cover has a contrast of 4.5:1 against what is drawn behind it
    (3:1 for large text, 72 reference pixels and more: 24 CSS pixels on a 360-pixel-wide phone),
    over at least 95 % of its inked box, read from the backdrop, and stands on an even ground
    (its brightest and darkest 5 % at most 1.6:1 apart): a label is never drawn over an icon.
Only the standard library.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from windowed_check import read_png  # noqa: E402

W, H = 1080, 1920
PPU = H / 24.0
TILE = 1.8 * PPU  # a tile's collider, in reference pixels
LARGE = 72
SHARE = 0.95
MIN_CONTROL = 132
MIN_TEXT = 36
MIN_ENEMY = 72
EVEN = 1.6  # the brightest and darkest of a text's ground, at most this far apart
GUIDE_MARKS = ("/Canvas/GuideFrom", "/Canvas/GuideTo")
GUIDE_PANEL = "/Canvas/GuidePanel/"

failures = []


def fail(screen, what):
    failures.append("%s: %s" % (screen, what))
    print("FAILED %s: %s" % (screen, what))


def luminance(rgb):
    def channel(c):
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    hi, lo = max(la, lb), min(la, lb)
    return (hi + 0.05) / (lo + 0.05)


def box(w):
    return (w["x"] - w["width"] / 2, w["y"] - w["height"] / 2, w["x"] + w["width"] / 2, w["y"] + w["height"] / 2)


def overlap(a, b):
    ax0, ay0, ax1, ay1 = a
    bx0, by0, bx1, by1 = b
    return max(0.0, min(ax1, bx1) - max(ax0, bx0)) * max(0.0, min(ay1, by1) - max(ay0, by0))


def draws(w):
    image = w.get("image")
    text = w.get("text")
    return bool((image and image["alpha"] > 0) or (text and text["text"]))


def is_cover(w):
    x0, y0, x1, y1 = box(w)
    image = w.get("image")
    return bool(image and image["alpha"] > 0 and x0 <= 0.5 and y0 <= 0.5 and x1 >= W - 0.5 and y1 >= H - 0.5)


def ancestors(rects, i):
    out = set()
    p = rects[i]["parent"]
    while p >= 0:
        out.add(p)
        p = rects[p]["parent"]
    return out


def sprite_pixels(sprites, sprite, pages={}):
    """The sprite's RGBA rows and size, cut from its atlas page (Atlas/Sprites.json under the built
    resources), or read from a loose PNG of that name where one was built."""
    loose = os.path.join(sprites, sprite + ".png")
    if os.path.exists(loose):
        png = read_png(loose)
        assert png.bpp == 4, "%s: no alpha" % sprite
        return png.rows, 0, 0, png.width, png.height
    if "index" not in pages:
        with open(os.path.join(sprites, "Atlas", "Sprites.json")) as f:
            pages["index"] = json.load(f)
    at = pages["index"]["sprites"][sprite]
    page = pages["index"]["pages"][at["page"]]
    if page not in pages:
        pages[page] = read_png(os.path.join(sprites, page + ".png"))
        assert pages[page].bpp == 4, "%s: no alpha" % page
    return pages[page].rows, at["x"], at["y"], at["w"], at["h"]


def ink_share(sprites, sprite, cache={}):
    """The larger of the inked (opaque) width and height of a sprite, as a share of its width."""
    if sprite not in cache:
        rows, x0, y0, w, h = sprite_pixels(sprites, sprite)
        xs, ys = [], []
        for y in range(h):
            row = rows[y0 + y]
            for x in range(w):
                if row[(x0 + x) * 4 + 3] > 128:
                    xs.append(x)
                    ys.append(y)
        cache[sprite] = max(max(xs) - min(xs) + 1, max(ys) - min(ys) + 1) / w if xs else 0.0
    return cache[sprite]


def check_enemies(name, dump, sprites):
    for i, e in enumerate(dump.get("enemies", [])):
        if not e["live"]:
            continue
        if "drawn" not in e:
            fail(name, "enemy %d: its drawing was not measured (run in the window)" % i)
            continue
        across = e["drawn"] * PPU * ink_share(sprites, e["sprite"])
        if across < MIN_ENEMY:
            fail(name, "enemy %d (%s at scale %g) is drawn %d across, smaller than a phone shows" % (
                i, e["sprite"], e["scale"], across))


def check_screen(name, dump, backdrop):
    rects = dump["ui"]["rects"]
    shown = [i for i, w in enumerate(rects) if draws(w) or w["control"]]
    covers = [i for i in shown if is_cover(rects[i])]
    layer = {i: sum(1 for c in covers if c < i) for i in shown}
    under_cover = {i: any(c > i for c in covers) for i in shown}
    up = {i: ancestors(rects, i) for i in shown}
    print("%-10s %d widgets, %d covers" % (name, len(shown), len(covers)))

    for i in shown:
        w = rects[i]
        x0, y0, x1, y1 = box(w)
        if x0 < -0.5 or y0 < -0.5 or x1 > W + 0.5 or y1 > H + 0.5:
            fail(name, "%s lies outside the screen (%g..%g, %g..%g)" % (w["path"], x0, x1, y0, y1))
        if w["control"] and (w["width"] < MIN_CONTROL or w["height"] < MIN_CONTROL):
            fail(name, "%s is %g x %g, smaller than a finger" % (w["path"], w["width"], w["height"]))
        t = w.get("text")
        if t and t["text"] and t["fontSize"] < MIN_TEXT:
            fail(name, "%s: \"%s\" is %d high, smaller than a phone can read" % (w["path"], t["text"], t["fontSize"]))
        if t and t["text"]:
            if "inkWidth" not in t:
                fail(name, "%s: the text was not measured (run in the window)" % w["path"])
            elif t["inkWidth"] > w["width"] + 1 or t["inkHeight"] > w["height"] + 1:
                fail(name, "%s: \"%s\" (%d x %d) overflows its box (%g x %g)" % (
                    w["path"], t["text"], t["inkWidth"], t["inkHeight"], w["width"], w["height"]))

    for a_at, a in enumerate(shown):
        if a in covers:
            continue
        for b in shown[a_at + 1:]:
            if b in covers or layer[a] != layer[b] or a in up[b] or b in up[a]:
                continue
            if rects[a]["path"] in GUIDE_MARKS or rects[b]["path"] in GUIDE_MARKS:
                continue
            area = overlap(box(rects[a]), box(rects[b]))
            if area > 1.0:
                fail(name, "%s and %s overlap (%d px²)" % (rects[a]["path"], rects[b]["path"], area))

    tiles = [(W / 2 + t["x"] * PPU, H / 2 + t["y"] * PPU) for t in dump["tiles"] if t["shown"]]
    for i in shown:
        w = rects[i]
        if i in covers or layer[i] > 0 or not w["hit"] or w["path"].startswith(GUIDE_PANEL):
            continue
        for tx, ty in tiles:
            if overlap(box(w), (tx - TILE / 2, ty - TILE / 2, tx + TILE / 2, ty + TILE / 2)) > 1.0:
                fail(name, "%s takes presses over the board's tile at (%d, %d)" % (w["path"], tx, ty))
                break

    for i in shown:
        w = rects[i]
        t = w.get("text")
        if not t or not t["text"] or under_cover[i] or "inkWidth" not in t:
            continue
        # The inked box, centred in the widget's box as the window draws it, clipped to the screen.
        iw, ih = min(t["inkWidth"], w["width"]), min(t["inkHeight"], w["height"])
        sx0, sx1 = max(0, w["x"] - iw / 2), min(W, w["x"] + iw / 2)
        sy0, sy1 = max(0, w["y"] - ih / 2), min(H, w["y"] + ih / 2)
        px0, py0 = backdrop.at_screen(sx0, sy1)
        px1, py1 = backdrop.at_screen(sx1, sy0)
        pixels = [backdrop.pixel(x, y) for y in range(int(py0), max(int(py0) + 1, int(py1)))
                  for x in range(int(px0), max(int(px0) + 1, int(px1)))
                  if 0 <= x < backdrop.width and 0 <= y < backdrop.height]
        if not pixels:
            continue
        need = 3.0 if t["fontSize"] >= LARGE else 4.5
        ink = t["color"]
        ratios = sorted(contrast(ink, [c / 255.0 for c in p]) for p in pixels)
        worst = ratios[int((1.0 - SHARE) * (len(ratios) - 1))]
        if worst < need:
            fail(name, "%s: \"%s\" has a contrast of %.2f:1 against what is behind it (needs %.1f:1)" % (
                w["path"], t["text"], worst, need))
        # A label stands on an even ground, not on an icon's shapes.
        grounds = sorted(luminance([c / 255.0 for c in p]) for p in pixels)
        lo = grounds[int((1.0 - SHARE) * (len(grounds) - 1))]
        hi = grounds[int(SHARE * (len(grounds) - 1))]
        if (hi + 0.05) / (lo + 0.05) > EVEN:
            fail(name, "%s: \"%s\" is drawn over shapes (its ground spans %.2f:1 in brightness)" % (
                w["path"], t["text"], (hi + 0.05) / (lo + 0.05)))


def main():
    sprites = None
    if sys.argv[1] == "--sprites":
        sprites = sys.argv[2]
        del sys.argv[1:3]
    work, args = sys.argv[1], sys.argv[2:]
    screens = []
    names = []
    for a in args:
        if a == "--":
            continue
        if a.endswith(".jsonl"):
            with open(os.path.join(work, a)) as f:
                dumps = [json.loads(l) for l in f if l.strip()]
            if len(dumps) != len(names):
                sys.exit("%s: %d dumps for %d screens" % (a, len(dumps), len(names)))
            screens += list(zip(names, dumps))
            names = []
        else:
            names.append(a)
    expect = {
        "lobby": lambda d: d["ui"]["lobby"] and d["ui"]["playButton"],
        "shop": lambda d: d["ui"]["countdown"] and d["shop"]["open"],
        "countdown": lambda d: d["ui"]["countdown"] and not d["shop"]["open"],
        "stage": lambda d: d["run"]["playing"] and not d["run"]["paused"],
        "paused": lambda d: d["run"]["paused"],
        "offer": lambda d: d["ui"]["adOffer"],
        "video": lambda d: any(w["path"] == "/AdOverlay/Video" for w in d["ui"]["rects"]),
        "cleared": lambda d: any(w["path"].endswith("/StageBanner") for w in d["ui"]["rects"]),
        "victory": lambda d: d["ui"]["result"] and d["ui"]["resultText"] == "Winner!!!",
        "defeat": lambda d: d["ui"]["result"] and d["ui"]["resultText"] == "Better Next Time",
        "newrun": lambda d: d["continue"]["confirm"] and d["ui"]["playButton"],
        "settings": lambda d: d["settings"]["open"] and not d["settings"]["confirm"],
        "confirm": lambda d: d["settings"]["confirm"],
        "tickets": lambda d: d["upgrade"]["tickets"][0]["shown"],
        "held": lambda d: d["held"] is not None and d["ui"]["sellArea"],
        "synergy": lambda d: d["synergy"]["Red"],
        "errors": lambda d: any(w["path"] == "/Canvas/DataErrorText" for w in d["ui"]["rects"]),
        "hurt": lambda d: any(e["live"] and e["scale"] < 0.5 for e in d["enemies"]),
    }
    for name, dump in screens:
        if name in expect and not expect[name](dump):
            fail(name, "the driver did not reach this screen")
            continue
        check_screen(name, dump, read_png(os.path.join(work, name + ".backdrop.png")))
        if sprites:
            check_enemies(name, dump, sprites)
    if failures:
        print("%d layout check(s) failed" % len(failures))
        return 1
    print("the layout holds on %d screens" % len(screens))
    return 0


if __name__ == "__main__":
    sys.exit(main())
