#!/usr/bin/env python3
"""Writes the lobby's run statistics into Resources/Scenes/Main.json: the panel of the run just
played (over a cover, closed by a tap anywhere), its chart of lives lost per stage, the
History control beside Continue and the history of the last runs over a cover, and their manager.
A link of tools/scene/gen_scene.py's chain after gen_phone.py; run alone, it runs the chain.
Running it twice changes nothing."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scene_file  # noqa: E402
from scene_file import fitting, large_layout, put  # noqa: E402
from gen_layout import GREEN, GREY, MUTED, NAVY, NAVY_DARK, GOLD, button, cover, fill, handler, label, plate, rect  # noqa: E402

VIEW = ("/Managers/RunStatsView", "RunStatsView")
BARS = 30
CHART_X, CHART_W = 540, 900
BAR_BOTTOM, BAR_MAX = 1190, 160
# The run's panel above the 100 % text size: taller, its rows apart for the chart's caption on two
# lines and a line more for the pieces and the synergies.
PANEL = "/Canvas/RunStatsCover/RunStatsPanel"
STATS_LARGE = [(PANEL, (540, 1135, 1000, 1240)), (PANEL + "/Title", (540, 1690, 940, 110)),
               (PANEL + "/Gold", (540, 1595, 940, 80)), (PANEL + "/ChartCaption", (540, 1490, 940, 130)),
               (PANEL + "/Chart", (CHART_X, 1240 + BAR_MAX / 2, CHART_W, BAR_MAX)),
               (PANEL + "/ChartStages", (540, 1195, 940, 70)), (PANEL + "/Pieces", (540, 980, 940, 340)),
               (PANEL + "/Synergies", (540, 710, 940, 170)), (PANEL + "/Hint", (540, 570, 940, 70))]
# The history above 100 %: wide enough for a run on one line at the largest size.
HISTORY_LARGE = [("/Canvas/HistoryCover/HistoryPanel", (540, 960, 1060, 1500)),
                 ("/Canvas/HistoryCover/HistoryPanel/Runs", (540, 960, 1020, 1160))]
SLOT_HISTORY = (938, 1697, 224, 132)
HISTORY_TOP = 1570  # the list of runs hangs from here, a line of LINE units a run
LINE = 44


def stats_panel():
    """Over a cover that closes it at a tap anywhere: Play below still starts a run at once in
    scripts, which press it straight."""
    bar_w = CHART_W / BARS
    bars = []
    for i in range(BARS):
        x = CHART_X - CHART_W / 2 + bar_w * (i + 0.5)
        bars.append({"name": "Bar%d" % (i + 1), "components": [
            rect(round(x, 2), BAR_BOTTOM + 3, round(bar_w - 6, 2), 6, False), fill(GREY)]})
    chart = {"name": "Chart", "components": [rect(CHART_X, BAR_BOTTOM + BAR_MAX / 2, CHART_W, BAR_MAX, False)],
             "children": bars}
    panel = {"name": "RunStatsPanel",
             "components": [rect(540, 1080, 1000, 1100, False), plate(NAVY_DARK)],
             "children": [
                 fitting(label("Title", 540, 1560, 940, 90, "Won: all 30 stages cleared", 56, GOLD)),
                 label("Gold", 540, 1470, 940, 60, "Gold earned 0, spent 0", 40),
                 label("ChartCaption", 540, 1395, 940, 60, "Lives lost by stage", 36, MUTED),
                 chart,
                 label("ChartStages", 540, 1150, 940, 50, "stages 1 to 30", 36, MUTED),
                 label("Pieces", 540, 950, 940, 280, "Damage by piece", 36),
                 label("Synergies", 540, 700, 940, 110, "No synergy was on", 36),
                 label("Hint", 540, 585, 940, 50, "Tap to close", 36, MUTED)]}
    o = cover("RunStatsCover", [0.0, 0.0, 0.0], 0.6)
    o["components"].append(handler(*VIEW, "OnClickedCloseStats"))
    o["children"] = [panel]
    return o


def history_panel():
    o = cover("HistoryCover", [0.0, 0.0, 0.0], 0.6)
    o["children"] = [{"name": "HistoryPanel", "components": [rect(540, 960, 1000, 1500), plate(NAVY)],
                      "children": [fitting(label("Title", 540, 1640, 900, 90, "Last runs", 60)),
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
    for name in ("RunStatsCover", "HistoryCover"):
        if any(c["name"] == name for c in kids):
            kids.remove(find(kids, name))
    # Under the modals the phone generator appends (settings, Play's question); the history is a
    # modal of its own, over everything.
    at = kids.index(find(kids, "SettingsPanel"))
    x, y, w, h = SLOT_HISTORY
    kids.insert(at, stats_panel())
    # In the lobby's title panel, as How to play is: it shows with the lobby.
    put(find(kids, "TopPlayPanel").setdefault("children", []),
        button("HistoryButton", x, y, w, h, GREY, "History", 36, *VIEW, "OnClickedHistory"))
    kids.append(history_panel())
    p = "/Canvas/RunStatsCover/RunStatsPanel/"
    put(managers, large_layout("RunStatsLayout", STATS_LARGE + HISTORY_LARGE))
    put(managers, {"name": "RunStatsView", "components": [{
        "type": "RunStatsView", "_panel": "/Canvas/RunStatsCover", "_chart": p + "Chart", "_titleText": p + "Title",
        "_goldText": p + "Gold", "_bars": [p + "Chart/Bar%d" % (i + 1) for i in range(BARS)],
        "_chartText": p + "ChartCaption", "_chartStagesText": p + "ChartStages", "_piecesText": p + "Pieces",
        "_synergyText": p + "Synergies", "_barBottom": BAR_BOTTOM, "_barMaxHeight": BAR_MAX,
        "_historyBtn": "/Canvas/TopPlayPanel/HistoryButton", "_historyPanel": "/Canvas/HistoryCover",
        "_historyText": "/Canvas/HistoryCover/HistoryPanel/Runs", "_historyTop": HISTORY_TOP,
        "_lineHeight": LINE}]})


if __name__ == "__main__":
    import gen_scene  # noqa: E402
    gen_scene.main()
