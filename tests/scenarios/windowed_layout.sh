#!/usr/bin/env bash
# The layout of every screen the driver can reach, in the real windowed game without a display:
# at each screen a dump (its ui.rects, with every text measured in the window's font) and a
# backdrop (the picture without its texts: what they stand on) go to layout_check.py.
# Usage: windowed_layout.sh MERGE_SUITS SOURCE_DIR [SCENE]   (SCENE: check another scene file)
set -euo pipefail
bin=$1
src=$2
scene=${3:-}
work=${LAYOUT_WORK:-$(mktemp -d)}
mkdir -p "$work"
[ -n "${LAYOUT_WORK:-}" ] || trap '[ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
extra=()
[ -z "$scene" ] || extra=(--scene "$scene")

# One screen: a dump line tagged by the file name, a screenshot and a backdrop.
shot() {
  printf 'dump\nscreenshot %s/%s.png\nbackdrop %s/%s.backdrop.png\n' "$work" "$1" "$work" "$1"
}

# The shipped game: lobby, the shop open in the count-down, the count-down, a stage, paused.
{
  echo "frames 3"; shot lobby
  echo "play"; echo "frames 2"; shot shop
  echo "close-shop"; echo "frames 1"; shot countdown
  echo "skip"; echo "seconds 9"; shot stage
  echo "pause"; echo "frames 2"; shot paused
} >"$work/shipped.txt"
SDL_VIDEODRIVER=offscreen "$bin" --silent --seed 7 --prefs "$work/a.kv" "${extra[@]}" \
  --script "$work/shipped.txt" >"$work/shipped.jsonl"

# Twelve quick enemies: the offer, the video, the first stage cleared, then victory, the lobby's
# panel of the run and the history.
{
  echo "play"; echo "skip"; echo "seconds 4"; shot offer
  echo "ad accept"; echo "frames 5"; shot video
  echo "ad finish"; echo "frames 2"; echo "seconds 2"; shot cleared
  echo "skip"; echo "seconds 4"; shot victory
  echo "seconds 4"; shot runstats
  echo "history open"; echo "frames 1"; shot history
} >"$work/rush.txt"
SDL_VIDEODRIVER=offscreen "$bin" --silent --seed 7 --prefs "$work/b.kv" "${extra[@]}" \
  --data "$src/tests/fixtures/data/rush" --script "$work/rush.txt" >"$work/rush.jsonl"

# The offer declined: defeat, then the lobby's panel of the lost run.
{
  echo "play"; echo "skip"; echo "seconds 4"; echo "ad decline"; echo "frames 2"; shot defeat
  echo "seconds 4"; shot defeatstats
} >"$work/defeat.txt"
SDL_VIDEODRIVER=offscreen "$bin" --silent --seed 7 --prefs "$work/c.kv" "${extra[@]}" \
  --data "$src/tests/fixtures/data/rush" --script "$work/defeat.txt" >"$work/defeat.jsonl"

# A run saved at its count-down waits in the lobby: Play asks before it starts over it.
printf 'play\nframes 2\n' >"$work/save.txt"
"$bin" --headless --seed 7 --prefs "$work/d.kv" "${extra[@]}" --script "$work/save.txt" >/dev/null
{
  echo "frames 3"; echo "play"; echo "frames 2"; shot newrun
} >"$work/newrun.txt"
SDL_VIDEODRIVER=offscreen "$bin" --silent --seed 7 --prefs "$work/d.kv" "${extra[@]}" \
  --script "$work/newrun.txt" >"$work/newrun.jsonl"

python3 "$src/tests/scenarios/layout_check.py" "$work" \
  lobby shop countdown stage paused -- shipped.jsonl \
  offer video cleared victory runstats history -- rush.jsonl \
  defeat defeatstats -- defeat.jsonl \
  newrun -- newrun.jsonl

# What the screens show, from their pixels: the road under the path, the paused board dimmed,
# the banner of a cleared stage.
python3 - "$work" "$src" <<'PY'
import os, sys
sys.path.insert(0, os.path.join(sys.argv[2], "tests", "scenarios"))
from windowed_check import read_png, check, failures
work = sys.argv[1]
stage = read_png(os.path.join(work, "stage.png"))
paused = read_png(os.path.join(work, "paused.png"))
cleared = read_png(os.path.join(work, "cleared.png"))
road = stage.pixel(*stage.at_world(-4.4, -2.0))
check(abs(road[0] - 76) < 20 and abs(road[1] - 69) < 20, "the road is drawn under the path (%s)" % (road,))
tile_run = stage.pixel(*stage.at_world(0.0, -3.8))
tile_paused = paused.pixel(*paused.at_world(0.0, -3.8))
check(sum(tile_paused) < 0.6 * sum(tile_run), "the paused board is dimmed (%s, running %s)" % (tile_paused, tile_run))
banner = cleared.region((540, 880, 900, 100))
green = sum(p[1] > p[0] + 20 and p[1] > p[2] for p in banner) / len(banner)
check(green > 0.5, "the cleared stage's banner is drawn (%.2f)" % green)
sys.exit(1 if failures else 0)
PY
