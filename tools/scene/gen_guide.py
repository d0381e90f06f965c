#!/usr/bin/env python3
"""Writes the first-run guide's widgets into Resources/Scenes/Main.json: the coach panel (its text,
Next and Skip guide), the two marks it lays over what a step names, "How to play" in the lobby and
in the settings panel, and the GuideManager. A link of tools/scene/gen_scene.py's chain after
gen_phone.py (which writes the settings panel this adds to); run alone, it runs the chain. Running
it twice changes nothing."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_file import large_layout, put  # noqa: E402
from gen_layout import BLUE, GOLD, GREEN, GREY, NAVY_DARK, button, label, plate, rect  # noqa: E402
from gen_phone import CLOSE_Y  # noqa: E402

GUIDE = ("/Managers/GuideManager", "GuideManager")
# Over the board's middle rows, between the roads: the shop, the top row (where the first piece
# goes), the bench, both roads (where the enemies walk) and the sets' columns stay in sight. Above
# the 100 % text size it grows over the whole space between the roads, for the longest step at 150 %.
PANEL = (540, 800, 600, 460)
PANEL_LARGE = (540, 800, 660, 640)
MARK = "UI/GuideMark"
# In a top corner of the lobby's title panel, beside the logo (History has the other).
HOW_TO_PLAY_LOBBY = (142, 1697, 224, 132)


def mark(name):
    return {"name": name, "active": False, "components": [
        rect(540, 960, 150, 150, False), {"type": "Image", "color": GOLD, "sprite": MARK, "slice": 30}]}


def coach_places(panel, skip_w, next_w):
    """The panel, its text and its two controls (with their captions) for a panel at `panel`."""
    x, y, w, h = panel
    skip = (x - 135 - (skip_w - 290) / 2, y - h / 2 + 80, skip_w, 132)
    nxt = (x + 165, y - h / 2 + 80, next_w, 132)
    return [("/Canvas/GuidePanel", panel), ("/Canvas/GuidePanel/Text", (x, y + 80, w - 40, h - 190)),
            ("/Canvas/GuidePanel/Skip", skip), ("/Canvas/GuidePanel/Skip/Label", skip),
            ("/Canvas/GuidePanel/Next", nxt), ("/Canvas/GuidePanel/Next/Label", nxt)]


def coach_panel():
    places = dict(coach_places(PANEL, 290, 230))
    x, y, w, h = PANEL
    tx, ty, tw, th = places["/Canvas/GuidePanel/Text"]
    sx, sy, sw, sh = places["/Canvas/GuidePanel/Skip"]
    nx, ny, nw, nh = places["/Canvas/GuidePanel/Next"]
    return {"name": "GuidePanel", "active": False,
            "components": [rect(x, y, w, h, False), plate(NAVY_DARK, 0.94)],
            "children": [label("Text", tx, ty, tw, th, "", 40),
                         button("Skip", sx, sy, sw, sh, GREY, "Skip guide", 40, *GUIDE, "OnClickedSkipGuide"),
                         button("Next", nx, ny, nw, nh, GREEN, "Next", 44, *GUIDE, "OnClickedNext")]}


def find(children, name):
    return next(c for c in children if c["name"] == name)


def set_rect(obj, x, y, w, h):
    for o in [obj] + obj.get("children", []):
        r = next(c for c in o["components"] if c["type"] == "UIRect")
        r.update({"x": x, "y": y, "width": w, "height": h})


def apply(d):
    """Writes this generator's part into the scene `d`, in place."""
    objects = {o["name"]: o for o in d["objects"]}
    kids = objects["Canvas"]["children"]
    managers = objects["Managers"]["children"]

    x, y, w, h = HOW_TO_PLAY_LOBBY
    lobby = button("HowToPlayButton", x, y, w, h, BLUE, "How to play", 36, *GUIDE, "OnClickedHowToPlay")
    # In the lobby's title panel: shown exactly when the lobby is.
    put(find(kids, "TopPlayPanel").setdefault("children", []), lobby)
    # Its own row of the settings panel, beside Close.
    panel = find(find(kids, "SettingsPanel")["children"], "Box")
    set_rect(find(panel["children"], "Close"), 720, CLOSE_Y, 300, 132)
    put(panel["children"], button("HowToPlay", 360, CLOSE_Y, 380, 132, BLUE, "How to play", 40, *GUIDE,
                                  "OnClickedHowToPlay"))
    # Over the game and its covers, under the settings panel and Play's question (both modal).
    for name in ("GuideFrom", "GuideTo", "GuidePanel"):
        if any(c["name"] == name for c in kids):
            kids.remove(find(kids, name))
    at = kids.index(find(kids, "SettingsPanel"))
    kids[at:at] = [mark("GuideFrom"), mark("GuideTo"), coach_panel()]
    put(managers, large_layout("GuideLayout", coach_places(PANEL_LARGE, 320, 250)))
    put(managers, {"name": "GuideManager", "components": [{
        "type": "GuideManager", "_guidePanel": "/Canvas/GuidePanel", "_guideText": "/Canvas/GuidePanel/Text",
        "_fromMark": "/Canvas/GuideFrom", "_toMark": "/Canvas/GuideTo", "_placeTile": 2}]})


if __name__ == "__main__":
    # Alone, one generator would drop what the later ones add: every one runs the whole chain.
    import gen_scene  # noqa: E402
    gen_scene.main()
