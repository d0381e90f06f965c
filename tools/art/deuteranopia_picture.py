#!/usr/bin/env python3
"""Writes docs/colour-blind-deuteranopia.png: the board and the sets' column of a run with pieces of
all six colour sets, as the window draws them and beside that under a simulated deuteranopia
(Machado, Oliveira and Fernandes 2009, full severity, in linear RGB); the standard palette above,
the colour-blind one below.

    python3 tools/art/deuteranopia_picture.py BINARY [OUT.png]

BINARY is a built merge-suits; it plays the run in the window under SDL's offscreen driver."""
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tests", "art"))
import colour_vision as cv  # noqa: E402
import png_file  # noqa: E402

# Two pieces of each colour set, spade and heart, on the first twelve play tiles.
KINDS = ["P101", "P102", "P103", "P104", "P105", "P106", "P113", "P114", "P115", "P116", "P117", "P118"]
WINDOW = (720, 1280)
# The board and the sets' column, in window pixels: left, top, right, bottom.
CROP = (180, 412, 720, 1030)


def shoot(binary, work, palette):
    prefs = os.path.join(work, palette + ".json")
    run = {"version": 1, "stage": 1, "life": 10, "gold": 5, "playSpeed": 1, "paused": False, "timeScale": 1.0,
           "adChance": True, "shopButton": False,
           "pieces": [{"kind": k, "tile": i, "applyDamage": 10} for i, k in enumerate(KINDS)],
           "shop": [{"kind": "P101", "picked": False}] * 3}
    shot = os.path.join(work, palette + ".png")
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    data = ["--data", os.path.join(ROOT, "tests", "fixtures", "data", "resume")]
    window = ["--window", "%dx%d" % WINDOW]
    lobby = os.path.join(work, "lobby.txt")
    with open(lobby, "w") as f:
        f.write("settings open\nsettings palette %s\nsettings close\n" % palette)
    subprocess.run([binary, "--silent", "--prefs", prefs, "--script", lobby] + window, env=env, check=True,
                   stdout=subprocess.DEVNULL)
    with open(prefs[:-len(".json")] + ".run.json", "w") as f:
        json.dump(run, f)
    script = os.path.join(work, "shot.txt")
    with open(script, "w") as f:
        f.write("continue\nscreenshot \"%s\"\n" % shot)
    subprocess.run([binary, "--silent", "--prefs", prefs, "--script", script, "--seed", "3"] + data + window,
                   env=env, check=True, stdout=subprocess.DEVNULL)
    return png_file.read_rgba(shot)


def crop(image):
    w, _, rgba = image
    left, top, right, bottom = CROP
    out = bytearray()
    for y in range(top, bottom):
        out += rgba[(y * w + left) * 4:(y * w + right) * 4]
    return right - left, bottom - top, out


def deuteranopia(rgba):
    out = bytearray(rgba)
    cache = {}
    for i in range(0, len(out), 4):
        key = bytes(out[i:i + 3])
        if key not in cache:
            lin = cv.simulate(tuple(cv.to_linear(v / 255.0) for v in key), "deuteranopia")
            cache[key] = bytes(int(round(cv.to_srgb(v) * 255)) for v in lin)
        out[i:i + 3] = cache[key]
    return out


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "docs", "colour-blind-deuteranopia.png")
    gap = 16
    with tempfile.TemporaryDirectory() as work:
        rows = [crop(shoot(sys.argv[1], work, p)) for p in ("standard", "colour-blind")]
    w, h = rows[0][0], rows[0][1]
    width, height = 2 * w + 3 * gap, 2 * h + 3 * gap
    canvas = bytearray(b"\x1c\x1a\x24\xff" * (width * height))
    for r, (_, _, rgba) in enumerate(rows):
        for side, img in enumerate((rgba, deuteranopia(rgba))):
            ox, oy = gap + side * (w + gap), gap + r * (h + gap)
            for y in range(h):
                j = ((oy + y) * width + ox) * 4
                canvas[j:j + w * 4] = img[y * w * 4:(y + 1) * w * 4]
    png_file.write_rgba(out, width, height, canvas)


if __name__ == "__main__":
    main()
