#!/usr/bin/env python3
"""Writes the pieces' part of Resources/Scenes/Main.json: the board layout, one piece template per
kind of the piece table, the piece pool's tile list, the shop, the upgrade tickets, the selling
area and the synergy markers. Everything else in the file is left as it is; running it twice
changes nothing. The first link of tools/scene/gen_scene.py's chain; run alone, it runs the chain."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scene_file  # noqa: E402
from scene_file import fitting  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
PIECES = os.path.join(ROOT, "Resources", "PieceData.json")

# World layout: a camera half-height of 12 units (80 px a unit on the 1080 x 1920 reference screen)
# leaves room for the shop between the count-down and the board.
ORTHO = 12
PLAY_ROWS = [3.4, 1.0, -1.4, -3.8, -6.2]
PLAY_COLS = [-2.4, 0.0, 2.4]
BENCH = [(-3.6, -8.6), (-1.2, -8.6), (1.2, -8.6), (3.6, -8.6), (-2.4, -11.0), (0.0, -11.0), (2.4, -11.0)]
PATH = [("SpawnPoint", -4.6, -7.0), ("Point0", -4.6, 4.9), ("Point1", 4.6, 4.9), ("Point2", 4.6, -7.0)]
SELL_POINT = (5.4, -10.85)  # the world point under the shop control, where the selling area shows

SYNERGIES = ["Red", "Yellow", "Blue", "Purple", "Green", "Grey", "Spade", "Diamond", "Heart", "Clover"]
# Dark enough under white text (4.5:1 and more).
MARKER_COLORS = {
    "Red": [0.72, 0.18, 0.18], "Yellow": [0.5, 0.4, 0.05], "Blue": [0.2, 0.36, 0.76],
    "Purple": [0.5, 0.24, 0.68], "Green": [0.14, 0.44, 0.22], "Grey": [0.34, 0.36, 0.4],
    "Spade": [0.16, 0.18, 0.3], "Diamond": [0.16, 0.18, 0.3], "Heart": [0.16, 0.18, 0.3],
    "Clover": [0.16, 0.18, 0.3],
}


def rect(x, y, w, h, hit=True):
    r = {"type": "UIRect", "x": x, "y": y, "width": w, "height": h}
    if not hit:
        r["raycastTarget"] = False
    return r


def text(t, size, color=None):
    c = {"type": "Text", "text": t, "fontSize": size}
    if color:
        c["color"] = color
    return c


def image(color, sprite=None):
    c = {"type": "Image", "color": color}
    if sprite:
        c["sprite"] = sprite
    return c


def plate(color):
    """The layout's rounded plate (tools/scene/gen_layout.py), tinted."""
    return {"type": "Image", "color": color, "sprite": "UI/Plate", "slice": 30}


def label(name, x, y, w, h, t, size, color=None):
    return {"name": name, "components": [rect(x, y, w, h, False), text(t, size, color)]}


def piece_prefab(kind):
    idx = kind["PieceIdx"]
    return {
        "name": "Piece_" + idx,
        "tag": "Piece",
        "components": [
            {"type": "BoxCollider2D", "isTrigger": False, "size": [1.6, 1.6]},
            {"type": "Piece", "_pieceIdx": idx, "_level": kind["Level"]},
            {"type": "PieceAnimManager"},
        ],
        "children": [
            # Drawn a little larger than the sprite's own size, so that a piece fills most of its tile.
            {"name": "Sprite", "scale": [1.3, 1.3, 1], "components": [
                {"type": "SpriteRenderer", "sprite": "Piece/Level%d/%s" % (kind["Level"], idx), "sortingOrder": 5}]},
            {"name": "Attack", "prefab": "Attack_" + idx},
        ],
    }


# The shop's band, between the count-down and the board's top row (a tile reaches 1304).
SHOP_Y, SHOP_H = 1401, 194


def shop_panel():
    tickets = []
    for i, x in enumerate([150, 370, 590]):
        y = SHOP_Y
        base = "/Canvas/ShopPanel/Ticket%d/" % (i + 1)
        tickets.append({
            "name": "Ticket%d" % (i + 1),
            "components": [
                rect(x, y, 200, 186),
                plate([0.2, 0.23, 0.36]),
                {"type": "PiecePickerTicket",
                 "_pieceImage": base + "PickPanel/PieceImage",
                 "_goldText": base + "PickPanel/Price",
                 "_pickPanel": base + "PickPanel",
                 "_pickedPanel": base + "PickedPanel"},
            ],
            "children": [
                {"name": "PickPanel", "components": [rect(x, y, 200, 186, False)], "children": [
                    {"name": "PieceImage", "components": [rect(x, y + 24, 124, 124, False), image([1, 1, 1])]},
                    {"name": "Price", "components": [rect(x, y - 66, 180, 46, False),
                                                     dict(text("3", 40, [1.0, 0.84, 0.3]), fit=True)]},
                ]},
                {"name": "PickedPanel", "active": False, "components": [rect(x, y, 200, 186, False)], "children": [
                    fitting(label("SoldText", x, y, 180, 80, "Sold", 48, [0.75, 0.77, 0.85])),
                ]},
            ],
        })
    refresh = {
        "name": "RefreshButton",
        "components": [rect(800, SHOP_Y, 170, 150), plate([0.2, 0.33, 0.62]),
                       {"type": "Button", "onClick": [{"target": "/Managers/PiecePickerManager",
                                                       "component": "PiecePickerManager",
                                                       "method": "BuyRefresh"}]}],
        "children": [fitting(label("Label", 800, SHOP_Y + 28, 164, 52, "Refresh", 36)),
                     fitting(label("Price", 800, SHOP_Y - 30, 164, 48, "2 gold", 36, [1.0, 0.84, 0.3]))],
    }
    close = {
        "name": "CloseArea",
        "components": [rect(976, SHOP_Y, 140, 150), plate([0.58, 0.17, 0.17]), {"type": "PickerShutDowner"}],
        "children": [fitting(label("Label", 976, SHOP_Y, 136, 60, "Close", 36))],
    }
    return {
        "name": "ShopPanel",
        "components": [rect(540, SHOP_Y, 1064, SHOP_H), plate([0.08, 0.09, 0.16])],
        "children": tickets + [refresh, close],
    }


# The columns beside the board, clear of the road (x 147..933) and of the bench's tiles: on the
# left the merge tickets over the shape sets, on the right the colour sets. Every entry is a
# finger's size (132 x 132 and more) and its texts are 36 high or more.
LEFT_X, RIGHT_X, COLUMN_W = 66, 1010, 128
ENTRY_H = 132
UPGRADE_TITLE_Y = 1278
UPGRADE_YS = [1188, 1056, 924]
SYNERGY_SLOTS = dict(
    [(n, (RIGHT_X, 1236 - 144 * i)) for i, n in enumerate(["Red", "Yellow", "Blue", "Purple", "Green", "Grey"])] +
    [(n, (LEFT_X, 780 - 138 * i)) for i, n in enumerate(["Spade", "Diamond", "Heart", "Clover"])])
# What a complete set gives, on its marker.
SYNERGY_GAIN = {"Spade": "x1.5", "Diamond": "x1.5", "Heart": "x1.5", "Clover": "x1.5"}


def synergy_entry(name, x, y, color, caption, caption_color, hit=False):
    """One set's entry: its icon above a caption (its count, or what it gives)."""
    return [rect(x, y, COLUMN_W, ENTRY_H, hit), plate(color)], [
        {"name": "Icon", "components": [rect(x, y + 28, 64, 64, False), image([1, 1, 1], "UI/Set/" + name)]},
        fitting(label("Count", x, y - 36, COLUMN_W - 8, 48, caption, 40, caption_color))]


def upgrade_panel():
    tickets = []
    for i, y in enumerate(UPGRADE_YS):
        tickets.append({
            "name": "UpgradeTicket%d" % (i + 1),
            "active": False,
            "components": [rect(LEFT_X, y, 132, 132), image([1, 1, 1]), {"type": "AutoUpgradeTicket", "_pieceImage": "/Canvas/UpgradePanel/UpgradeTicket%d" % (i + 1)}],
        })
    return {
        "name": "UpgradePanel",
        "components": [rect(LEFT_X, 1090, COLUMN_W, 424, False)],
        "children": [fitting(label("Title", LEFT_X, UPGRADE_TITLE_Y, COLUMN_W, 48, "Merge", 36, [1.0, 0.84, 0.3]))]
        + tickets,
    }


def synergy_panel():
    markers = []
    for name in SYNERGIES:
        x, y = SYNERGY_SLOTS[name]
        components, children = synergy_entry(name, x, y, MARKER_COLORS[name], SYNERGY_GAIN.get(name, "x1.2"),
                                             [1.0, 0.9, 0.5])
        markers.append({"name": name + "Synergy", "components": components + [{"type": "SynergyUI", "SynergyName": name}],
                        "children": children})
    return {"name": "SynergyPanel", "components": [rect(540, 960, 1080, 1920, False)], "children": markers}


def replace_child(parent, obj, before=None):
    scene_file.put(parent.setdefault("children", []), obj, before)


def component(obj, type_name):
    for c in obj.get("components", []):
        if c["type"] == type_name:
            return c
    raise KeyError(type_name)


def apply(d):
    """Writes this generator's part into the scene `d`, in place."""
    with open(PIECES, encoding="utf-8") as f:
        kinds = json.load(f)
    objects = {o["name"]: o for o in d["objects"]}
    managers = {o["name"]: o for o in objects["Managers"]["children"]}

    component(objects["Main Camera"], "CameraSettings")["orthographicSize"] = ORTHO
    tiles = [t for t in objects["Board"]["children"] if t["name"].startswith("PlayTile")]
    for i, t in enumerate(tiles):
        t["position"] = [PLAY_COLS[i % 3], PLAY_ROWS[i // 3], 0]
    for t, (x, y) in zip(objects["Bench"]["children"], BENCH):
        t["position"] = [x, y, 0]
    for p, (name, x, y) in zip(objects["Path"]["children"], PATH):
        assert p["name"] == name
        p["position"] = [x, y, 0]
    replace_child(objects["Board"], {"name": "SellPoint", "position": [SELL_POINT[0], SELL_POINT[1], 0]})

    prefabs = d["prefabs"]
    for k in list(prefabs):
        if k.startswith("Piece_"):
            del prefabs[k]
    for kind in kinds:
        prefabs["Piece_" + kind["PieceIdx"]] = piece_prefab(kind)
        # The attack is the combat's to write; a bare attack manager stands in until then.
        prefabs.setdefault("Attack_" + kind["PieceIdx"],
                           {"name": "Attack", "components": [{"type": "PieceAttackManager"}]})
    d["prefabs"] = dict(sorted(prefabs.items()))

    all_tiles = ["/Board/" + t["name"] for t in objects["Board"]["children"] if t["name"].startswith("PlayTile")]
    all_tiles += ["/Bench/" + t["name"] for t in objects["Bench"]["children"]]
    managers["PieceManager"]["components"] = [{
        "type": "PieceManager",
        "_allPieces": ["Piece_" + k["PieceIdx"] for k in kinds],
        "_tiles": all_tiles,
    }]
    managers["PiecePickerManager"]["components"] = [{
        "type": "PiecePickerManager",
        "_piecePickerPanel": "/Canvas/ShopPanel",
        "ShowPickerBtn": "/Canvas/ShowPickerButton",
        "_piecePickerTickets": ["/Canvas/ShopPanel/Ticket%d" % i for i in (1, 2, 3)],
    }]
    managers["PieceUpgradeManager"]["components"] = [{
        "type": "PieceUpgradeManager",
        "_autoUpgradePanel": "/Canvas/UpgradePanel",
        "_autoUpgradeTickets": ["/Canvas/UpgradePanel/UpgradeTicket%d" % i for i in (1, 2, 3)],
    }]
    managers["SynergyManager"]["components"] = [{
        "type": "SynergyManager",
        "_synergerUIs": ["/Canvas/SynergyPanel/%sSynergy" % n for n in SYNERGIES],
    }]
    sell = {"name": "SellPieceManager", "components": [{
        "type": "SellPieceManager", "_sellUIObj": "/Canvas/SellPieceArea", "_wasteTr": "/Board/SellPoint"}]}
    replace_child(objects["Managers"], sell, before="AdManager")

    canvas = objects["Canvas"]
    # The shop control and the selling area share the corner below the bench, centred on the
    # selling point.
    sx, sy = 540 + SELL_POINT[0] * 1920 / (2 * ORTHO), 960 + SELL_POINT[1] * 1920 / (2 * ORTHO)
    for c in canvas["children"]:
        if c["name"] in ("ShowPickerButton", "SellPieceArea"):
            for o in [c] + c.get("children", []):
                r = component(o, "UIRect")
                r["x"], r["y"] = round(sx, 3), round(sy, 3)
                # A little larger than the two-unit square that sells, and on the screen.
                r["width"] = r["height"] = 176 if c["name"] == "SellPieceArea" else 172
    replace_child(canvas, shop_panel(), before="ResultText")
    replace_child(canvas, upgrade_panel(), before="ResultText")
    replace_child(canvas, synergy_panel(), before="ResultText")


if __name__ == "__main__":
    # Alone, one generator would drop what the later ones add: every one runs the whole chain.
    import gen_scene  # noqa: E402
    gen_scene.main()
