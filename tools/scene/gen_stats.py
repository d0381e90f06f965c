#!/usr/bin/env python3
"""Writes the lobby's run statistics into Resources/Scenes/Main.json: the panel of the run just
played (between the title and Play, closed by a tap on it), its chart of lives lost per stage, the
History control beside Continue and the history of the last runs over a cover, and their manager.
A link of tools/scene/gen_scene.py's chain after gen_phone.py; run alone, it runs the chain.
Running it twice changes nothing."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scene_file  # noqa: E402
from scene_file import put  # noqa: E402
from gen_layout import GREEN, GREY, MUTED, NAVY, NAVY_DARK, GOLD, button, cover, fill, handler, label, plate, rect  # noqa: E402

VIEW = ("/Managers/RunStatsView", "RunStatsView")
BARS = 30
CHART_X, CHART_W = 540, 900
BAR_BOTTOM, BAR_MAX = 880, 130
SLOT_HISTORY = (120, 105, 190, 132)


def stats_panel():
    bar_w = CHART_W / BARS
    bars = []
    for i in range(BARS):
        x = CHART_X - CHART_W / 2 + bar_w * (i + 0.5)
        bars.append({"name": "Bar%d" % (i + 1), "components": [
            rect(round(x, 2), BAR_BOTTOM + 3, round(bar_w - 6, 2), 6, False), fill(GREY)]})
    chart = {"name": "Chart", "components": [rect(CHART_X, BAR_BOTTOM + BAR_MAX / 2, CHART_W, BAR_MAX, False)],
             "children": bars}
    panel = {"name": "RunStatsPanel", "active": False,
             "components": [rect(540, 842, 1000, 930), plate(NAVY_DARK), handler(*VIEW, "OnClickedCloseStats")],
             "children": [
                 label("Title", 540, 1245, 940, 80, "Won: 30 stages cleared", 52, GOLD),
                 label("Gold", 540, 1160, 940, 60, "Gold earned 0, spent 0", 40),
                 label("ChartCaption", 540, 1075, 940, 60, "Lives lost by stage", 36, MUTED),
                 chart,
                 label("ChartFirst", 150, 845, 180, 50, "stage 1", 36, MUTED),
                 label("ChartLast", 930, 845, 180, 50, "stage 30", 36, MUTED),
                 label("Pieces", 540, 660, 940, 250, "Damage by piece", 36),
                 label("Synergies", 540, 480, 940, 100, "No synergy was on", 36),
                 label("Hint", 540, 405, 940, 46, "Tap to close", 36, MUTED)]}
    return panel


def history_panel():
    o = cover("HistoryCover", [0.0, 0.0, 0.0], 0.6)
    o["children"] = [{"name": "HistoryPanel", "components": [rect(540, 960, 1000, 1500), plate(NAVY)],
                      "children": [label("Title", 540, 1640, 900, 90, "Last runs", 60),
                                   label("Runs", 540, 960, 920, 1160, "No run played yet", 36),
                                   button("Close", 540, 300, 320, 132, GREEN, "Close", 48, *VIEW,
                                          "OnClickedCloseHistory")]}]
    return o


def find(children, name):
    return next(c for c in children if c["name"] == name)


def apply(d):
    """Writes this generator's part into the scene `d`, in place."""
    objects = {o["name"]: o for o in d["objects"]}
    kids = objects["Canvas"]["children"]
    managers = objects["Managers"]["children"]
    for name in ("RunStatsPanel", "HistoryButton", "HistoryCover"):
        if any(c["name"] == name for c in kids):
            kids.remove(find(kids, name))
    # Under the modals the phone generator appends (settings, Play's question); the history is a
    # modal of its own, over everything.
    at = kids.index(find(kids, "SettingsPanel"))
    x, y, w, h = SLOT_HISTORY
    kids.insert(at, button("HistoryButton", x, y, w, h, GREY, "History", 36, *VIEW, "OnClickedHistory"))
    kids.insert(at, stats_panel())
    kids.append(history_panel())
    p = "/Canvas/RunStatsPanel/"
    put(managers, {"name": "RunStatsView", "components": [{
        "type": "RunStatsView", "_panel": "/Canvas/RunStatsPanel", "_titleText": p + "Title",
        "_goldText": p + "Gold", "_bars": [p + "Chart/Bar%d" % (i + 1) for i in range(BARS)],
        "_chartText": p + "ChartCaption", "_chartLastText": p + "ChartLast", "_piecesText": p + "Pieces",
        "_synergyText": p + "Synergies", "_barBottom": BAR_BOTTOM, "_barMaxHeight": BAR_MAX,
        "_historyBtn": "/Canvas/HistoryButton", "_historyPanel": "/Canvas/HistoryCover",
        "_historyText": "/Canvas/HistoryCover/HistoryPanel/Runs"}]})


if __name__ == "__main__":
    import gen_scene  # noqa: E402
    gen_scene.main()
