#!/usr/bin/env python3
"""Checks the pieces' screenshots of windowed_screens.sh against the scene and the dumps: the
bought pieces drawn on their tiles, the shop panel, the Red synergy's marker, and a held piece
drawn at the pointer with the selling area in place of the shop control."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from windowed_check import check, failures, near, read_png, widget_rects  # noqa: E402


def reddish(p):
    return p[0] > 140 and p[1] < 110 and p[2] < 110


def red_near(shot, x, y, reach=6):
    px, py = shot.at_world(x, y)
    return sum(reddish(shot.pixel(px + dx, py + dy)) for dx in range(-reach, reach + 1) for dy in range(-reach, reach + 1))


def share(shot, rect, colour):
    pixels = shot.region(rect)
    return sum(near(p, colour, 20) for p in pixels) / len(pixels)


def main():
    work, source = sys.argv[1], sys.argv[2]
    with open(os.path.join(source, "Resources", "Scenes", "Main.json")) as f:
        rects = widget_rects(json.load(f))
    with open(os.path.join(work, "pieces.jsonl")) as f:
        board_dump, held_dump = [json.loads(l) for l in f if l.strip()]
    board = read_png(os.path.join(work, "pieces.png"))
    held = read_png(os.path.join(work, "held.png"))

    pieces = board_dump["pieces"]
    check(len(pieces) == 4 and all(p["tile"] < 15 for p in pieces), "the four Red pieces stand on the board")
    for p in pieces:
        check(red_near(board, p["x"], p["y"]) > 10, "piece %s is drawn on its tile (%.1f, %.1f)" % (p["kind"], p["x"], p["y"]))
    check(board_dump["synergy"]["Red"] and board_dump["synergy"]["markers"][0], "the dump shows the Red synergy on")
    red_marker = sum(reddish(p) for p in board.region(rects["/Canvas/SynergyPanel/RedSynergy"])) / len(
        board.region(rects["/Canvas/SynergyPanel/RedSynergy"]))
    check(red_marker > 0.4, "the Red marker is drawn (%.2f)" % red_marker)
    spade = rects["/Canvas/SynergyPanel/SpadeSynergy"]
    marker = share(board, spade, (41, 46, 77))
    check(marker < 0.2, "the Spade marker, off, is not drawn (%.2f)" % marker)
    letters = sum(min(p) > 120 for p in board.region(spade))
    check(letters > 10, "its progress label is drawn in its place (%d)" % letters)
    shop = share(board, rects["/Canvas/ShopPanel"], (20, 23, 41))
    # The tickets and controls fill most of the panel; its own dark shows between and round them.
    check(board_dump["shop"]["open"] and shop > 0.12, "the shop panel is drawn (%.2f)" % shop)

    check(held_dump["held"] == 0, "the dump shows the first piece held")
    hx, hy = held_dump["pieces"][0]["x"], held_dump["pieces"][0]["y"]
    check((hx, hy) == (1.2, -5.0), "the held piece follows the pointer")
    check(red_near(held, hx, hy) > 10, "the held piece is drawn at the pointer")
    check(held_dump["ui"]["sellArea"] and not held_dump["ui"]["shopButton"], "the selling area replaces the shop control")
    sell = held.region(rects["/Canvas/SellPieceArea"])
    dark_red = sum(p[0] > 90 and p[0] > 2 * p[1] and p[0] > 2 * p[2] for p in sell) / len(sell)
    check(dark_red > 0.3, "the selling area is drawn (%.2f)" % dark_red)

    if failures:
        print("%d check(s) failed" % len(failures))
        return 1
    print("all pieces checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
