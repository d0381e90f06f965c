#!/usr/bin/env python3
"""Writes a driver script that buys one Red piece of each shape and drags each onto the board,
ending with the Red synergy on, by asking the headless game what the shop offers after each step
(the same seed gives the same offers in the window). Usage: pieces_script.py BIN DATA_DIR OUT PREFS"""
import json
import os
import subprocess
import sys

REDS = {"P101", "P107", "P113", "P119"}


def forget_saved_run(prefs):
    """Each run plays the script from the lobby: a run saved by the last would have Play ask first."""
    save = os.path.splitext(prefs)[0] + ".run.json"
    if os.path.exists(save):
        os.remove(save)


def run(bin_path, data, prefs, script):
    forget_saved_run(prefs)
    with open(prefs + ".script", "w") as f:
        f.write(script)
    out = subprocess.run([bin_path, "--headless", "--seed", "7", "--prefs", prefs, "--data", data,
                          "--script", prefs + ".script"], capture_output=True, text=True, check=True).stdout
    return [json.loads(l) for l in out.splitlines() if l.startswith("{")]


def drag(piece, x, y):
    return "press %s %s\nmove %s %s\nrelease %s %s\n" % (piece["x"], piece["y"], x, y, x, y)


def main():
    bin_path, data, out, prefs = sys.argv[1:5]
    script = "frames 3\nplay\nframes 2\ndump\n"
    placed = set()
    board = 0
    for _ in range(40):
        if placed == REDS:
            break
        s = run(bin_path, data, prefs, script)[-1]
        bought = False
        for i, t in enumerate(s["shop"]["tickets"]):
            if t["picked"] or t["kind"] in placed:
                continue
            after = run(bin_path, data, prefs, script + "buy %d\ndump\n" % i)[-1]
            tile = after["tiles"][board]
            board += 1
            script += "buy %d\n" % i + drag(after["pieces"][-1], tile["x"], tile["y"]) + "dump\n"
            placed.add(t["kind"])
            bought = True
            break
        if bought:
            continue
        if s["run"]["gold"] < 2:
            i = next(i for i, t in enumerate(s["shop"]["tickets"]) if not t["picked"])
            after = run(bin_path, data, prefs, script + "buy %d\ndump\n" % i)[-1]
            script += "buy %d\n" % i + drag(after["pieces"][-1], after["sell"]["x"], after["sell"]["y"])
        script += "refresh\ndump\n"
    if placed != REDS:
        sys.exit("could not complete the Red set: %s" % sorted(placed))
    # The last dump is the state the screenshot shows; then a piece is held over the board.
    with open(out, "w") as f:
        f.write(script)
    forget_saved_run(prefs)
    return 0


if __name__ == "__main__":
    sys.exit(main())
