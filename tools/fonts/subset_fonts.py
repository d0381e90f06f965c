#!/usr/bin/env python3
"""Writes the fonts the game draws its texts with, cut down to the letters it shows: every letter
of the strings tables (Resources/Strings/*.json) and printable ASCII (numbers, dates, the data
errors' file names). Latin.ttf from Debian's DejaVu Sans (fonts-dejavu-core) draws the languages
written in Latin letters, Hangul.ttf from Debian's Nanum Gothic (fonts-nanum) draws Korean. Debian's
fonttools (python3-fonttools) cuts them; the same tables give the same bytes.

    python3 tools/fonts/subset_fonts.py RESOURCES OUT_DIR
"""
import json
import logging
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

SOURCES = {
    "Latin.ttf": ("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", ["en"]),
    "Hangul.ttf": ("/usr/share/fonts/truetype/nanum/NanumGothic.ttf", ["ko"]),
}
ASCII = "".join(chr(c) for c in range(0x20, 0x7F))


def letters(resources, languages):
    out = set(ASCII)
    for code in languages:
        path = os.path.join(resources, "Strings", code + ".json")
        with open(path, encoding="utf-8") as f:
            for text in json.load(f).values():
                out.update(text)
    out.discard("\n")
    return "".join(sorted(out))


def cut(source, text, target):
    options = subset.Options()
    options.recalc_timestamp = False  # the same bytes every build
    options.name_IDs = ["*"]
    options.notdef_outline = True
    font = TTFont(source, recalcTimestamp=False)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    tmp = target + ".tmp"
    font.save(tmp)
    os.replace(tmp, target)


def main():
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    resources, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    for name, (source, languages) in sorted(SOURCES.items()):
        if not os.path.exists(source):
            sys.exit("%s: missing; install the Debian package that has it (scripts/deps.sh)" % source)
        cut(source, letters(resources, languages), os.path.join(out, name))
    # A table's letters that its font lacks would draw as boxes: say so and stop.
    for name, (source, languages) in sorted(SOURCES.items()):
        cmap = TTFont(os.path.join(out, name)).getBestCmap()
        lacking = [c for c in letters(resources, languages) if ord(c) not in cmap]
        if lacking:
            sys.exit("%s: no glyph for %r" % (name, "".join(lacking)))


if __name__ == "__main__":
    main()
