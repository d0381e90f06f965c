#!/usr/bin/env python3
"""Checks that every text a player reads comes from the strings table (Resources/Strings/*.json):

- each Text widget of the scene that shows a text has a key, and shows that key's English text
  (a sample the code overwrites fills the key's placeholders: "Top Stage : 0");
- the code writes no text of its own: no string literal with words reaches a Text, a toast, a card
  or a Write helper in game/ or app/platform/;
- every key the code names is in the table.

    python3 tools/strings/check_texts.py [REPO]
"""
import json
import os
import re
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
PLACEHOLDER = re.compile(r"\{[a-z_0-9]+\}")
# Where code hands a text to the player.
SINKS = re.compile(r"(->|\.)text\s*(=|\+=)|text\.(assign|append)\(|ToastView::Show\(|\btitle\s*=|"
                   r"lines\.(push_back|emplace_back)\(|\bWrite\(_")
LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')
WORDS = re.compile(r"[A-Za-z]{2,}")
KEY = re.compile(r"^[a-z_]+(\.[A-Za-z_]+)+$")
# A placeholder's name where the code fills it: {"stage", 3}.
FILLED = re.compile(r'\{\s*"[a-z_0-9]+"\s*,')

failures = []


def fail(message):
    failures.append(message)
    print("FAILED " + message)


def fits(english, text):
    parts = PLACEHOLDER.split(english)
    return re.fullmatch("(.+?)".join(re.escape(p) for p in parts), text, re.S) is not None


def check_scene(table):
    path = os.path.join(ROOT, "Resources", "Scenes", "Main.json")
    with open(path, encoding="utf-8") as f:
        scene = json.load(f)
    count = 0

    def walk(obj, where):
        nonlocal count
        here = where + "/" + obj.get("name", "")
        for c in obj.get("components", []):
            if c.get("type") != "Text" or not c.get("text"):
                continue
            count += 1
            key = c.get("key")
            if not key:
                fail("%s: the text %r has no key" % (here, c["text"]))
            elif key not in table:
                fail("%s: the key %r is not in the strings table" % (here, key))
            elif not fits(table[key], c["text"]):
                fail("%s: the text %r is not the key %r's English text %r" % (here, c["text"], key, table[key]))
        for child in obj.get("children", []):
            walk(child, here)

    for obj in scene.get("objects", []):
        walk(obj, "")
    for name, prefab in scene.get("prefabs", {}).items():
        walk(prefab, "prefab:" + name)
    return count


def sources():
    for folder in ("game", os.path.join("app", "platform")):
        for base, _, files in os.walk(os.path.join(ROOT, folder)):
            for name in sorted(files):
                if name.endswith((".cpp", ".h")):
                    yield os.path.join(base, name)


def check_code(table):
    prefixes = {k.split(".")[0] for k in table}
    count = 0
    for path in sources():
        rel = os.path.relpath(path, ROOT)
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
        for n, line in enumerate(lines, 1):
            code = FILLED.sub("{", line.split("//")[0])
            for literal in LITERAL.findall(code):
                if KEY.match(literal) and literal.split(".")[0] in prefixes:
                    count += 1
                    if literal not in table:
                        fail("%s:%d: the key %r is not in the strings table" % (rel, n, literal))
            if not SINKS.search(code):
                continue
            for literal in LITERAL.findall(code):
                if WORDS.search(literal) and not KEY.match(literal):
                    fail("%s:%d: the player reads %r, a text not from the strings table" % (rel, n, literal))
    return count


def main():
    with open(os.path.join(ROOT, "Resources", "Strings", "en.json"), encoding="utf-8") as f:
        table = json.load(f)
    texts = check_scene(table)
    keys = check_code(table)
    if failures:
        sys.exit(1)
    print("ok: %d scene texts with their keys; %d keys named in the code, every one in the table" % (texts, keys))


if __name__ == "__main__":
    main()
