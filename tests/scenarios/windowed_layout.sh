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

# The settings from the lobby, and the question its reset asks.
{
  echo "frames 3"; echo "settings open"; echo "frames 1"; shot settings
  echo "settings reset"; echo "frames 1"; shot confirm
} >"$work/settings.txt"
SDL_VIDEODRIVER=offscreen "$bin" --silent --seed 7 --prefs "$work/e.kv" "${extra[@]}" \
  --script "$work/settings.txt" >"$work/settings.jsonl"

# Three equal pieces on the bench: the merge ticket; then one of them held over the board, the
# selling area in the shop control's place.
{
  echo "play"; echo "buy 0"; echo "buy 1"; echo "buy 2"; echo "frames 2"; shot tickets
  echo "press -3.6 -8.6"; echo "move 0 -2"; echo "frames 1"; shot held
} >"$work/tickets.txt"
SDL_VIDEODRIVER=offscreen "$bin" --silent --seed 7 --prefs "$work/f.kv" "${extra[@]}" \
  --data "$src/tests/fixtures/data/merge" --script "$work/tickets.txt" >"$work/tickets.jsonl"

# A piece at the road's corner: a hurt enemy, shrunk with its hit points, still drawn large enough.
{
  echo "play"; echo "buy 0"; echo "press -3.6 -8.6"; echo "move -2.4 -6.2"; echo "release -2.4 -6.2"
  echo "skip"; echo "seconds 2"; shot hurt
} >"$work/hurt.txt"
SDL_VIDEODRIVER=offscreen "$bin" --silent --seed 7 --prefs "$work/h.kv" "${extra[@]}" \
  --script "$work/hurt.txt" >"$work/hurt.jsonl"

# Tables that do not load: the lobby lists the errors in place of Play.
{ echo "frames 3"; shot errors; } >"$work/errors.txt"
SDL_VIDEODRIVER=offscreen "$bin" --silent --seed 7 --prefs "$work/i.kv" "${extra[@]}" \
  --data "$src/tests/fixtures/data/broken" --script "$work/errors.txt" >"$work/errors.jsonl"

# A set complete on the board: its marker in place of its count.
python3 "$src/tests/scenarios/pieces_script.py" "$bin" "$src/tests/fixtures/data/reds" "$work/synergy.txt" "$work/g.kv"
shot synergy >>"$work/synergy.txt"
SDL_VIDEODRIVER=offscreen "$bin" --silent --seed 7 --prefs "$work/g.kv" "${extra[@]}" \
  --data "$src/tests/fixtures/data/reds" --script "$work/synergy.txt" | tail -n 1 >"$work/synergy.jsonl"

# Information at a touch ("merge": one cheap kind in the shop): a held ticket's card, then, after
# a piece is placed, a card that stays after its press (a wave enemy's) and a board piece's in a
# stage. Where the ticket, the first wave slot and the tiles are, read from a dump.
printf 'play\nframes 2\ndump\n' >"$work/where.txt"
read -r ticket wave bench board < <("$bin" --headless --seed 7 --prefs "$work/card.kv" "${extra[@]}" \
  --data "$src/tests/fixtures/data/merge" --script "$work/where.txt" | python3 -c '
import json, sys
d = json.loads(sys.stdin.readlines()[-1])
def at(suffix):
    w = next(w for w in d["ui"]["rects"] if w["path"].endswith(suffix))
    return "%g,%g" % ((w["x"] - 540) / 80, (w["y"] - 960) / 80)
tiles = d["tiles"]
bench = next(t for t in tiles if t["type"] == "Wait")
print(at("/ShopPanel/Ticket1"), at("/WavePreview/Slot1"), "%g,%g" % (bench["x"], bench["y"]),
      "%g,%g" % (tiles[0]["x"], tiles[0]["y"]))')
rm -f "$work/card.kv" "$work/card.run.json"
{
  echo "play"; echo "frames 2"; echo "press ${ticket/,/ }"; echo "frames 30"; shot card-ticket
  echo "release ${ticket/,/ }"; echo "press ${bench/,/ }"; echo "move ${board/,/ }"; echo "release ${board/,/ }"
  echo "close-shop"; echo "frames 1"
  echo "press ${wave/,/ }"; echo "frames 30"; echo "release ${wave/,/ }"; shot card-wave
  echo "press ${wave/,/ }"; echo "release ${wave/,/ }"; echo "skip"; echo "seconds 2"
  echo "press ${board/,/ }"; echo "frames 30"; echo "release ${board/,/ }"; shot card-piece
} >"$work/cards.txt"
SDL_VIDEODRIVER=offscreen "$bin" --silent --seed 7 --prefs "$work/card.kv" "${extra[@]}" \
  --data "$src/tests/fixtures/data/merge" --script "$work/cards.txt" >"$work/cards.jsonl"

# In Korean: the lobby, the settings, the count-down with the shop, a ticket's card, a refusal's
# toast, a stage, and (twelve quick enemies) the result.
{
  echo "settings language ko"; echo "frames 3"; shot ko-lobby
  echo "settings open"; echo "frames 1"; shot ko-settings
  echo "settings close"; echo "play"; echo "frames 2"; shot ko-shop
  echo "press ${ticket/,/ }"; echo "frames 30"; shot ko-card
  echo "move 0 0"; echo "release 0 0"; echo "frames 1"
  echo "buy 0"; echo "buy 1"; echo "buy 2"; echo "frames 2"; shot ko-toast
  echo "close-shop"; echo "skip"; echo "seconds 9"; shot ko-stage
} >"$work/korean.txt"
SDL_VIDEODRIVER=offscreen "$bin" --silent --seed 7 --prefs "$work/k.kv" "${extra[@]}" \
  --script "$work/korean.txt" >"$work/korean.jsonl"
{
  echo "settings language ko"; echo "play"; echo "skip"; echo "seconds 4"; echo "ad decline"; echo "frames 2"
  shot ko-result
} >"$work/korean-result.txt"
SDL_VIDEODRIVER=offscreen "$bin" --silent --seed 7 --prefs "$work/l.kv" "${extra[@]}" \
  --data "$src/tests/fixtures/data/rush" --script "$work/korean-result.txt" >"$work/korean-result.jsonl"

python3 "$src/tests/scenarios/layout_check.py" --sprites "$(dirname "$bin")/generated/Resources" "$work" \
  lobby shop countdown stage paused -- shipped.jsonl \
  offer video cleared victory runstats history -- rush.jsonl \
  defeat defeatstats -- defeat.jsonl \
  newrun -- newrun.jsonl \
  settings confirm -- settings.jsonl \
  tickets held -- tickets.jsonl \
  synergy -- synergy.jsonl \
  hurt -- hurt.jsonl \
  errors -- errors.jsonl \
  card-ticket card-wave card-piece -- cards.jsonl \
  ko-lobby ko-settings ko-shop ko-card ko-toast ko-stage -- korean.jsonl \
  ko-result -- korean-result.jsonl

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
check(abs(road[0] - 141) < 25 and abs(road[1] - 131) < 25 and road[0] > road[2] + 12,
      "the road's stone is drawn under the path (%s)" % (road,))
tile_run = stage.pixel(*stage.at_world(0.0, -3.8))
tile_paused = paused.pixel(*paused.at_world(0.0, -3.8))
check(sum(tile_paused) < 0.6 * sum(tile_run), "the paused board is dimmed (%s, running %s)" % (tile_paused, tile_run))
banner = cleared.region((540, 880, 900, 100))
green = sum(p[1] > p[0] + 20 and p[1] > p[2] for p in banner) / len(banner)
check(green > 0.5, "the cleared stage's banner is drawn (%.2f)" % green)
sys.exit(1 if failures else 0)
PY
