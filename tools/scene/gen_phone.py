#!/usr/bin/env python3
"""Writes the widgets that help a phone player into Resources/Scenes/Main.json: the settings control
and panel, the next wave's preview in the count-down, the synergies' progress labels, the enemies
left in the status bar, and their managers. Everything else in the file is left as it is; running it
twice changes nothing."""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SCENE = os.path.join(ROOT, "Resources", "Scenes", "Main.json")
SYNERGIES = ["Red", "Yellow", "Blue", "Purple", "Green", "Grey", "Spade", "Diamond", "Heart", "Clover"]
PANEL = [0.08, 0.09, 0.16]
BUTTON = [0.25, 0.45, 0.7]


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


def label(name, x, y, w, h, t, size, color=None):
    return {"name": name, "components": [rect(x, y, w, h, False), text(t, size, color)]}


def button(name, x, y, w, h, caption, size, method, color=BUTTON, target="SettingsManager"):
    return {"name": name, "components": [
        rect(x, y, w, h), {"type": "Image", "color": color},
        {"type": "Button", "onClick": [{"target": "/Managers/" + target, "component": target, "method": method}]}],
        "children": [label("Label", x, y, w, h, caption, size)]}


def settings_panel():
    rows = []
    for name, y, method in (("Music", 1180, "Music"), ("Effects", 1040, "Effects")):
        rows += [label(name + "Label", 290, y, 300, 100, name, 48),
                 button(name + "Down", 560, y, 110, 100, "-", 60, "OnClicked%sDown" % method),
                 label(name + "Value", 690, y, 150, 100, "100%", 44),
                 button(name + "Up", 820, y, 110, 100, "+", 60, "OnClicked%sUp" % method)]
    confirm = {"name": "ConfirmPanel", "active": False,
               "components": [rect(540, 960, 880, 920), {"type": "Image", "color": [0.16, 0.1, 0.12]}],
               "children": [label("Question", 540, 1060, 720, 120, "Reset the best stage to 0?", 44),
                            button("Yes", 370, 880, 260, 120, "Reset", 44, "OnClickedConfirmReset",
                                   color=[0.62, 0.22, 0.22]),
                            button("No", 710, 880, 260, 120, "Keep", 44, "OnClickedCancelReset")]}
    return {"name": "SettingsPanel", "active": False,
            "components": [rect(540, 960, 880, 920), {"type": "Image", "color": PANEL}],
            "children": [label("Title", 540, 1330, 600, 100, "Settings", 64)] + rows + [
                button("MuteButton", 540, 900, 460, 110, "Sound: on", 44, "OnClickedMute"),
                button("ResetBest", 540, 760, 460, 110, "Reset best stage", 40, "OnClickedResetBest",
                       color=[0.45, 0.2, 0.2]),
                button("Close", 540, 610, 300, 110, "Close", 44, "OnClickedCloseSettings"),
                confirm]}


def wave_preview():
    slots = []
    for i in range(5):
        y = 830 - i * 110
        slots.append({"name": "Slot%d" % (i + 1), "components": [rect(70, y, 130, 100, False)], "children": [
            {"name": "Icon", "components": [rect(40, y, 70, 70, False), {"type": "Image", "color": [1, 1, 1]}]},
            label("Count", 105, y, 60, 50, "x1", 26),
            {"name": "Boss", "active": False, "components": [
                rect(40, y + 38, 70, 24, False), {"type": "Image", "color": [0.85, 0.2, 0.2]},
                text("BOSS", 18)]}]})
    return {"name": "WavePreview", "components": [rect(70, 670, 136, 560, False)],
            "children": [label("Title", 70, 910, 136, 40, "Next wave", 24, [1.0, 0.84, 0.3])] + slots}


def synergy_progress():
    labels = []
    for i, name in enumerate(SYNERGIES):
        labels.append({"name": name + "Progress", "active": False, "components": [
            rect(1015, 1270 - i * 64, 126, 58, False), text(name + " 0/4", 20, [0.7, 0.72, 0.8])]})
    return {"name": "SynergyProgress", "components": [rect(1015, 982, 126, 640, False)], "children": labels}


def replace_child(parent, obj, before=None):
    kids = parent.setdefault("children", [])
    for i, c in enumerate(kids):
        if c.get("name") == obj["name"]:
            kids[i] = obj
            return
    if before:
        for i, c in enumerate(kids):
            if c.get("name") == before:
                kids.insert(i, obj)
                return
    kids.append(obj)


def child(parent, name):
    return next(c for c in parent["children"] if c["name"] == name)


def main():
    with open(SCENE, encoding="utf-8") as f:
        d = json.load(f)
    objects = {o["name"]: o for o in d["objects"]}
    canvas = objects["Canvas"]
    managers = objects["Managers"]

    replace_child(canvas, button("SettingsButton", 100, 285, 140, 90, "Settings", 30, "OnClickedSettings"),
                  before="ResultText")
    replace_child(canvas, synergy_progress(), before="SynergyPanel")
    replace_child(child(canvas, "CountPanel"), wave_preview())
    replace_child(child(canvas, "PlayInfoPanel"), label("EnemiesLeft", 540, 1630, 420, 70, "Enemies 0", 40))
    # The settings panel is modal: drawn over everything but the video offer.
    replace_child(canvas, settings_panel(), before="AdChancePanel")

    base = "/Canvas/SettingsPanel/"
    replace_child(managers, {"name": "SettingsManager", "components": [{
        "type": "SettingsManager", "_settingsBtn": "/Canvas/SettingsButton", "_settingsPanel": "/Canvas/SettingsPanel",
        "_confirmPanel": base + "ConfirmPanel", "_musicText": base + "MusicValue", "_effectsText": base + "EffectsValue",
        "_muteText": base + "MuteButton/Label"}]})
    wp = "/Canvas/CountPanel/WavePreview/Slot%d"
    replace_child(managers, {"name": "WavePreview", "components": [{
        "type": "WavePreview", "_slots": [wp % i for i in range(1, 6)],
        "_icons": [(wp % i) + "/Icon" for i in range(1, 6)], "_counts": [(wp % i) + "/Count" for i in range(1, 6)],
        "_bossMarks": [(wp % i) + "/Boss" for i in range(1, 6)]}]})
    replace_child(managers, {"name": "StatusInfoView", "components": [{
        "type": "StatusInfoView", "_enemiesLeftText": "/Canvas/PlayInfoPanel/EnemiesLeft"}]})
    replace_child(managers, {"name": "SynergyProgressView", "components": [{
        "type": "SynergyProgressView", "_labels": ["/Canvas/SynergyProgress/%sProgress" % n for n in SYNERGIES]}]})
    replace_child(managers, {"name": "DropHintView", "components": [{"type": "DropHintView"}]})

    out = json.dumps(d, indent=2, ensure_ascii=False) + "\n"
    if "--check" in sys.argv:
        with open(SCENE, encoding="utf-8") as f:
            sys.exit(0 if f.read() == out else 1)
    with open(SCENE, "w", encoding="utf-8") as f:
        f.write(out)


if __name__ == "__main__":
    main()
