#!/usr/bin/env python3
"""Gives every Text widget of Resources/Scenes/Main.json the key of its text in the strings table
(Resources/Strings/en.json), so that the game shows it in the player's language. A text equal to a
key's English text takes that key; a sample the code overwrites (a count, "Top Stage : 0") takes
the key whose English text it fills in. A text no key fits stops the chain: add the text to the
table first. The last link of tools/scene/gen_scene.py's chain; run alone, it runs the chain."""
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scene_file  # noqa: E402

STRINGS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "Resources", "Strings", "en.json")

# Where two keys fit one sample, the widget's path names the one the code writes.
BY_PATH = {
    "/Canvas/CountPanel/WavePreview/Slot%d/Count" % i: "wave.count" for i in range(1, 5)
}


def english():
    with open(STRINGS, encoding="utf-8") as f:
        return json.load(f)


def pattern(text):
    """The English text as a regular expression, each placeholder any run of characters."""
    parts = re.split(r"\{[a-z_0-9]+\}", text)
    return re.compile("^" + "(.+?)".join(re.escape(p) for p in parts) + "$", re.S)


def key_for(text, path, table):
    if path in BY_PATH:
        return BY_PATH[path]
    for key, value in table.items():
        if "{" not in value and value == text:
            return key
    # The most specific sample wins: the English text with the most of its own letters.
    best, best_len = None, -1
    for key, value in table.items():
        literal = len(re.sub(r"\{[a-z_0-9]+\}", "", value))
        if "{" in value and literal > best_len and pattern(value).match(text):
            best, best_len = key, literal
    return best


def walk(obj, path, out):
    here = path + "/" + obj.get("name", "")
    for c in obj.get("components", []):
        if c.get("type") == "Text":
            out.append((here, c))
    for child in obj.get("children", []):
        walk(child, here, out)


def texts(d):
    out = []
    for obj in d.get("objects", []):
        walk(obj, "", out)
    for name, prefab in d.get("prefabs", {}).items():
        walk(prefab, "prefab:" + name, out)
    return out


def apply(d):
    table = english()
    for path, c in texts(d):
        c.pop("key", None)
        if not c.get("text"):
            continue
        key = key_for(c["text"], path, table)
        if key is None:
            sys.exit("%s: the text %r has no key in %s" % (path, c["text"], os.path.normpath(STRINGS)))
        c["key"] = key


if __name__ == "__main__":
    import gen_scene
    gen_scene.main()
