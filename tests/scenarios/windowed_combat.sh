#!/usr/bin/env bash
# The real windowed game without a display in a stage with a piece attacking: screenshots are taken
# every few frames, and at least one of them shows a projectile and an effect, by its dump.
# Usage: windowed_combat.sh MERGE_SUITS SOURCE_DIR
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap '[ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT

{
  echo "play"
  echo "buy 0"
  echo "press -3.6 -8.6"
  echo "move -2.4 1.0"
  echo "release -2.4 1.0"
  echo "skip"
  echo "seconds 8"
  for i in $(seq 1 40); do
    echo "frames 4"
    echo "screenshot $work/combat$i.png"
    echo "dump"
  done
} >"$work/combat.txt"
SDL_VIDEODRIVER=offscreen "$bin" --silent --seed 7 --prefs "$work/prefs.kv" --script "$work/combat.txt" >"$work/dumps.jsonl"

python3 - "$work" <<'PY'
import json, os, sys
work = sys.argv[1]
shown = []
for i, line in enumerate(open(os.path.join(work, "dumps.jsonl")), 1):
    d = json.loads(line)
    png = os.path.join(work, "combat%d.png" % i)
    assert os.path.getsize(png) > 1000, png
    if d["projectiles"] and d["effects"]:
        shown.append(i)
if not shown:
    sys.exit("FAILED no screenshot shows a projectile and an effect")
print("projectile and effect in view in screenshots", shown[:5])
PY
