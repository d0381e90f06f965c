#!/usr/bin/env python3
"""Writes the feedback of refusals and drags into Resources/Scenes/Main.json: the toast that says
why an action was refused (over the board's first rows, below the shop, pressing through), the
selling area's price, the drop mark a finger's drag shows, the sale's and the merge's sounds, and
their managers. A link of tools/scene/gen_scene.py's chain after gen_phone.py (gen_layout.py
writes the selling area this adds to); run alone, it runs the chain. Running it twice changes
nothing."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_layout import GOLD, NAVY_DARK, label, plate, rect, sound  # noqa: E402
from scene_file import put  # noqa: E402

# Over the board's first row, clear of the shop above it, the stage banner below and the merge
# tickets and synergy labels at the sides.
TOAST = (540, 1190, 800, 130)
# Sounds beside the Parts' own: name -> (seconds, volume).
SOUNDS = [("Sell", 0.45, 0.5), ("Merge", 0.7, 0.55)]


def find(children, name):
    return next(c for c in children if c["name"] == name)


def toast():
    x, y, w, h = TOAST
    return {"name": "Toast", "active": False, "components": [rect(x, y, w, h, False), plate(NAVY_DARK, 0.9)],
            "children": [label("Text", x, y, w - 40, h - 20, "", 40)]}


def sell_price(area):
    """The selling area says what the held piece sells for under its caption."""
    r = next(c for c in area["components"] if c["type"] == "UIRect")
    x, y, w, h = r["x"], r["y"], r["width"], r["height"]
    area["children"] = [label("Label", x, y + 0.16 * h, w, 0.45 * h, "Sell", 48),
                        label("Price", x, y - 0.24 * h, w, 0.3 * h, "+3 gold", 36, GOLD)]


def drop_mark():
    """Where a lifted piece will drop: a gold ring at the finger, over the tiles and pieces (the
    selling area, a widget, covers it: its price says what a drop there does)."""
    return {"name": "DropMark", "active": False, "scale": [0.9, 0.9, 1], "components": [
        {"type": "SpriteRenderer", "sprite": "Effect/Range", "sortingOrder": 9, "color": GOLD, "alpha": 0.9}]}


def apply(d):
    """Writes this generator's part into the scene `d`, in place."""
    objects = d["objects"]
    by_name = {o["name"]: o for o in objects}
    kids = by_name["Canvas"]["children"]
    managers = by_name["Managers"]["children"]

    # Above the board's widgets and covers, below the modal settings panel.
    if any(c["name"] == "Toast" for c in kids):
        kids.remove(find(kids, "Toast"))
    kids.insert(kids.index(find(kids, "SettingsPanel")), toast())
    sell_price(find(kids, "SellPieceArea"))

    if any(o["name"] == "DropMark" for o in objects):
        objects.remove(find(objects, "DropMark"))
    objects.insert(objects.index(by_name["Canvas"]), drop_mark())

    sounds = find(managers, "SoundManager")
    names = {n for n, _, _ in SOUNDS}
    sounds["children"] = [s for s in sounds.get("children", []) if s["name"] not in names] + [
        sound(name, seconds, volume) for name, seconds, volume in SOUNDS]

    put(managers, {"name": "ToastView", "components": [{
        "type": "ToastView", "_panel": "/Canvas/Toast", "_plate": "/Canvas/Toast", "_text": "/Canvas/Toast/Text"}]})
    put(managers, {"name": "DragView", "components": [{
        "type": "DragView", "_dropMark": "/DropMark", "_sellPrice": "/Canvas/SellPieceArea/Price"}]})


if __name__ == "__main__":
    # Alone, one generator would drop what the later ones add: every one runs the whole chain.
    import gen_scene  # noqa: E402
    gen_scene.main()
