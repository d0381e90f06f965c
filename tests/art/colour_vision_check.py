#!/usr/bin/env python3
"""Checks that the six colour sets stay apart for players with a colour vision deficiency, in both
palettes, on the sprites the game draws (the atlas the build rasterized).

    colour_vision_check.py ATLAS_DIR RESOURCES_DIR [--picture OUT.png]

For every suit and level (and for the sets' icons), the six colours' sprites are taken from the
atlas; the colour-blind palette is made from them the way the drawing makes it (the set's matrix
inside the sprite's circle, Resources/ColourBlindPalette.json). Each sprite's emblem colour is the
mean, in linear RGB, of the pixels that all six show as their suit's fill (not the outline, the
face, the marks or the gleams). Under normal vision and the full-severity protanopia,
deuteranopia and tritanopia of Machado, Oliveira and Fernandes (2009), the CIEDE2000 difference
of every pair of the six emblem colours must be at least MIN_STANDARD (the standard palette) or
MIN_COLOUR_BLIND (the colour-blind one). The marks must differ too: the white pixels of any two
sets' marks share at most MAX_MARK_OVERLAP of their union. --picture writes the six sets as
drawn beside the same under deuteranopia, both palettes."""
import json
import os
import sys
import itertools

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import colour_vision as cv  # noqa: E402
import png_file  # noqa: E402

MIN_STANDARD = 12.0
MIN_COLOUR_BLIND = 15.0
MAX_MARK_OVERLAP = 0.7
COLOURS = ["Red", "Yellow", "Blue", "Purple", "Green", "Grey"]
SHAPES = ["Spade", "Diamond", "Heart", "Clover"]


class Atlas:
    def __init__(self, folder):
        with open(os.path.join(folder, "Sprites.json")) as f:
            index = json.load(f)
        self.sprites = index["sprites"]
        self.pages = {}
        self.folder = folder

    def sprite(self, name):
        """(w, h, RGBA bytes) of the sprite at sprite pixels; the atlas must hold it at 1:1."""
        e = self.sprites.get(name)
        if e is None:
            sys.exit("atlas: no sprite %s" % name)
        if e["w"] != round(e["width"]) or e["h"] != round(e["height"]):
            sys.exit("atlas: %s is not rasterized at its own size" % name)
        page = e["page"]
        if page not in self.pages:
            self.pages[page] = png_file.read_rgba(os.path.join(self.folder, "Page%d.png" % page))
        pw, _, pixels = self.pages[page]
        out = bytearray()
        for y in range(e["y"], e["y"] + e["h"]):
            out += pixels[(y * pw + e["x"]) * 4:(y * pw + e["x"] + e["w"]) * 4]
        return e["w"], e["h"], out


def recolour(w, h, rgba, matrix, cx, cy, radius):
    """The drawing's recolouring (engine SpritePalette::Apply at one page pixel a sprite pixel)."""
    out = bytearray(rgba)
    for y in range(h):
        for x in range(w):
            i = (y * w + x) * 4
            if out[i + 3] == 0:
                continue
            d = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5
            inside = min(1.0, max(0.0, radius - d + 0.5))
            if inside <= 0:
                continue
            c = [out[i] / 255.0, out[i + 1] / 255.0, out[i + 2] / 255.0]
            for k in range(3):
                to = min(1.0, max(0.0, sum(matrix[k * 3 + j] * c[j] for j in range(3))))
                out[i + k] = int(round((c[k] + (to - c[k]) * inside) * 255.0 + 1e-9))
    return out


def light_neutral(p):
    return min(p) > 200 and max(p) - min(p) < 30


def dark_neutral(p):
    return max(p) < 50


def fill_and_marks(images, cx, cy, radius):
    """The pixels inside the circle that all six show as fill, and each image's own mark pixels."""
    w, h = images[0][0], images[0][1]
    fill, marks = [], [set() for _ in images]
    for y in range(h):
        for x in range(w):
            if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 > radius ** 2:
                continue
            i = (y * w + x) * 4
            px = [tuple(img[2][i:i + 3]) for img in images]
            if any(img[2][i + 3] < 250 for img in images):
                continue
            whites = [light_neutral(p) for p in px]
            if any(whites):
                # White in some only: their marks; in all: a gleam common to every set.
                if not all(whites):
                    for k, white in enumerate(whites):
                        if white:
                            marks[k].add(i)
                continue
            if any(dark_neutral(p) for p in px):
                continue
            if max(max(p[k] for p in px) - min(p[k] for p in px) for k in range(3)) < 24:
                continue  # the same in all six: the face or the outline
            fill.append(i)
    return fill, marks


def mean_linear(rgba, pixels):
    n = float(len(pixels))
    return tuple(sum(cv.to_linear(rgba[i + k] / 255.0) for i in pixels) / n for k in range(3))


def check_group(label, images, circle, failures, worst):
    fill, marks = fill_and_marks(images, *circle)
    if len(fill) < 150:
        failures.append("%s: only %d pixels of fill common to the six sets" % (label, len(fill)))
        return
    for a, b in itertools.combinations(range(6), 2):
        union = len(marks[a] | marks[b])
        overlap = len(marks[a] & marks[b]) / union if union else 1.0
        if union < 40 or overlap > MAX_MARK_OVERLAP:
            failures.append("%s: the marks of %s and %s do not differ (%d pixels, %.0f%% shared)"
                            % (label, COLOURS[a], COLOURS[b], union, 100 * overlap))
    return fill


def distances(label, images, fill, minimum, failures, worst):
    means = [mean_linear(img[2], fill) for img in images]
    for kind in cv.SIMULATIONS:
        labs = [cv.lab(cv.simulate(m, kind)) for m in means]
        for a, b in itertools.combinations(range(6), 2):
            d = cv.ciede2000(labs[a], labs[b])
            key = (label.split(" ")[0], kind)
            if d < worst.get(key, (99,))[0]:
                worst[key] = (d, "%s %s-%s" % (label, COLOURS[a], COLOURS[b]))
            if d < minimum:
                failures.append("%s, %s: %s and %s are %.1f apart (CIEDE2000), under %.0f"
                                % (label, kind, COLOURS[a], COLOURS[b], d, minimum))


def simulated(rgba, kind):
    out = bytearray(rgba)
    cache = {}
    for i in range(0, len(out), 4):
        key = bytes(out[i:i + 3])
        if key not in cache:
            lin = cv.simulate(tuple(cv.to_linear(v / 255.0) for v in key), kind)
            cache[key] = bytes(int(round(cv.to_srgb(v) * 255)) for v in lin)
        out[i:i + 3] = cache[key]
    return out


def write_picture(path, rows):
    """rows: lists of (w, h, rgba) sprites (standard, colour-blind); drawn on the felt, each row
    as drawn and beside it under deuteranopia."""
    cell, gap = 132, 24
    felt = (0x2f, 0x7a, 0x47)
    cols = 6
    width = 2 * cols * cell + 3 * gap
    height = len(rows) * cell + 2 * gap
    canvas = bytearray(felt * (width * height))
    canvas = bytearray()
    for _ in range(width * height):
        canvas += bytes(felt + (255,))
    for r, sprites in enumerate(rows):
        for side, kind in enumerate(("normal", "deuteranopia")):
            for c, (w, h, rgba) in enumerate(sprites):
                img = rgba if kind == "normal" else simulated(rgba, kind)
                ox = gap + side * (cols * cell + gap) + c * cell + (cell - w) // 2
                oy = gap // 2 + r * cell + (r // (len(rows) // 2)) * gap + (cell - h) // 2
                for y in range(h):
                    for x in range(w):
                        i = (y * w + x) * 4
                        a = img[i + 3] / 255.0
                        if a == 0:
                            continue
                        j = ((oy + y) * width + ox + x) * 4
                        for k in range(3):
                            canvas[j + k] = int(round(img[i + k] * a + canvas[j + k] * (1 - a)))
    png_file.write_rgba(path, width, height, canvas)


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    picture = sys.argv[sys.argv.index("--picture") + 1] if "--picture" in sys.argv else None
    if picture in args:
        args.remove(picture)
    if len(args) != 2:
        sys.exit(__doc__)
    atlas, resources = Atlas(args[0]), args[1]
    with open(os.path.join(resources, "PieceData.json")) as f:
        pieces = json.load(f)
    with open(os.path.join(resources, "ColourBlindPalette.json")) as f:
        palette = json.load(f)
    circles = {s[0]: (s[1], s[2], s[3], s[4]) for s in palette["sprites"]}
    kinds = {(p["Shape"], p["Color"], p["Level"]): p["PieceIdx"] for p in pieces}
    groups = []
    for shape in SHAPES:
        for level in (1, 2, 3):
            groups.append(("%s level %d" % (shape, level),
                           ["Piece/Level%d/%s" % (level, kinds[(shape, c, level)]) for c in COLOURS]))
    groups.append(("icons", ["UI/Set/" + c for c in COLOURS]))
    failures, worst, shown = [], {}, {}
    for label, names in groups:
        standard = [atlas.sprite(n) for n in names]
        blind = []
        for n, (w, h, rgba) in zip(names, standard):
            if n not in circles:
                failures.append("ColourBlindPalette.json: no circle for %s" % n)
                return report(failures, worst)
            setname, cx, cy, r = circles[n]
            blind.append((w, h, recolour(w, h, rgba, palette["matrices"][setname], cx, cy, r)))
        _, cx, cy, r = circles[names[0]]
        # The fill is measured inside the emblem: the icon's stone within its outline.
        circle = (cx, cy, r if label != "icons" else 48)
        fill = check_group(label, standard, circle, failures, worst)
        if not fill:
            continue
        distances("standard " + label, standard, fill, MIN_STANDARD, failures, worst)
        distances("colour-blind " + label, blind, fill, MIN_COLOUR_BLIND, failures, worst)
        shown[label] = (standard, blind)
    if picture:
        rows = [shown[k][0] for k in ("Spade level 1", "Heart level 2", "Diamond level 3", "icons")]
        rows += [shown[k][1] for k in ("Spade level 1", "Heart level 2", "Diamond level 3", "icons")]
        write_picture(picture, rows)
    return report(failures, worst)


def report(failures, worst):
    for (palette, kind), (d, where) in sorted(worst.items()):
        print("%-12s %-12s closest pair %5.1f (%s)" % (palette, kind, d, where))
    for f in failures:
        print("FAIL: " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
