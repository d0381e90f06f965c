#!/usr/bin/env bash
# The real windowed game without a display (SDL's offscreen driver): plays from the lobby into a
# stage, takes a screenshot at each screen and checks them against the scene and the dumps.
# Usage: windowed_screens.sh MERGE_SUITS SOURCE_DIR
set -euo pipefail
bin=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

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

SDL_VIDEODRIVER=offscreen "$bin" --silent --prefs "$work/prefs.json" --script "$work/play.txt" >"$work/dumps.jsonl"
python3 "$src/tests/scenarios/windowed_check.py" "$work" "$src" "$(dirname "$bin")/generated/Resources"
