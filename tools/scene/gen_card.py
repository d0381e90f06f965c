#!/usr/bin/env python3
"""Writes the information card of the long press into Resources/Scenes/Main.json: the card (a
plate, a title and its lines, hidden until a press held still opens it), the cover that takes the
tap closing a card that stays after its press, and the InfoCardView manager that fills and places
them. The card is the Canvas's last child, drawn over every widget. A link of
tools/scene/gen_scene.py's chain after gen_phone.py; run alone, it runs the chain. Running it twice
changes nothing."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_file import fitting, put  # noqa: E402
from gen_layout import GOLD, H, MUTED, NAVY_DARK, W, WHITE, label, plate, rect  # noqa: E402

# Lines a card holds: a shop offer's card is the longest (price, damage, pace, two lines of how it
# attacks, targeting, two sets and how the ticket buys).
LINES = 12
CARD_WIDTH = 1000
TITLE_SIZE = 52
LINE_SIZE = 38  # a phone shows it at about 13 CSS px
PATH = "/Canvas/InfoCard"


def card():
    cover = {"name": "Cover",
             "components": [rect(W / 2, H / 2, W, H, False), {"type": "Image", "color": [0.0, 0.0, 0.0], "alpha": 0.35},
                            {"type": "Button", "onClick": []}]}
    # The rows grow with the text size (InfoCardView); a line wider than the card then shrinks back
    # toward its own size rather than break in two.
    texts = [fitting(label("Title", W / 2, H / 2, CARD_WIDTH - 60, 84, "", TITLE_SIZE, GOLD))]
    texts += [fitting(label("Line%d" % (i + 1), W / 2, H / 2, CARD_WIDTH - 60, 58, "", LINE_SIZE, WHITE))
              for i in range(LINES)]
    hint = label("Hint", W / 2, H / 2, CARD_WIDTH - 60, 58, "Tap anywhere to close", LINE_SIZE, MUTED)
    hint["active"] = False
    body = {"name": "Plate", "components": [rect(W / 2, H / 2, CARD_WIDTH, 600, False), plate(NAVY_DARK)],
            "children": texts + [hint]}
    return {"name": "InfoCard", "active": False, "components": [rect(W / 2, H / 2, W, H, False)],
            "children": [cover, body]}


def apply(d):
    """Writes this generator's part into the scene `d`, in place."""
    objects = {o["name"]: o for o in d["objects"]}
    kids = objects["Canvas"]["children"]
    managers = objects["Managers"]["children"]
    for c in [c for c in kids if c.get("name") == "InfoCard"]:
        kids.remove(c)
    kids.append(card())
    put(managers, {"name": "InfoCardView", "components": [{
        "type": "InfoCardView", "_card": PATH, "_plate": PATH + "/Plate", "_title": PATH + "/Plate/Title",
        "_lines": [PATH + "/Plate/Line%d" % (i + 1) for i in range(LINES)], "_cover": PATH + "/Cover",
        "_hint": PATH + "/Plate/Hint"}]})


if __name__ == "__main__":
    # Alone, one generator would drop what the later ones add: every one runs the whole chain.
    import gen_scene  # noqa: E402
    gen_scene.main()
