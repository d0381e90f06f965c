#!/usr/bin/env bash
# The layout of every screen the driver can reach, in the real windowed game without a display:
# at each screen a dump (its ui.rects, with every text measured in the window's font) and a
# backdrop (the picture without its texts: what they stand on) go to layout_check.py. Every screen
# at the default text size (100 %); the screens with the texts a player reads most (the lobby, the
# count-down with its status bar and shop, the settings, the cards, the toast, the guide, the
# result, the run's panel and the history) also at 125 and 150 %, each size in its own folder.
# The main screens in Korean too, at 100 and 150 %.
# Usage: windowed_layout.sh MERGE_SUITS SOURCE_DIR [SCENE]   (SCENE: check another scene file)
#   LAYOUT_SIZES="125 150" checks only those sizes.
set -euo pipefail
bin=$1
src=$2
scene=${3:-}
work=${LAYOUT_WORK:-$(mktemp -d)}
mkdir -p "$work"
[ -n "${LAYOUT_WORK:-}" ] || trap '[ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
extra=()
[ -z "$scene" ] || extra=(--scene "$scene")

sizes=${LAYOUT_SIZES:-100 125 150}

# One screen: a dump line tagged by the file name, a screenshot and a backdrop.
shot() {
  printf 'dump\nscreenshot %s/%s.png\nbackdrop %s/%s.backdrop.png\n' "$at" "$1" "$at" "$1"
}

# A fresh prefs file at the text size checked.
prefs() {
  rm -f "$at/$1.kv" "$at/$1.run.json"
  printf '{"TextSize": %d}\n' "$size" >"$at/$1.kv"
}

# The screens at text size $size, into $at; `checks` gathers layout_check.py's arguments.
layout() {
  size=$1
  at=$work/$size
  local all=0
  [ "$size" != 100 ] || all=1
  mkdir -p "$at"
  checks=()

  # The shipped game: lobby, the shop open in the count-down, the count-down, a stage, paused.
  {
    echo "frames 3"; shot lobby
    echo "play"; echo "frames 2"; shot shop
    echo "close-shop"; echo "frames 1"; shot countdown
    echo "skip"; echo "seconds 9"; shot stage
    echo "pause"; echo "frames 2"; shot paused
  } >"$at/shipped.txt"
  prefs a
  SDL_VIDEODRIVER=offscreen "$bin" --silent --seed 7 --prefs "$at/a.kv" "${extra[@]}" \
    --script "$at/shipped.txt" >"$at/shipped.jsonl"
  checks+=(lobby shop countdown stage paused -- shipped.jsonl)

  # Twelve quick enemies: the offer, the video, the first stage cleared, then victory, the lobby's
  # panel of the run and the history.
  {
    echo "play"; echo "skip"; echo "seconds 4"; shot offer
    echo "ad accept"; echo "frames 5"; shot video
    echo "ad finish"; echo "frames 2"; echo "seconds 2"; shot cleared
    echo "skip"; echo "seconds 4"; shot victory
    echo "seconds 4"; shot runstats
    echo "history open"; echo "frames 1"; shot history
  } >"$at/rush.txt"
  prefs b
  SDL_VIDEODRIVER=offscreen "$bin" --silent --seed 7 --prefs "$at/b.kv" "${extra[@]}" \
    --data "$src/tests/fixtures/data/rush" --script "$at/rush.txt" >"$at/rush.jsonl"
  checks+=(offer video cleared victory runstats history -- rush.jsonl)

  # The offer declined: defeat, then the lobby's panel of the lost run.
  {
    echo "play"; echo "skip"; echo "seconds 4"; echo "ad decline"; echo "frames 2"; shot defeat
    echo "seconds 4"; shot defeatstats
  } >"$at/defeat.txt"
  prefs c
  SDL_VIDEODRIVER=offscreen "$bin" --silent --seed 7 --prefs "$at/c.kv" "${extra[@]}" \
    --data "$src/tests/fixtures/data/rush" --script "$at/defeat.txt" >"$at/defeat.jsonl"
  checks+=(defeat defeatstats -- defeat.jsonl)

  # A run saved at its count-down waits in the lobby: Play asks before it starts over it.
  printf 'play\nframes 2\n' >"$at/save.txt"
  prefs d
  "$bin" --headless --seed 7 --prefs "$at/d.kv" "${extra[@]}" --script "$at/save.txt" >/dev/null
  {
    echo "frames 3"; echo "play"; echo "frames 2"; shot newrun
  } >"$at/newrun.txt"
  SDL_VIDEODRIVER=offscreen "$bin" --silent --seed 7 --prefs "$at/d.kv" "${extra[@]}" \
    --script "$at/newrun.txt" >"$at/newrun.jsonl"
  checks+=(newrun -- newrun.jsonl)

  # The settings from the lobby, and the question its reset asks.
  {
    echo "frames 3"; echo "settings open"; echo "frames 1"; shot settings
    echo "settings reset"; echo "frames 1"; shot confirm
  } >"$at/settings.txt"
  prefs e
  SDL_VIDEODRIVER=offscreen "$bin" --silent --seed 7 --prefs "$at/e.kv" "${extra[@]}" \
    --script "$at/settings.txt" >"$at/settings.jsonl"
  checks+=(settings confirm -- settings.jsonl)

  # Three equal pieces on the bench: the merge ticket; then one of them held over the board, the
  # selling area in the shop control's place.
  {
    echo "play"; echo "buy 0"; echo "buy 1"; echo "buy 2"; echo "frames 2"; shot tickets
    echo "press -3.6 -8.6"; echo "move 0 -2"; echo "frames 1"; shot held
  } >"$at/tickets.txt"
  prefs f
  SDL_VIDEODRIVER=offscreen "$bin" --silent --seed 7 --prefs "$at/f.kv" "${extra[@]}" \
    --data "$src/tests/fixtures/data/merge" --script "$at/tickets.txt" >"$at/tickets.jsonl"
  checks+=(tickets held -- tickets.jsonl)

  # A purchase refused with the bench full, two equal pieces on it and their third offered: the
  # longest toast. Then the first-run guide's first two steps.
  local ticket='{"kind": "P101", "picked": false}' pieces="" i
  for i in 0 1; do pieces+="{\"kind\": \"P101\", \"tile\": $((15 + i)), \"applyDamage\": 10}, "; done
  for i in 2 3 4 5 6; do pieces+="{\"kind\": \"P10$i\", \"tile\": $((15 + i)), \"applyDamage\": 10}, "; done
  prefs j
  printf '{"version": 1, "stage": 1, "life": 10, "gold": 5, "playSpeed": 1, "paused": false, "timeScale": 1.0,
    "adChance": true, "shopButton": false, "pieces": [%s], "shop": [%s, %s, %s]}\n' \
    "${pieces%, }" "$ticket" "$ticket" "$ticket" >"$at/j.run.json"
  { echo "continue"; echo "buy 0"; echo "frames 2"; shot toast; } >"$at/toast.txt"
  SDL_VIDEODRIVER=offscreen "$bin" --silent --seed 3 --prefs "$at/j.kv" "${extra[@]}" \
    --data "$src/tests/fixtures/data/resume" --script "$at/toast.txt" >"$at/toast.jsonl"
  checks+=(toast -- toast.jsonl)
  { echo "guide"; echo "play"; echo "frames 2"; shot guide-buy; echo "buy 0"; echo "frames 2"; shot guide-place; } \
    >"$at/guide.txt"
  prefs k
  SDL_VIDEODRIVER=offscreen "$bin" --silent --seed 7 --prefs "$at/k.kv" "${extra[@]}" \
    --script "$at/guide.txt" >"$at/guide.jsonl"
  checks+=(guide-buy guide-place -- guide.jsonl)

  if [ "$all" = 1 ]; then
    # A piece at the road's corner: a hurt enemy, shrunk with its hit points, still drawn large enough.
    {
      echo "play"; echo "buy 0"; echo "press -3.6 -8.6"; echo "move -2.4 -6.2"; echo "release -2.4 -6.2"
      echo "skip"; echo "seconds 2"; shot hurt
    } >"$at/hurt.txt"
    prefs h
    SDL_VIDEODRIVER=offscreen "$bin" --silent --seed 7 --prefs "$at/h.kv" "${extra[@]}" \
      --script "$at/hurt.txt" >"$at/hurt.jsonl"
    checks+=(hurt -- hurt.jsonl)

    # Tables that do not load: the lobby lists the errors in place of Play.
    { echo "frames 3"; shot errors; } >"$at/errors.txt"
    prefs i
    SDL_VIDEODRIVER=offscreen "$bin" --silent --seed 7 --prefs "$at/i.kv" "${extra[@]}" \
      --data "$src/tests/fixtures/data/broken" --script "$at/errors.txt" >"$at/errors.jsonl"
    checks+=(errors -- errors.jsonl)

    # A set complete on the board: its marker in place of its count.
    prefs g
    python3 "$src/tests/scenarios/pieces_script.py" "$bin" "$src/tests/fixtures/data/reds" "$at/synergy.txt" \
      "$at/g.kv"
    shot synergy >>"$at/synergy.txt"
    SDL_VIDEODRIVER=offscreen "$bin" --silent --seed 7 --prefs "$at/g.kv" "${extra[@]}" \
      --data "$src/tests/fixtures/data/reds" --script "$at/synergy.txt" | tail -n 1 >"$at/synergy.jsonl"
    checks+=(synergy -- synergy.jsonl)
  fi

  # Information at a touch ("merge": one cheap kind in the shop): a held ticket's card, then, after
  # a piece is placed, a card that stays after its press (a wave enemy's) and a board piece's in a
  # stage. Where the ticket, the first wave slot and the tiles are, read from a dump.
  printf 'play\nframes 2\ndump\n' >"$at/where.txt"
  prefs card
  local wave bench board
  read -r ticket wave bench board < <("$bin" --headless --seed 7 --prefs "$at/card.kv" "${extra[@]}" \
    --data "$src/tests/fixtures/data/merge" --script "$at/where.txt" | python3 -c '
import json, sys
d = json.loads(sys.stdin.readlines()[-1])
def at(suffix):
    w = next(w for w in d["ui"]["rects"] if w["path"].endswith(suffix))
    return "%g,%g" % ((w["x"] - 540) / 80, (w["y"] - 960) / 80)
tiles = d["tiles"]
bench = next(t for t in tiles if t["type"] == "Wait")
print(at("/ShopPanel/Ticket1"), at("/WavePreview/Slot1"), "%g,%g" % (bench["x"], bench["y"]),
      "%g,%g" % (tiles[0]["x"], tiles[0]["y"]))')
  prefs card
  {
    echo "play"; echo "frames 2"; echo "press ${ticket/,/ }"; echo "frames 30"; shot card-ticket
    echo "release ${ticket/,/ }"; echo "press ${bench/,/ }"; echo "move ${board/,/ }"; echo "release ${board/,/ }"
    echo "close-shop"; echo "frames 1"
    echo "press ${wave/,/ }"; echo "frames 30"; echo "release ${wave/,/ }"; shot card-wave
    echo "press ${wave/,/ }"; echo "release ${wave/,/ }"; echo "skip"; echo "seconds 2"
    echo "press ${board/,/ }"; echo "frames 30"; echo "release ${board/,/ }"; shot card-piece
  } >"$at/cards.txt"
  SDL_VIDEODRIVER=offscreen "$bin" --silent --seed 7 --prefs "$at/card.kv" "${extra[@]}" \
    --data "$src/tests/fixtures/data/merge" --script "$at/cards.txt" >"$at/cards.jsonl"
  checks+=(card-ticket card-wave card-piece -- cards.jsonl)

  # In Korean, at 100 and 150 %: the lobby, the settings, the count-down with the shop, a ticket's
  # card, a refusal's toast, a stage, and (twelve quick enemies) the result.
  if [ "$size" != 125 ]; then
    {
      echo "settings language ko"; echo "frames 3"; shot ko-lobby
      echo "settings open"; echo "frames 1"; shot ko-settings
      echo "settings close"; echo "play"; echo "frames 2"; shot ko-shop
      echo "press ${ticket/,/ }"; echo "frames 30"; shot ko-card
      echo "move 0 0"; echo "release 0 0"; echo "frames 1"
      echo "buy 0"; echo "buy 1"; echo "buy 2"; echo "frames 2"; shot ko-toast
      echo "close-shop"; echo "skip"; echo "seconds 9"; shot ko-stage
    } >"$at/korean.txt"
    prefs k
    SDL_VIDEODRIVER=offscreen "$bin" --silent --seed 7 --prefs "$at/k.kv" "${extra[@]}" \
      --script "$at/korean.txt" >"$at/korean.jsonl"
    {
      echo "settings language ko"; echo "play"; echo "skip"; echo "seconds 4"; echo "ad decline"; echo "frames 2"
      shot ko-result
    } >"$at/korean-result.txt"
    prefs l
    SDL_VIDEODRIVER=offscreen "$bin" --silent --seed 7 --prefs "$at/l.kv" "${extra[@]}" \
      --data "$src/tests/fixtures/data/rush" --script "$at/korean-result.txt" >"$at/korean-result.jsonl"
    checks+=(ko-lobby ko-settings ko-shop ko-card ko-toast ko-stage -- korean.jsonl ko-result -- korean-result.jsonl)
  fi

  echo "text size $size %"
  python3 "$src/tests/scenarios/layout_check.py" --sprites "$(dirname "$bin")/generated/Resources" "$at" \
    "${checks[@]}"
}

# The sizes side by side, each in its own process and folder (the check is the longest test the
# optimised build runs); their reports in order once all are done.
pids=()
for s in $sizes; do
  layout "$s" >"$work/layout-$s.log" 2>&1 &
  pids+=($!)
done
status=0
i=0
for s in $sizes; do
  wait "${pids[$i]}" || status=1
  cat "$work/layout-$s.log"
  i=$((i + 1))
done
[ "$status" = 0 ] || exit 1

# What the screens show, from their pixels: the road under the path, the paused board dimmed,
# the banner of a cleared stage.
case " $sizes " in *" 100 "*) ;; *) exit 0 ;; esac
python3 - "$work/100" "$src" <<'PY'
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
