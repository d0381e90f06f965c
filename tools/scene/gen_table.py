#!/usr/bin/env python3
"""Writes the table the game is played on: the felt under everything (Board/Table, one sprite
scaled over the camera's whole view) and the road as inlaid stone slabs along the path, with
corner slabs where it turns (Board/RoadV, Board/RoadH and Board/RoadCorner<side>), in place of
the plain lines the layout draws. The gates stay where the layout puts them.

Run through tools/scene/gen_scene.py, after the layout."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scene_file  # noqa: E402

# The felt sprite's size in world units at scale 1 (270 x 480 sprite pixels), and the camera's view.
FELT = (2.7, 4.8)
VIEW = (13.5, 24.0)
# The road's width in world units: its slabs are 1.1 units across (110 sprite pixels).
ROAD = 1.1


def r(v):
    return round(v, 4)


def slab(name, sprite, x, y, sx=1.0, sy=1.0):
    """A slab fills its whole square, so it is drawn without blending."""
    o = {"name": name, "position": [r(x), r(y), 0], "components": [
        {"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": -2, "opaque": True}]}
    if sx != 1.0 or sy != 1.0:
        o["scale"] = [r(sx), r(sy), 1]
    return o


def road(points):
    """Slabs along each straight run between two points, the run's length shared evenly so
    that the slabs meet; a corner slab on every point the road turns at."""
    slabs = []
    half = ROAD / 2
    for i in range(len(points) - 1):
        (ax, ay), (bx, by) = points[i][:2], points[i + 1][:2]
        vertical = abs(ax - bx) < 1e-6
        # Corners own the ROAD x ROAD square round every inner point; the ends run to the point.
        start = half if i > 0 else 0.0
        end = half if i + 1 < len(points) - 1 else 0.0
        length = (abs(by - ay) if vertical else abs(bx - ax)) - start - end
        count = max(1, round(length))
        step = length / count
        for k in range(count):
            t = start + step * (k + 0.5)
            if vertical:
                y = ay + t * (1 if by > ay else -1)
                slabs.append(slab("Run%d_%d" % (i, k), "Board/RoadV", ax, y, 1.0, step))
            else:
                x = ax + t * (1 if bx > ax else -1)
                slabs.append(slab("Run%d_%d" % (i, k), "Board/RoadH", x, ay, step, 1.0))
    for i in range(1, len(points) - 1):
        (px, py), (qx, qy), (nx, ny) = points[i - 1][:2], points[i][:2], points[i + 1][:2]
        # The corner's open sides face the runs it joins.
        dx = (px - qx) + (nx - qx)
        dy = (py - qy) + (ny - qy)
        side = ("Bottom" if dy < 0 else "Top") + ("Right" if dx > 0 else "Left")
        # A corner opening down and right is the top-left corner of the road, and so on.
        name = {"BottomRight": "TopLeft", "BottomLeft": "TopRight", "TopRight": "BottomLeft",
                "TopLeft": "BottomRight"}[side]
        slabs.append(slab("Corner%d" % i, "Board/RoadCorner" + name, qx, qy))
    return {"name": "Road", "children": slabs}


def apply(d):
    """Writes this generator's part into the scene `d`, in place."""
    objects = d["objects"]
    by_name = {o["name"]: o for o in objects}
    table = {"name": "Table", "position": [0, 0, 0], "scale": [r(VIEW[0] / FELT[0]), r(VIEW[1] / FELT[1]), 1],
             "components": [{"type": "SpriteRenderer", "sprite": "Board/Table", "sortingOrder": -10, "opaque": True}]}
    scene_file.put(objects, table, before="PathLook")
    path = by_name["Path"]
    points = [c["position"] for c in path["children"]]
    look = by_name["PathLook"]
    kept = [c for c in look["children"] if c["name"] not in ("Road", "Lane")]
    look["children"] = [road(points)] + kept


if __name__ == "__main__":
    import gen_scene  # noqa: E402

    gen_scene.main()
