#!/usr/bin/env python3
"""Writes the generated parts of Resources/Scenes/Main.json: the pieces, the combat, the look, the
phone widgets, the table, the lobby's choice of mode, the run statistics, the first-run guide, the
feedback of refusals and drags and the information card, by running the generators in that order
over one copy of the scene (each builds on what the one before wrote, and keeps what it does not
own).

    python3 tools/scene/gen_scene.py [path/to/Main.json] [--check]

With --check it writes nothing and exits 1 when the file differs from what the chain writes: a hand
edit of a generated part, or a generator changed and not run. Each gen_*.py run alone runs this.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_card  # noqa: E402
import gen_combat  # noqa: E402
import gen_guide  # noqa: E402
import gen_layout  # noqa: E402
import gen_modes  # noqa: E402
import gen_phone  # noqa: E402
import gen_pieces  # noqa: E402
import gen_stats  # noqa: E402
import gen_strings  # noqa: E402
import gen_table  # noqa: E402
import gen_toast  # noqa: E402
import scene_file  # noqa: E402

CHAIN = (gen_pieces, gen_combat, gen_layout, gen_phone, gen_table, gen_modes, gen_stats, gen_guide, gen_toast,
         gen_card, gen_strings)


def main():
    paths = [a for a in sys.argv[1:] if a != "--check"]
    path = paths[0] if paths else scene_file.SCENE
    d = scene_file.load(path)
    for generator in CHAIN:
        generator.apply(d)
    if "--check" in sys.argv:
        if not scene_file.matches(d, path):
            sys.exit("%s: differs from what tools/scene/gen_scene.py writes; run it and commit the scene" % path)
        return
    scene_file.save(d, path)


if __name__ == "__main__":
    main()
