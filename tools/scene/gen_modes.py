#!/usr/bin/env python3
"""Writes the lobby's choice of mode into Resources/Scenes/Main.json: four controls (Normal and
Hard left of the board, Endless and Daily right of it, over the roads, which are idle in the lobby;
the board's tiles stay free), inside the lobby's panel so that they show and hide with the lobby,
and the ModeManager that answers them. A link of tools/scene/gen_scene.py's
chain, after gen_phone.py; run alone, it runs the chain. Running it twice changes nothing."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scene_file  # noqa: E402
from scene_file import put  # noqa: E402
from gen_layout import BLUE, GREY, button, rect  # noqa: E402

MODES = ["Normal", "Hard", "Endless", "Daily"]
MANAGER = ("/Managers/ModeManager", "ModeManager")
# Two columns of two controls of 240 x 140 units beside the board, under the lobby's panel.
COLUMNS_X = (140, 940)
ROWS_Y = (1180, 1020)
WIDTH, HEIGHT = 240, 140


def chooser():
    controls = []
    for i, name in enumerate(MODES):
        x, y = COLUMNS_X[i // 2], ROWS_Y[i % 2]
        controls.append(button(name, x, y, WIDTH, HEIGHT, GREY, name, 44, *MANAGER, "OnClicked" + name))
    return {"name": "ModeChooser", "components": [rect(540, 1100, 1080, 300, False)], "children": controls}


def apply(d):
    """Writes this generator's part into the scene `d`, in place."""
    objects = {o["name"]: o for o in d["objects"]}
    canvas = objects["Canvas"]
    panel = next(c for c in canvas["children"] if c["name"] == "TopPlayPanel")
    put(panel["children"], chooser())
    managers = objects["Managers"]["children"]
    put(managers, {"name": "ModeManager", "components": [{
        "type": "ModeManager",
        "_modePlates": ["/Canvas/TopPlayPanel/ModeChooser/" + name for name in MODES],
        "_chosenColor": BLUE, "_otherColor": GREY}]})


if __name__ == "__main__":
    import gen_scene
    gen_scene.main()
