"""What the scene generators share: reading Resources/Scenes/Main.json, putting an object among
its siblings by name, and writing the file back in its one format (or only telling whether it
would change)."""
import json
import os

SCENE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "Resources", "Scenes", "Main.json")


def load(path=SCENE):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def put(children, obj, before=None):
    """Replaces the sibling of `obj`'s name; else inserts it before the one named `before`, else
    appends it."""
    for i, c in enumerate(children):
        if c.get("name") == obj["name"]:
            children[i] = obj
            return
    if before is not None:
        for i, c in enumerate(children):
            if c.get("name") == before:
                children.insert(i, obj)
                return
    children.append(obj)


def text(d):
    """The scene in its one format."""
    return json.dumps(d, indent=2, ensure_ascii=False) + "\n"


def matches(d, path=SCENE):
    """Whether the file at `path` already holds the scene `d`."""
    with open(path, encoding="utf-8") as f:
        return f.read() == text(d)


def save(d, path=SCENE):
    """Writes the scene."""
    with open(path, "w", encoding="utf-8") as f:
        f.write(text(d))


def fitting(o):
    """A label in a slot that cannot grow (a count under its icon, a value in the status bar): at a
    larger text size it shrinks back toward its own size to stay in its box."""
    for c in o["components"]:
        if c["type"] == "Text":
            c["fit"] = True
    return o


def large_layout(name, places):
    """A TextSizeLayout manager named `name`: each (path, (x, y, w, h)) of `places` is where that
    widget goes above the 100 % text size (laid out for 150 %); the scene keeps its 100 % place."""
    return {"name": name, "components": [{
        "type": "TextSizeLayout", "_rects": [path for path, _ in places],
        "_largeAt": [[x, y] for _, (x, y, w, h) in places], "_largeSize": [[w, h] for _, (x, y, w, h) in places]}]}
