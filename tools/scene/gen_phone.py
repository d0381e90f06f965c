#!/usr/bin/env python3
"""Writes the widgets that help a phone player into Resources/Scenes/Main.json, in the slots that
tools/scene/gen_layout.py keeps free: Continue under Play, the settings control in the lobby and on
the paused sign, the settings panel over everything, the question Play asks over a saved run, the
next wave's preview in the count-down band, the enemies left in the stage band, the synergies'
progress labels, and their managers. The last link of tools/scene/gen_scene.py's chain, after
gen_pieces.py, gen_combat.py and gen_layout.py (gen_layout.py writes the panels these go into);
run alone, it runs the chain. Running it twice changes nothing."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scene_file  # noqa: E402
from scene_file import fitting, put  # noqa: E402
from gen_layout import (BLUE, GOLD, GREEN, GREY, MUTED, NAVY, NAVY_DARK, RED, SLOT_CONTINUE,  # noqa: E402
                        SLOT_ENEMIES_LEFT, SLOT_NEXT_WAVE, SLOT_SETTINGS_LOBBY, SLOT_SETTINGS_PAUSED, button,
                        cover, icon, label, plate, rect, text)
from gen_pieces import SYNERGY_SLOTS, synergy_entry  # noqa: E402

SYNERGIES = ["Red", "Yellow", "Blue", "Purple", "Green", "Grey", "Spade", "Diamond", "Heart", "Clover"]
SETTINGS = ("/Managers/SettingsManager", "SettingsManager")


def settings_button(name, slot, caption, size):
    x, y, w, h = slot
    return button(name, x, y, w, h, GREY, caption, size, *SETTINGS, "OnClickedSettings")


# The settings panel's rows, top to bottom, 140 apart: music, effects, sound, reduced motion, damage
# numbers, haptics, palette, text size, language, reset best; How to play and Close share the last.
BOX_Y, BOX_H = 935, 1670
TITLE_Y = 1700
ROWS = [1570, 1430, 1290, 1150, 1010, 870, 730, 590, 450, 310]
CLOSE_Y = 170
ROW_W = 800


def settings_panel():
    """Modal, over a cover that dims the screen and takes the presses beside the panel; the reset's
    question comes over its own cover, above the panel."""
    rows = []
    for name, y in (("Music", ROWS[0]), ("Effects", ROWS[1])):
        rows += [fitting(label(name + "Label", 260, y, 300, 100, name, 48)),
                 button(name + "Down", 500, y, 132, 132, BLUE, "-", 60, *SETTINGS, "OnClicked%sDown" % name),
                 fitting(label(name + "Value", 660, y, 186, 100, "100%", 44)),
                 button(name + "Up", 820, y, 132, 132, BLUE, "+", 60, *SETTINGS, "OnClicked%sUp" % name)]
    confirm = cover("ConfirmPanel", [0.0, 0.0, 0.0], 0.5)
    confirm["children"] = [{"name": "Box", "components": [rect(540, 960, 880, 520), plate(NAVY_DARK)],
                            "children": [label("Question", 540, 1060, 800, 200, "Reset the best stage to 0?", 48),
                                         button("Yes", 330, 880, 300, 132, RED, "Reset", 48, *SETTINGS,
                                                "OnClickedConfirmReset"),
                                         button("No", 750, 880, 300, 132, BLUE, "Keep", 48, *SETTINGS,
                                                "OnClickedCancelReset")]}]
    o = cover("SettingsPanel", [0.0, 0.0, 0.0], 0.6)
    o["children"] = [{"name": "Box", "components": [rect(540, BOX_Y, 960, BOX_H), plate(NAVY)],
                      "children": [fitting(label("Title", 540, TITLE_Y, 600, 100, "Settings", 64))] + rows + [
                          button("MuteButton", 540, ROWS[2], ROW_W, 132, BLUE, "Sound: on", 48, *SETTINGS,
                                 "OnClickedMute"),
                          button("MotionButton", 540, ROWS[3], ROW_W, 132, BLUE, "Reduced motion: off", 44,
                                 *SETTINGS, "OnClickedMotion"),
                          button("NumbersButton", 540, ROWS[4], ROW_W, 132, BLUE, "Damage numbers: off", 44,
                                 *SETTINGS, "OnClickedNumbers"),
                          button("HapticsButton", 540, ROWS[5], ROW_W, 132, BLUE, "Vibration: on", 44,
                                 *SETTINGS, "OnClickedHaptics"),
                          button("PaletteButton", 540, ROWS[6], ROW_W, 132, BLUE, "Colour-blind palette: off", 44,
                                 *SETTINGS, "OnClickedPalette"),
                          button("TextSizeButton", 540, ROWS[7], ROW_W, 132, BLUE, "Text size: 100%", 44,
                                 *SETTINGS, "OnClickedTextSize"),
                          button("LanguageButton", 540, ROWS[8], ROW_W, 132, BLUE, "Language: English", 44,
                                 *SETTINGS, "OnClickedLanguage"),
                          button("ResetBest", 540, ROWS[9], ROW_W, 132, RED, "Reset best stage", 44, *SETTINGS,
                                 "OnClickedResetBest"),
                          button("Close", 540, CLOSE_Y, 320, 132, GREEN, "Close", 48, *SETTINGS,
                                 "OnClickedCloseSettings")]},
                     confirm]
    return o


def new_run_question():
    """What Play asks while a saved run waits: over a cover, so the lobby below takes no press."""
    lobby = ("/Managers/InGameManager", "InGameManager")
    o = cover("NewRunCover", [0.0, 0.0, 0.0], 0.6)
    o["children"] = [{"name": "NewRunPanel", "components": [rect(540, 960, 880, 600), plate(NAVY_DARK)],
                      "children": [fitting(label("Question", 540, 1150, 800, 110, "Start a new run?", 60)),
                                   fitting(label("Message", 540, 1020, 800, 150, "Your run at stage 1 will be lost.",
                                                 44)),
                                   button("NewRun", 330, 820, 340, 150, RED, "New run", 52, *lobby,
                                          "OnClickedNewRun"),
                                   button("Keep", 750, 820, 340, 150, BLUE, "Keep", 52, *lobby,
                                          "OnClickedKeepRun")]}]
    return o


def wave_preview():
    """A finger-sized slot per enemy kind: its sprite over its count; a red ring round a boss."""
    x0, y, w, h = SLOT_NEXT_WAVE
    slots = []
    width = w / 4
    for i in range(4):
        cx = x0 - w / 2 + width * (i + 0.5)
        boss = {"name": "Boss", "active": False,
                "components": [rect(cx, y + 21, 100, 100, False), dict(icon("Effect/Range"), color=[0.95, 0.25, 0.2])]}
        slots.append({"name": "Slot%d" % (i + 1), "components": [rect(cx, y, width, h, False)], "children": [
            {"name": "Icon", "components": [rect(cx, y + 21, 88, 88, False), icon("")], "children": [boss]},
            fitting(label("Count", cx, y - 45, width - 8, 42, "x1", 36, GOLD))]})
    return {"name": "WavePreview", "components": [rect(x0, y, w, h, False)], "children": slots}


def synergy_progress():
    """In each synergy marker's place while its set is incomplete: the set's icon and its count."""
    entries = []
    for name in SYNERGIES:
        x, y = SYNERGY_SLOTS[name]
        components, children = synergy_entry(name, x, y, NAVY_DARK, "0/4", MUTED)
        entries.append({"name": name + "Progress", "active": False, "components": components, "children": children})
    return {"name": "SynergyProgress", "components": [rect(540, 960, 1080, 1920, False)], "children": entries}


def find(children, name):
    return next(c for c in children if c["name"] == name)


def apply(d):
    """Writes this generator's part into the scene `d`, in place."""
    objects = {o["name"]: o for o in d["objects"]}
    canvas = objects["Canvas"]
    kids = canvas["children"]
    managers = objects["Managers"]["children"]

    x, y, w, h = SLOT_CONTINUE
    cont = button("ContinueButton", x, y, w, h, BLUE, "Continue", 52,
                  "/Managers/RunSaveManager", "RunSaveManager", "OnClickedContinue")
    cont["active"] = False
    put(kids, cont, before="PlayButton")
    kids.remove(cont)
    kids.insert(kids.index(find(kids, "PlayButton")) + 1, cont)
    put(kids, settings_button("SettingsButton", SLOT_SETTINGS_LOBBY, "Settings", 36))
    kids.remove(find(kids, "SettingsButton"))
    kids.insert(kids.index(cont) + 1, settings_button("SettingsButton", SLOT_SETTINGS_LOBBY, "Settings", 36))
    put(kids, synergy_progress())
    kids.remove(find(kids, "SynergyProgress"))
    kids.insert(kids.index(find(kids, "SynergyPanel")) + 1, synergy_progress())
    put(find(kids, "CountPanel")["children"], wave_preview())
    sx, sy, sw, sh = SLOT_ENEMIES_LEFT
    put(find(kids, "StagePanel")["children"], label("EnemiesLeft", sx, sy, sw, sh, "Enemies 0", 40, MUTED))
    sign = find(find(kids, "PauseCover")["children"], "PauseSign")
    # Inside the sign's banner, beside Resume.
    put(sign["children"], settings_button("SettingsButton", SLOT_SETTINGS_PAUSED, "Settings", 44))
    # The settings panel is modal: drawn over everything, the pause sign included; Play's question
    # comes over it, as Play still takes presses beside the panel.
    for name in ("SettingsPanel", "NewRunCover"):
        if any(c["name"] == name for c in kids):
            kids.remove(find(kids, name))
    kids.append(settings_panel())
    kids.append(new_run_question())
    put(managers, {"name": "InGameManager", "components": [{
        "type": "InGameManager", "_newRunPanel": "/Canvas/NewRunCover",
        "_newRunText": "/Canvas/NewRunCover/NewRunPanel/Message"}]})

    base = "/Canvas/SettingsPanel/Box/"
    put(managers, {"name": "RunSaveManager", "components": [{
        "type": "RunSaveManager", "_continueBtn": "/Canvas/ContinueButton",
        "_continueText": "/Canvas/ContinueButton/Label"}]}, before="InGameManager")
    put(managers, {"name": "SettingsManager", "components": [{
        "type": "SettingsManager", "_settingsBtn": "/Canvas/SettingsButton", "_settingsPanel": "/Canvas/SettingsPanel",
        "_confirmPanel": "/Canvas/SettingsPanel/ConfirmPanel", "_musicText": base + "MusicValue", "_effectsText": base + "EffectsValue",
        "_muteText": base + "MuteButton/Label", "_motionText": base + "MotionButton/Label",
        "_numbersText": base + "NumbersButton/Label", "_hapticsText": base + "HapticsButton/Label",
        "_paletteText": base + "PaletteButton/Label", "_textSizeText": base + "TextSizeButton/Label",
        "_languageText": base + "LanguageButton/Label"}]})
    wp = "/Canvas/CountPanel/WavePreview/Slot%d"
    put(managers, {"name": "WavePreview", "components": [{
        "type": "WavePreview", "_slots": [wp % i for i in range(1, 5)],
        "_icons": [(wp % i) + "/Icon" for i in range(1, 5)], "_counts": [(wp % i) + "/Count" for i in range(1, 5)],
        "_bossMarks": [(wp % i) + "/Icon/Boss" for i in range(1, 5)]}]})
    put(managers, {"name": "StatusInfoView", "components": [{
        "type": "StatusInfoView", "_enemiesLeftText": "/Canvas/StagePanel/EnemiesLeft"}]})
    put(managers, {"name": "SynergyProgressView", "components": [{
        "type": "SynergyProgressView", "_entries": ["/Canvas/SynergyProgress/%sProgress" % n for n in SYNERGIES],
        "_labels": ["/Canvas/SynergyProgress/%sProgress/Count" % n for n in SYNERGIES]}]})
    put(managers, {"name": "DropHintView", "components": [{"type": "DropHintView"}]})
    put(managers, {"name": "DamageNumbers", "components": [{"type": "DamageNumbers", "_parent": "/Canvas"}]})
    put(managers, {"name": "MotionManager", "components": [{
        "type": "MotionManager", "_heart": "/Canvas/PlayInfoPanel/LifeIcon",
        "_goldCounter": "/Canvas/PlayInfoPanel/GoldIcon", "_banner": "/Canvas/StageBanner",
        "_bannerText": "/Canvas/StageBanner/Text", "_result": "/Canvas/ResultText", "_resultText": "/Canvas/ResultText"}]})


if __name__ == "__main__":
    # Alone, one generator would drop what the later ones add: every one runs the whole chain.
    import gen_scene  # noqa: E402
    gen_scene.main()
