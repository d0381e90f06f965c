#!/usr/bin/env python3
"""Writes the look of Resources/Scenes/Main.json: every Canvas widget but the pieces' own (the shop,
the upgrade tickets and the synergy markers, which tools/scene/gen_pieces.py writes), the order in
which the Canvas draws them, the widget references of UIManager and ScreenFeedback, the drawn path
from the spawn point to the end, the enemies' body and health bar, and the sounds of the look
(hits, deaths, a split, a stage cleared, victory and defeat). Widgets on the Canvas that it does
not know are kept, below the covers. The pause dims only the board: its cover comes first, under
every widget, and takes no presses. Running it twice changes nothing.

The reference screen is 1080 x 1920 pixels, origin bottom-left; the camera shows 24 world units
on its height (80 px a unit). The ad banner takes the top 140 px. Bands, top to bottom:
  1640..1776  status bar: lives, gold, stage, play speed, pause
  1500..1636  count-down (next stage, seconds, the next wave, skip) or, in a stage, the stage panel
  1304..1498  the shop (gen_pieces.py)
  1160..1304  the board's top row; the board reaches down to 392, the path runs round it (x 172
              and 908, y 1352); beside it the merge tickets and the synergies (gen_pieces.py)
     8..344   the bench; the shop control and selling area bottom right
On a 360 x 640 phone a reference pixel is a third of a CSS pixel: every text is 36 high or more
and every control takes presses over 132 x 132 or more.
In the lobby the board shows but the bench does not: the title and the best stage sit on a panel
above the board, Play below it.

One link of tools/scene/gen_scene.py's chain; run alone, it runs the chain.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scene_file  # noqa: E402
from scene_file import fitting  # noqa: E402,F401


W, H = 1080, 1920
PPU = H / 24.0
PLATE = "UI/Plate"  # a white rounded plate, tinted; drawn nine-sliced so every corner is alike
SLICE = 30

# The palette: one navy for panels, one colour per kind of control, light text.
NAVY = [0.12, 0.14, 0.24]
NAVY_DARK = [0.08, 0.09, 0.16]
GREEN = [0.15, 0.44, 0.24]
BLUE = [0.2, 0.33, 0.62]
RED = [0.58, 0.17, 0.17]
GREY = [0.3, 0.32, 0.4]
WHITE = [1.0, 1.0, 1.0]
GOLD = [1.0, 0.84, 0.3]
MUTED = [0.78, 0.8, 0.88]

# Slots kept free for widgets still to come (centre x, y, width, height): a "Continue" control
# under Play, a settings control in the lobby and on the paused sign, the next wave's preview in
# the count-down band, the enemies left in the stage band.
STATUS_Y, STATUS_H = 1708, 136
COUNT_Y, COUNT_H = 1568, 136
SLOT_CONTINUE = (520, 105, 560, 132)
SLOT_SETTINGS_LOBBY = (972, 105, 196, 132)
SLOT_SETTINGS_PAUSED = (805, 1136, 236, 132)
SLOT_NEXT_WAVE = (660, COUNT_Y, 528, 132)
SLOT_ENEMIES_LEFT = (700, COUNT_Y, 560, 76)

# The Canvas children gen_pieces.py writes; kept as they are, in this place of the drawing order.
PIECES_OWNED = ["ShopPanel", "UpgradePanel", "SynergyPanel"]


def rect(x, y, w, h, hit=True):
    r = {"type": "UIRect", "x": x, "y": y, "width": w, "height": h}
    if not hit:
        r["raycastTarget"] = False
    return r


def plate(color, alpha=None):
    c = {"type": "Image", "color": color, "sprite": PLATE, "slice": SLICE}
    if alpha is not None:
        c["alpha"] = alpha
    return c


def fill(color, alpha=1.0):
    return {"type": "Image", "color": color, "alpha": alpha}


def icon(sprite):
    return {"type": "Image", "color": WHITE, "sprite": sprite}


def text(t, size, color=WHITE):
    return {"type": "Text", "text": t, "fontSize": size, "color": color}


def label(name, x, y, w, h, t, size, color=WHITE):
    return {"name": name, "components": [rect(x, y, w, h, False), text(t, size, color)]}



def handler(target, component, method):
    return {"type": "Button", "onClick": [{"target": target, "component": component, "method": method}]}


def button(name, x, y, w, h, color, caption, size, target, component, method):
    """A labelled control: a plate and its caption, no icon under the words. The caption grows with
    the text size up to its plate's edges."""
    return {"name": name, "components": [rect(x, y, w, h), plate(color), handler(target, component, method)],
            "children": [fitting(label("Label", x, y, w, h, caption, size))]}


def cover(name, color, alpha, hit=True, active=False):
    """A full-screen rectangle drawn over what comes before it: dims the board under a modal."""
    o = {"name": name, "components": [rect(W / 2, H / 2, W, H, hit), fill(color, alpha)]}
    if not active:
        o["active"] = False
    return o


def lobby():
    panel = {
        "name": "TopPlayPanel",
        "components": [rect(540, 1545, 1040, 440, False), plate(NAVY)],
        "children": [
            {"name": "Logo", "components": [rect(540, 1690, 560, 120, False), icon("UI/Title")]},
            fitting(label("TitleText", 540, 1560, 960, 130, "Merge Suits", 112)),
            fitting(label("TopPlayText", 540, 1405, 900, 84, "Top Stage : 0", 56, GOLD)),
        ],
    }
    play = button("PlayButton", 540, 280, 560, 160, GREEN, "Play", 80,
                  "/Managers/InGameManager", "InGameManager", "OnClickedPlayBtn")
    errors = {"name": "DataErrorText", "active": False,
              "components": [rect(540, 560, 1000, 700, False), plate(NAVY_DARK), text("", 40)]}
    return [panel, play, errors]


def count_panel():
    return {
        "name": "CountPanel",
        "components": [rect(540, COUNT_Y, 1064, COUNT_H, False), plate(NAVY_DARK)],
        "children": [
            # Wide enough for a two-digit stage on one line at a phone's 12 px (its glyphs are
            # rounded up to whole pixels); the count's two digits keep 84.
            fitting(label("NextStageText", 160, COUNT_Y, 296, 120, "Next Stage : 1", 36)),
            fitting(label("CountText", 350, COUNT_Y, 84, 120, "10", 64, GOLD)),
            button("SkipButton", 996, COUNT_Y, 136, 132, BLUE, "Skip", 44,
                   "/Managers/UIManager", "UIManager", "OnClickedSkipCount"),
        ],
    }


def stage_panel():
    return {
        "name": "StagePanel",
        "active": False,
        "components": [rect(540, COUNT_Y, 1064, COUNT_H, False), plate(NAVY_DARK)],
        "children": [
            fitting(label("StageLabel", 150, COUNT_Y, 160, 120, "Stage", 40, MUTED)),
            fitting(label("StageTitle", 275, COUNT_Y, 80, 120, "1", 52)),
        ],
    }


def shop_control(existing):
    """The control that reopens the shop and the selling area share the corner gen_pieces.py places."""
    def at(name, default):
        for c in existing:
            if c["name"] == name:
                r = next(k for k in c["components"] if k["type"] == "UIRect")
                return r["x"], r["y"], r["width"], r["height"]
        return default
    sx, sy, sw, sh = at("ShowPickerButton", (972.0, 92.0, 172, 172))
    shop = button("ShowPickerButton", sx, sy, sw, sh, BLUE, "Shop", 52,
                  "/Managers/PiecePickerManager", "PiecePickerManager", "OpenPickerPanel")
    shop["active"] = False
    ax, ay, aw, ah = at("SellPieceArea", (972.0, 92.0, 176, 176))
    sell = {"name": "SellPieceArea", "active": False,
            "components": [rect(ax, ay, aw, ah), plate(RED)],
            "children": [fitting(label("Label", ax, ay, aw, ah, "Sell", 52))]}
    return [shop, sell]


def banner():
    return {"name": "StageBanner", "active": False,
            "components": [rect(540, 880, 770, 130, False), plate([0.12, 0.34, 0.2])],
            "children": [fitting(label("Text", 540, 880, 740, 110, "Stage 1 cleared  +5 gold", 48))]}


def pause_cover():
    """While paused the board dims under every other widget, which all stay live (a pause is time to
    plan: buy, drag, sell), and a banner sits between the board's first two rows, clear of the stage
    banner, with Resume and, from gen_phone.py, Settings."""
    o = cover("PauseCover", [0.0, 0.0, 0.0], 0.55, hit=False)
    o["children"] = [{
        "name": "PauseSign",
        "components": [rect(540, 1136, 776, 156, False), plate(NAVY)],
        "children": [
            fitting(label("Title", 280, 1136, 240, 110, "Paused", 60)),
            button("ResumeButton", 545, 1136, 260, 132, GREEN, "Resume", 52,
                   "/Managers/PlayInfoManager", "PlayInfoManager", "OnClickedPause"),
        ],
    }]
    return o


def offer():
    return {
        "name": "AdChancePanel",
        "active": False,
        "components": [rect(540, 960, 920, 560), plate(NAVY)],
        "children": [
            label("Message", 540, 1100, 840, 200, "Watch a video for 5 more lives?", 52),
            button("AcceptButton", 315, 830, 380, 140, GREEN, "Watch", 56,
                   "/Managers/AdManager", "AdManager", "PlayRewardAd"),
            button("DeclineButton", 765, 830, 380, 140, GREY, "No, thanks", 48,
                   "/Managers/UIManager", "UIManager", "CloseAdChange"),
        ],
    }


def result():
    return {"name": "ResultText", "active": False,
            "components": [rect(540, 1000, 960, 300, False), plate([0.42, 0.1, 0.12]),
                           dict(text("", 96), fit=True)]}


def status_bar():
    speed = {"name": "PlaySpeedButton",
             "components": [rect(866, STATUS_Y, 132, 132), icon("UI/Speed1"),
                            {"type": "Button", "onClick": [{"target": "/Managers/PlayInfoManager",
                                                            "component": "PlayInfoManager",
                                                            "method": "OnClickedPlaySpeed"}]}]}
    pause = {"name": "PauseButton",
             "components": [rect(1002, STATUS_Y, 132, 132), icon("UI/Pause"),
                            {"type": "Button", "onClick": [{"target": "/Managers/PlayInfoManager",
                                                            "component": "PlayInfoManager",
                                                            "method": "OnClickedPause"}]}]}
    return {
        "name": "PlayInfoPanel",
        "active": False,
        "components": [rect(540, STATUS_Y, 1064, STATUS_H, False), plate(NAVY)],
        "children": [
            {"name": "LifeIcon", "components": [rect(60, STATUS_Y, 60, 60, False), icon("UI/Life")]},
            fitting(label("LifeValue", 150, STATUS_Y, 110, 120, "10", 52)),
            {"name": "GoldIcon", "components": [rect(265, STATUS_Y, 60, 60, False), icon("UI/Gold")]},
            fitting(label("GoldValue", 365, STATUS_Y, 130, 120, "5", 52, GOLD)),
            fitting(label("StageLabel", 540, STATUS_Y, 180, 120, "Stage", 40, MUTED)),
            fitting(label("StageValue", 670, STATUS_Y, 80, 120, "1", 52)),
            speed,
            pause,
        ],
    }


def ui_manager():
    c = "/Canvas/"
    return {"type": "UIManager",
            "_topPlayPanel": c + "TopPlayPanel", "_topPlayText": c + "TopPlayPanel/TopPlayText",
            "_playBtn": c + "PlayButton", "_playInfoPanel": c + "PlayInfoPanel",
            "_lifeValue": c + "PlayInfoPanel/LifeValue", "_goldValue": c + "PlayInfoPanel/GoldValue",
            "_countPanel": c + "CountPanel", "_nextStagePanel": c + "CountPanel/NextStageText",
            "_countText": c + "CountPanel/CountText", "_stagePanel": c + "StagePanel",
            "_stageTitle": c + "StagePanel/StageTitle", "_resultText": c + "ResultText",
            "_adChancePanel": c + "AdChancePanel", "_showPickerObj": c + "ShowPickerButton",
            "_sellPieceObj": c + "SellPieceArea", "_playSpeedImage": c + "PlayInfoPanel/PlaySpeedButton",
            "_playSpeedSprites": ["UI/Speed1", "UI/Speed2", "UI/Speed3"],
            "_dataErrorText": c + "DataErrorText"}


def screen_feedback():
    c = "/Canvas/"
    return {"name": "ScreenFeedback", "components": [{
        "type": "ScreenFeedback",
        "_pauseCover": c + "PauseCover", "_offerCover": c + "OfferCover", "_resultCover": c + "ResultCover",
        "_pauseImage": c + "PlayInfoPanel/PauseButton", "_pauseSprite": "UI/Pause", "_resumeSprite": "UI/Resume",
        "_stageValue": c + "PlayInfoPanel/StageValue", "_banner": c + "StageBanner",
        "_bannerText": c + "StageBanner/Text", "_lifeFlash": c + "LifeFlash", "_resultPanel": c + "ResultText",
        "_stageClearSound": "StageClear", "_victorySound": "Victory", "_defeatSound": "Defeat"}]}


# Sounds of the look: name -> (seconds, copies, volume). Quiet where they repeat all stage long.
SOUNDS = [
    ("Hit", 0.12, 3, 0.22),
    ("EnemyDie", 0.3, 3, 0.4),
    ("Split", 0.35, 2, 0.45),
    ("StageClear", 1.0, 1, 0.6),
    ("Victory", 1.6, 1, 0.7),
    ("Defeat", 1.4, 1, 0.6),
    ("LevelUp", 1.1, 1, 0.6),
    ("BossArrive", 1.6, 1, 0.65),
]
# The background loop: its length, and a volume that leaves every effect room above it.
BG_SECONDS, BG_VOLUME = 16.0, 0.4


def sound(name, seconds, volume):
    return {"name": name, "components": [
        {"type": "AudioSource", "clip": "Sounds/" + name, "clipLength": seconds},
        {"type": "Sound", "_name": name, "_isLoop": False, "_makeSure": False, "volume": volume}]}


def enemy_look(prefab):
    """The enemy's sprite moves to a bobbing body; a health bar floats above it."""
    keep = [c for c in prefab["components"] if c["type"] not in ("SpriteRenderer", "EnemyAnimManager", "EnemyLook")]
    look = {"type": "EnemyLook", "_body": "Body", "_bar": "HealthBar", "_barFill": "HealthBar/Fill",
            "_barWidth": 0.9, "_barHeight": 0.62, "_minDrawn": 1.45, "_spriteSize": 1.28}
    # After the movement manager, before the steps; the steps are found by their own type.
    at = next(i for i, c in enumerate(keep) if c["type"] == "EnemyMoveManager") + 1
    prefab["components"] = keep[:at] + [look] + keep[at:]
    prefab["children"] = [
        {"name": "Body", "components": [{"type": "SpriteRenderer", "sortingOrder": 5}, {"type": "EnemyAnimManager"}]},
        {"name": "HealthBar", "active": False, "children": [
            {"name": "Back", "scale": [0.98, 0.16, 1],
             "components": [{"type": "SpriteRenderer", "sprite": "UI/Bar", "sortingOrder": 6,
                             "color": [0.1, 0.1, 0.12], "alpha": 0.85}]},
            {"name": "Fill", "scale": [0.9, 0.1, 1],
             "components": [{"type": "SpriteRenderer", "sprite": "UI/Bar", "sortingOrder": 6,
                             "color": [0.3, 0.85, 0.35], "drawDepth": -0.01}]},
        ]},
    ]


def path_look(path):
    """A road under the enemies from the spawn point through every waypoint, a gate at each end."""
    points = [p["position"] for p in path["children"]]
    return {"name": "PathLook", "children": [
        {"name": "Road", "components": [{"type": "LineRenderer", "positions": points, "width": 0.62,
                                         "color": [0.3, 0.27, 0.24], "sortingOrder": -2}]},
        {"name": "Lane", "components": [{"type": "LineRenderer", "positions": points, "width": 0.08,
                                         "color": [0.55, 0.5, 0.4], "alpha": 0.6, "sortingOrder": -1}]},
        {"name": "Start", "position": points[0], "components": [
            {"type": "SpriteRenderer", "sprite": "Board/PathStart", "sortingOrder": -1}]},
        {"name": "End", "position": points[-1], "components": [
            {"type": "SpriteRenderer", "sprite": "Board/PathEnd", "sortingOrder": -1}]},
    ]}



def apply(d):
    """Writes this generator's part into the scene `d`, in place."""
    objects = d["objects"]
    by_name = {o["name"]: o for o in objects}
    managers = by_name["Managers"]["children"]
    canvas = by_name["Canvas"]
    old = canvas.get("children", [])
    old_names = {c["name"] for c in old}

    below_covers = lobby() + [c for c in old if c["name"] in PIECES_OWNED]
    below_covers += [count_panel(), stage_panel()] + shop_control(old) + [banner()]
    covers = [cover("OfferCover", [0.0, 0.0, 0.0], 0.6), offer(),
              cover("ResultCover", [0.0, 0.0, 0.0], 0.55), result(), status_bar(),
              cover("LifeFlash", [0.9, 0.08, 0.08], 0.0, hit=False, active=True)]
    ours = {c["name"] for c in below_covers + covers}
    # Widgets this file does not write stay, drawn below the covers. Names it once wrote and no
    # longer does go.
    retired = {"ResultCover", "OfferCover", "PauseCover", "LifeFlash"}
    foreign = [c for c in old if c["name"] not in ours and c["name"] not in retired and c["name"] not in
               ("PlaySpeedButton", "PauseButton")]
    missing = [n for n in PIECES_OWNED if n not in old_names]
    if missing:
        sys.exit("Main.json: the Canvas has no %s; run tools/scene/gen_pieces.py first" % ", ".join(missing))
    canvas["children"] = [pause_cover()] + below_covers + foreign + covers

    for m in managers:
        if m["name"] == "UIManager":
            m["components"] = [ui_manager()]
    scene_file.put(managers, screen_feedback(), before="AdManager")

    sounds = next(m for m in managers if m["name"] == "SoundManager")
    kids = [s for s in sounds.get("children", []) if s["name"] not in {n for n, _, _, _ in SOUNDS}]
    for name, seconds, copies, volume in SOUNDS:
        kids += [sound(name, seconds, volume) for _ in range(copies)]
    sounds["children"] = kids
    for c in next(k for k in kids if k["name"] == "Bg")["components"]:
        if c["type"] == "AudioSource":
            c["clipLength"] = BG_SECONDS
        if c["type"] == "Sound":
            c["volume"] = BG_VOLUME

    enemy_look(d["prefabs"]["Enemy"])
    scene_file.put(objects, path_look(by_name["Path"]), before="Enemies")


if __name__ == "__main__":
    # Alone, one generator would drop what the later ones add: every one runs the whole chain.
    import gen_scene  # noqa: E402
    gen_scene.main()
