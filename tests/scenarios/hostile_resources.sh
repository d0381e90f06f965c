#!/usr/bin/env bash
# The real game, headless and in the window (no display; OpenAL Soft's null device, so the
# window's sound loader reads the files), on a resource root whose Bg.wav is a sparse 40 GiB file,
# whose PlayBtn.wav declares 65535 channels of 65528 bits, whose Click.ogg is no Ogg Vorbis file,
# whose SpendMoney.ogg (a purchase plays it) is the build's own cut short in its headers, whose
# title sprite is a small PNG declaring 60000 x 60000 pixels, and whose atlas index names a page
# beyond its pages. Each is refused with a line naming the file and the reason, and the game
# starts and plays on without them (the build's own atlas after the refused one).
# Usage: hostile_resources.sh MERGE_SUITS SOURCE_DIR
set -euo pipefail
bin=$1
src=$(cd "$2" && pwd)
work=$(mktemp -d)
trap '[ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT

# The shipped tables and scene, with the hostile files in front of the generated ones.
root=$work/Resources
mkdir -p "$root/Sounds" "$root/UI" "$root/Atlas"
for f in "$src"/Resources/*; do ln -s "$f" "$root/"; done
python3 - "$root" "$(dirname "$bin")/generated/Resources" <<'PY'
import struct, sys, zlib
root, generated = sys.argv[1], sys.argv[2]

def wav(channels, bits, block, data_size):
    fmt = struct.pack("<4sIHHIIHH", b"fmt ", 16, 1, channels, 8000, (8000 * block) & 0xFFFFFFFF, block, bits)
    body = b"WAVE" + fmt + struct.pack("<4sI", b"data", data_size)
    return b"RIFF" + struct.pack("<I", (len(body) + data_size) & 0xFFFFFFFF) + body

open(root + "/Sounds/Bg.wav", "wb").write(wav(1, 16, 2, 0xFFFFFFF0))
open(root + "/Sounds/PlayBtn.wav", "wb").write(wav(65535, 65528, 65535, 0))
open(root + "/Sounds/Click.ogg", "wb").write(b"OggS" + bytes(range(256)) * 8)
open(root + "/Sounds/SpendMoney.ogg", "wb").write(open(generated + "/Sounds/SpendMoney.ogg", "rb").read()[:200])

def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

ihdr = struct.pack(">IIBBBBB", 60000, 60000, 8, 6, 0, 0, 0)
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(bytes(2000))) + chunk(b"IEND", b"")
open(root + "/UI/Title.png", "wb").write(png)
open(root + "/Atlas/Sprites.json", "w").write(
    '{"pages": ["Atlas/Page0"], "sprites": {"UI/Play": {"page": 3, "x": 0, "y": 0, "w": 1, "h": 1, '
    '"width": 1, "height": 1}}}')
PY
truncate -s 40G "$root/Sounds/Bg.wav"

printf 'frames 2\nplay\nbuy 0\nskip\nseconds 2\ndump\n' >"$work/run.txt"
"$bin" --headless --resources "$root" --script "$work/run.txt" --prefs "$work/headless.kv" \
  >"$work/headless.jsonl" 2>"$work/headless.err"
ALSOFT_DRIVERS=null SDL_VIDEODRIVER=offscreen "$bin" --resources "$root" --script "$work/run.txt" \
  --prefs "$work/window.kv" >"$work/window.jsonl" 2>"$work/window.err"

python3 - "$work" "$root" <<'PY'
import json, os, sys
work, root = sys.argv[1], sys.argv[2]
expected = {
    root + "/Sounds/Bg.wav: file of 42949672960 bytes (40960 MiB) refused",
    root + "/Sounds/PlayBtn.wav: 65535 channels refused",
    root + "/Sounds/Click.ogg: is not an Ogg Vorbis file",
    root + "/Sounds/SpendMoney.ogg: is not an Ogg Vorbis file",
}
for run in ("headless", "window"):
    d = json.loads(open(os.path.join(work, run + ".jsonl")).read().splitlines()[-1])
    if not (d["run"]["playing"] and d["run"]["stage"] == 1 and d["enemies"]):
        sys.exit("FAILED %s: the stage is not being played: %s" % (run, d["run"]))
    for line in expected:
        if not any(line in logged for logged in d["log"]):
            sys.exit("FAILED %s: no log line %r in %s" % (run, line, d["log"]))
atlas = "merge-suits: %s/Atlas/Sprites.json: sprites.\"UI/Play\".page: not an integer from 0 to 0" % root
for run in ("headless", "window"):
    if atlas not in open(os.path.join(work, run + ".err")).read():
        sys.exit("FAILED %s did not report the atlas index" % run)
err = open(os.path.join(work, "window.err")).read()
sprite = "merge-suits: sprite %s/UI/Title.png refused: declares 60000 x 60000 pixels" % root
if sprite not in err:
    sys.exit("FAILED the window did not report the sprite: %r" % err)
if "no sprite" in err or "no atlas page" in err:
    sys.exit("FAILED the build's own atlas was not drawn after the refused index: %r" % err)
print("hostile sound, sprite and atlas files refused by name, headless and in the window")
PY
