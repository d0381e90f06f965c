#!/usr/bin/env bash
# The real windowed game without a display (SDL's offscreen driver): plays from the lobby into a
# stage, takes a screenshot at each screen and checks them against the scene and the dumps.
# Usage: windowed_screens.sh MERGE_SUITS SOURCE_DIR
set -euo pipefail
bin=$1
src=$2
work=$(mktemp -d)
trap '[ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT

cat >"$work/play.txt" <<SCRIPT
frames 3
screenshot $work/lobby.png
dump
play
frames 2
screenshot $work/countdown.png
dump
skip
seconds 5
screenshot $work/stage.png
dump
SCRIPT

# Without a display the game says so, points to --headless and fails.
if SDL_VIDEODRIVER=x11 DISPLAY=:4711 WAYLAND_DISPLAY= "$bin" --frames 1 --prefs "$work/prefs.json" 2>"$work/nodisplay.err"; then
  echo "FAILED the game ran without a display"
  exit 1
fi
grep -q "no display could be opened" "$work/nodisplay.err"
grep -q -- "--headless" "$work/nodisplay.err"

# Headless there is no window to take a picture of: the command fails and names its line.
printf 'dump\nscreenshot %s\n' "$work/none.png" >"$work/headless.txt"
if "$bin" --headless --prefs "$work/prefs.json" --script "$work/headless.txt" >/dev/null 2>"$work/headless.err"; then
  echo "FAILED a headless screenshot succeeded"
  exit 1
fi
grep -q "headless.txt:2: screenshot needs the windowed game" "$work/headless.err"
test ! -e "$work/none.png"

# With sound on, a machine without a sound card hears only the game's own one line about it: the
# audio libraries' own messages are kept quiet.
printf 'frames 2\n' >"$work/sound.txt"
SDL_VIDEODRIVER=offscreen "$bin" --prefs "$work/prefs.json" --script "$work/sound.txt" >/dev/null 2>"$work/sound.err"
if grep -v '^merge-suits: ' "$work/sound.err"; then
  echo "FAILED the lines above reached standard error from outside the game"
  exit 1
fi

SDL_VIDEODRIVER=offscreen "$bin" --silent --prefs "$work/prefs.json" --script "$work/play.txt" >"$work/dumps.jsonl"
python3 "$src/tests/scenarios/windowed_check.py" "$work" "$src" "$(dirname "$bin")/generated/Resources"

# Pieces: the Red set bought and dragged onto the board, then a piece held over the board.
python3 "$src/tests/scenarios/pieces_script.py" "$bin" "$src/tests/fixtures/data/reds" "$work/pieces.txt" "$work/pieces.kv"
cat >>"$work/pieces.txt" <<SCRIPT
screenshot $work/pieces.png
dump
press -2.4 3.4
move 1.2 -5.0
screenshot $work/held.png
dump
SCRIPT
SDL_VIDEODRIVER=offscreen "$bin" --silent --seed 7 --prefs "$work/pieces.kv" --data "$src/tests/fixtures/data/reds" \
  --script "$work/pieces.txt" | tail -n 2 >"$work/pieces.jsonl"
python3 "$src/tests/scenarios/windowed_pieces_check.py" "$work" "$src"

