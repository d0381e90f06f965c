#!/usr/bin/env python3
"""Checks the screenshots of windowed_screens.sh against the scene and the game's dumps.

Usage: windowed_check.py WORK_DIR SOURCE_DIR GENERATED_RESOURCES_DIR
WORK_DIR holds lobby.png, countdown.png, stage.png and dumps.jsonl (one dump per shot).
Only the standard library: PNG files are read with zlib.
"""
import json
import os
import struct
import sys
import zlib

ROAD_STONE = (141, 131, 117)  # the road's slabs under the path
BANNER = (236, 236, 228)
REF_W, REF_H = 1080, 1920
PIXELS_PER_UNIT = REF_H / 24.0  # the camera shows 24 world units on the reference height


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + " is not a PNG file")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise ValueError("%s: unsupported PNG (depth %d, colour %d)" % (path, depth, colour))
    bpp = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return Image(width, height, bpp, rows)


class Image:
    def __init__(self, width, height, bpp, rows):
        self.width, self.height, self.bpp, self.rows = width, height, bpp, rows
        # The picture is letterboxed at 9:16 into the window.
        self.scale = min(width / REF_W, height / REF_H)
        self.left = (width - REF_W * self.scale) / 2
        self.top = (height - REF_H * self.scale) / 2

    def pixel(self, x, y):
        x, y = int(x), int(y)
        row = self.rows[y]
        return tuple(row[x * self.bpp:x * self.bpp + 3])

    def at_screen(self, sx, sy):
        """The image pixel of a reference screen point (origin bottom-left)."""
        return self.left + sx * self.scale, self.top + (REF_H - sy) * self.scale

    def at_world(self, wx, wy):
        return self.at_screen(REF_W / 2 + wx * PIXELS_PER_UNIT, REF_H / 2 + wy * PIXELS_PER_UNIT)

    def region(self, rect, inset=0.1):
        """Pixels of a UI rect (centre x, y, width, height in reference pixels), inset a little."""
        x, y, w, h = rect
        x0, y0 = self.at_screen(x - w / 2 * (1 - inset), y + h / 2 * (1 - inset))
        x1, y1 = self.at_screen(x + w / 2 * (1 - inset), y - h / 2 * (1 - inset))
        return [self.pixel(px, py) for py in range(int(y0), int(y1)) for px in range(int(x0), int(x1))]


def near(a, b, tol=12):
    return all(abs(p - q) <= tol for p, q in zip(a, b))


def felt(p):
    """The table's green felt, which shows wherever nothing else is drawn: green over red and blue, and dark."""
    return p[1] > p[0] + 15 and p[1] > p[2] + 5 and max(p) < 120


def wood(p):
    """A tile's walnut frame or a bench slot's planks: red over green."""
    return p[0] > p[1] + 10 and p[0] > p[2] + 10


def bright(p):
    return min(p) > 200


failures = []


def check(ok, what):
    print(("ok     " if ok else "FAILED ") + what)
    if not ok:
        failures.append(what)


def widget_rects(scene):
    rects = {}

    def walk(o, path):
        p = path + "/" + o["name"]
        for c in o.get("components", []):
            if c["type"] == "UIRect":
                rects[p] = (c["x"], c["y"], c["width"], c["height"])
        for ch in o.get("children", []):
            walk(ch, p)

    for o in scene["objects"]:
        walk(o, "")
    return rects


def main():
    work, source, generated = sys.argv[1], sys.argv[2], sys.argv[3]
    with open(os.path.join(source, "Resources", "Scenes", "Main.json")) as f:
        rects = widget_rects(json.load(f))
    with open(os.path.join(source, "Resources", "EnemyData.json")) as f:
        sprite_of = {e["EnemyIdx"]: e["SpritePath"] for e in json.load(f)}
    with open(os.path.join(work, "dumps.jsonl")) as f:
        lobby_dump, count_dump, stage_dump = [json.loads(l) for l in f if l.strip()]
    lobby = read_png(os.path.join(work, "lobby.png"))
    count = read_png(os.path.join(work, "countdown.png"))
    stage = read_png(os.path.join(work, "stage.png"))

    check((lobby.width, lobby.height) == (540, 960), "the window is 540 x 960 by default")
    corner = lobby.pixel(*lobby.at_screen(5, 300))
    check(felt(corner), "empty world shows the table's felt (%s)" % (corner,))

    for shot, name in ((lobby, "lobby"), (count, "count-down"), (stage, "stage")):
        strip = shot.region((REF_W / 2, REF_H - 70, REF_W, 100), inset=0.0)
        share = sum(near(p, BANNER) for p in strip) / len(strip)
        check(share > 0.8, "the banner strip is drawn across the top in the %s (%.2f)" % (name, share))

    # The lobby's best-stage text: white letters on the dark panel.
    top_text = lobby.region(rects["/Canvas/TopPlayPanel/TopPlayText"])
    panel = sum(max(p) < 120 for p in top_text) / len(top_text)
    letters = sum(max(p) > 200 for p in top_text) / len(top_text)
    check(lobby_dump["ui"]["topStageText"].startswith("Top Stage : "), "the dump shows the lobby text")
    check(panel > 0.5 and 0.02 < letters < 0.5,
          "the lobby's text area shows text on its panel (panel %.2f, letters %.3f)" % (panel, letters))
    # The gold count's place: the lobby draws no white there (How to play has the life count's).
    life = rects["/Canvas/PlayInfoPanel/LifeValue"]
    gold = rects["/Canvas/PlayInfoPanel/GoldValue"]
    check(not any(bright(p) for p in lobby.region(gold)), "the hidden status panel is not drawn in the lobby")
    check(sum(bright(p) for p in stage.region(life)) > 10, "the status panel's lives are drawn during the stage")
    check(sum(max(p) > 200 for p in count.region(rects["/Canvas/CountPanel/CountText"])) > 10,
          "the count-down's number is drawn")
    check(count_dump["ui"]["countdown"] is True, "the dump shows the count-down")

    # Tiles: drawn where the scene puts them when shown (their wooden frame just inside the left
    # edge of their 1.8 units), the felt where they are hidden.
    for shot, dump, name in ((lobby, lobby_dump, "lobby"), (stage, stage_dump, "stage")):
        drawn = hidden_clear = 0
        shown = [t for t in dump["tiles"] if t["shown"]]
        hidden = [t for t in dump["tiles"] if not t["shown"]]
        for t in shown:
            drawn += wood(shot.pixel(*shot.at_world(t["x"] - 0.8, t["y"])))
        # Where a widget covers a hidden tile's place (the lobby's Play over the bench) it is not looked at.
        covered = [t for t in hidden if any(
            abs(REF_W / 2 + t["x"] * PIXELS_PER_UNIT - w["x"]) <= w["width"] / 2 and
            abs(REF_H / 2 + t["y"] * PIXELS_PER_UNIT - w["y"]) <= w["height"] / 2
            for w in dump["ui"]["rects"] if w.get("image"))]
        hidden = [t for t in hidden if t not in covered]
        for t in hidden:
            hidden_clear += felt(shot.pixel(*shot.at_world(t["x"] - 0.8, t["y"])))
        check(shown and drawn == len(shown), "%s: all %d shown tiles are drawn at their places" % (name, len(shown)))
        check(hidden_clear == len(hidden), "%s: none of the %d hidden tiles is drawn" % (name, len(hidden)))

    # Enemies: a sprite at the place the dump gives (over the road's stone, not its colour), when
    # the build's atlas has the sprite.
    enemies = stage_dump["enemies"]
    check(len(enemies) > 0, "enemies are walking in the stage (%d)" % len(enemies))
    index = os.path.join(generated, "Atlas", "Sprites.json")
    atlas = json.load(open(index))["sprites"] if os.path.exists(index) else {}
    for e in enemies:
        sprite = "Enemy/" + sprite_of.get(e["idx"], "?")
        x, y = stage.at_world(e["x"], e["y"])
        around = [stage.pixel(x + dx, y + dy) for dx in range(-3, 4) for dy in range(-3, 4)]
        drawn = sum(not felt(p) and not near(p, ROAD_STONE, 30) for p in around)
        if sprite in atlas:
            check(drawn > 0, "enemy %s is drawn at (%.2f, %.2f)" % (e["idx"], e["x"], e["y"]))
        else:
            print("skip   enemy %s: the build made no sprite %s" % (e["idx"], sprite))

    if failures:
        print("%d check(s) failed" % len(failures))
        return 1
    print("all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
