#!/usr/bin/env python3
"""Writes the seed corpora and the reproducers of inputs that once crashed, hung or exhausted the
game into corpus/<target>/. Run from anywhere; the files are committed, so this is only needed
to add to them."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
RES = os.path.join(ROOT, "Resources")


def put(target, name, data):
    os.makedirs(os.path.join(HERE, "corpus", target), exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
    with open(os.path.join(HERE, "corpus", target, name), "wb") as f:
        f.write(data)


def table(name):
    with open(os.path.join(RES, name + ".json"), "rb") as f:
        return f.read()


TABLES = ["EnemyData", "PieceData", "PickerItemData", "StageEnemyData"]
shipped = [table(n) for n in TABLES]

# Tables: four texts joined by NUL bytes.
put("table", "shipped", b"\0".join(shipped))
put("table", "repro-deep-500000", b"[" * 500000 + b"]" * 500000)
enemy = b'[{"EnemyIdx":"E001","SpritePath":"Co\xffal","HP":10,"Speed":1,"Fusion":"0","Scale":1}]'
put("table", "repro-byte-ff", enemy + b"\0" + b"\0".join(shipped[1:]))
put("table", "repro-utf16", shipped[0].decode("utf-8").encode("utf-16") + b"\0" + b"\0".join(shipped[1:]))
put("table", "repro-overlong", b'[{"EnemyIdx":"\xc0\xaf"}]')
put("table", "number-1e400", b'[{"EnemyIdx":"E001","SpritePath":"x","HP":1e400,"Speed":1,"Fusion":"0","Scale":1}]')
put("table", "repro-long-number",
    b'[{"EnemyIdx":"E001","SpritePath":"x","HP":"1' + b"0" * 200000 + b'","Speed":1,"Fusion":"0","Scale":1}]')
stages = json.loads(shipped[3])
stages[0]["RewardGold"] = 2147483647
stages[-1]["SpawnGapSec"] = 1e9
put("table", "reward-overflow", b"\0".join(shipped[:3] + [json.dumps(stages).encode()]))
enemies = json.loads(shipped[0])
put("table", "repeated-keys", b"\0".join([json.dumps(enemies + enemies[:2]).encode()] + shipped[1:]))

# Scenes.
with open(os.path.join(RES, "Scenes", "Main.json"), "rb") as f:
    put("scene", "shipped-main", f.read())
put("scene", "tiny", '{ "objects": [ { "name": "Dot", "position": [1, 2], '
    '"components": [ { "type": "CircleCollider2D", "radius": 0.5 } ] } ] }')
n = 10000
put("scene", "repro-children-10000", '{ "objects": [ ' + '{ "children": [ ' * (n - 1) + "{}" + " ] }" * (n - 1) + " ] }")
chain = ", ".join('"p%d": { "children": [ { "prefab": "p%d" } ] }' % (i, i + 1) for i in range(20000 - 1))
put("scene", "repro-prefab-chain-20000", '{ "prefabs": { ' + chain + ', "p19999": {} }, "objects": [ { "prefab": "p0" } ] }')
fan = ", ".join('"P%d": { "children": [ %s ] }' % (i, ", ".join(['{ "prefab": "P%d" }' % (i + 1)] * 10 if i < 9 else []))
                for i in range(1, 10))
put("scene", "repro-prefab-fan-out", '{ "prefabs": { ' + fan + " } }")
put("scene", "repro-number-1e400", '{ "objects": [ { "position": [1e400, 0] } ] }')
put("scene", "repro-component-index", '{ "objects": [ { "name": "A", "components": [ '
    '{ "type": "Enemy", "_applywhenDestroy": ".@99999999999999999999" } ] } ] }')
put("scene", "count-down-2-40", '{ "objects": [ { "components": [ '
    '{ "type": "PlayInfoManager", "_readyCountSec": 1099511627776 } ] } ] }')
base = ('{ "objects": [ { "name": "Spawn" }, { "name": "P0" }, '
        '{ "name": "Pool", "children": [ { "name": "E0", "components": [ { "type": "Enemy" }, %s ] } ] }, '
        '{ "name": "Board", "children": [ { "name": "Play", "components": [ { "type": "PlayTile" } ] }, '
        '{ "name": "Wait", "components": [ { "type": "WaitTile" } ] } ] }, '
        '{ "name": "Managers", "components": [ { "type": "DataManager" }, { "type": "PlayInfoManager" }, '
        '{ "type": "EnemyManager", %s }, { "type": "TileManager", %s } ] } ] }')
parts = '{ "type": "EnemyHealthManager" }, { "type": "EnemyMoveManager" }, { "type": "EnemyAnimManager" }'
tiles = '"_playTiles": ["/Board/Play"], "_waitTiles": ["/Board/Wait"]'
em = '"_spawnTr": "/Spawn", "_pointsTr": ["/P0"], "_enemies": ["/Pool/E0"]'
put("scene", "complete-enemy-scene", base % (parts, em, tiles))
put("scene", "repro-spawn-missing", base % (parts, '"_pointsTr": ["/P0"], "_enemies": ["/Pool/E0"]', tiles))
put("scene", "repro-spawn-null", base % (parts, '"_spawnTr": null, "_pointsTr": ["/P0"], "_enemies": ["/Pool/E0"]', tiles))
put("scene", "repro-null-waypoint", base % (parts, '"_spawnTr": "/Spawn", "_pointsTr": [null], "_enemies": ["/Pool/E0"]', tiles))
put("scene", "repro-null-enemy", base % (parts, '"_spawnTr": "/Spawn", "_pointsTr": ["/P0"], "_enemies": [null]', tiles))
put("scene", "repro-null-tiles", base % (parts, em, '"_playTiles": [null], "_waitTiles": [null]'))
put("scene", "repro-enemy-alone", base % ('{ "type": "EnemyMoveManager" }', em, tiles))
put("scene", "repro-byte-ff", b'{ "objects": [ { "name": "\xff" } ] }')

# Scripts.
put("script", "readme", "# Start a run\nplay\ndump\nskip\nspeed\nseconds 5\ndump\n")
put("script", "every-command", "play\nskip\nspeed\npause\nframes 3\nseconds 0.5\npress 1 2\nmove 1.5 2\n"
    "release 2 2\ntouch began 0 0\ntouch ended 0 0\nad accept\nad decline\nad finish\nad close\nbuy 0\n"
    "refresh\nclose-shop\nticket 1\ndump\nscreenshot out.png\n")
put("script", "repro-seconds-1e300", "play\nseconds 1e300\n")
put("script", "repro-long-number", "frames " + "9" * 100000 + "\n")
put("script", "repro-byte-ff", b"pl\xffay\n")
put("script", "repro-seed-byte-fb", b"seed \xfb\n")
put("script", "quoted-words", 'data "/two words/\\"q\\" \\\\ \\x0A"\nplay\nscreenshot "a b.png"\n'
    'backdrop "\\x7F"\n')
put("script", "quoted-unclosed", 'play\nscreenshot "open\n')

# Prefs files.
put("prefs", "plain", '{"HighestScore": 3, "Other": -4}')
put("prefs", "repro-number-1e400", '{"HighestScore": 1e400}')
put("prefs", "deep", "[" * 50000 + "]" * 50000)
put("prefs", "repro-deep-member", '{"Other": ' + "[" * 50000 + "]" * 50000 + "}")
put("prefs", "repro-byte-ff", b'{"\xff": 1}')
put("prefs", "not-an-integer", '{"HighestScore": 1.5}')

# WAV files: sounds of each sample format the loader plays, and the reproducers of hostile headers.
import struct


def wav(channels=1, rate=8000, bits=16, frames=8, fmt=1, block=None, data_size=None, extra=b""):
    block = channels * bits // 8 if block is None else block
    samples = bytes(frames * block)
    size = len(samples) if data_size is None else data_size
    fmt_chunk = struct.pack("<4sIHHIIHH", b"fmt ", 16, fmt, channels, rate, (rate * block) & 0xFFFFFFFF,
                            block & 0xFFFF, bits)
    body = b"WAVE" + fmt_chunk + extra + struct.pack("<4sI", b"data", size) + samples
    return b"RIFF" + struct.pack("<I", len(body)) + body


put("wav", "mono-16", wav())
put("wav", "stereo-8-list", wav(channels=2, bits=8, extra=b"LIST" + struct.pack("<I", 3) + b"abc\0"))
put("wav", "mono-24", wav(bits=24))
put("wav", "float-32", wav(fmt=3, bits=32))
put("wav", "extensible-64", wav(fmt=0xFFFE, bits=64, channels=2))
put("wav", "eight-channels", wav(channels=8))
put("wav", "repro-channels-65535-bits-65528", wav(channels=65535, bits=65528, block=65535, frames=0))
put("wav", "repro-data-4gib", wav(frames=0, data_size=0xFFFFFFF0))
put("wav", "repro-data-over-cap", wav(frames=0, data_size=(64 << 20) + 2))
put("wav", "zero-channels", wav(channels=0, block=2))
put("wav", "truncated-header", wav()[:30])
