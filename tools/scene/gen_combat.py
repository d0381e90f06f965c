#!/usr/bin/env python3
"""Writes the combat part of the shipped scene into Resources/Scenes/Main.json.

Owned here: every prefab named "Attack_*" (one per piece kind: range, target order, period, damage,
attack sound and step tree), the projectile prefabs "Projectile_*" and the pool object
"CallObjects", the effect prefabs "Effect_*" and the catalogue object "Effects", and the two step
components of the "Enemy" prefab. Everything else in the file is left as it is. Running it again
gives the same file.

One link of tools/scene/gen_scene.py's chain; run alone, it runs the chain.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scene_file  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PIECES = os.path.join(ROOT, "Resources", "PieceData.json")

# Level 1 numbers of each shape. A level multiplies damage and shortens the period so that a merged
# piece outfights the three it took (level 2 deals about 4.2 times, level 3 about 4.4 times the
# previous level's damage per second), and widens the range a little.
SHAPES = {
    # A single-target projectile with a long reach.
    "Spade": {"damage": 14.0, "period": 0.7, "range": 3.6},
    # A chain from the target to its neighbours, with a line through them.
    "Diamond": {"damage": 9.0, "period": 0.9, "range": 3.0, "chain": 3, "chainRange": 2.2},
    # A hit on every enemy around the piece.
    "Heart": {"damage": 9.0, "period": 1.0, "range": 2.6},
    # A slow with damage over time: three ticks half a second apart.
    "Clover": {"damage": 5.0, "period": 1.0, "range": 3.0, "slow": 0.6, "slowFor": 1.5, "ticks": 3},
}
LEVEL_DAMAGE = {1: 1.0, 2: 3.6, 3: 13.0}
LEVEL_PERIOD = {1: 1.0, 2: 0.85, 3: 0.7}
LEVEL_RANGE = {1: 0.0, 2: 0.3, 3: 0.6}
# Color shapes a kind: harder hits, a faster period, a wider range, or the newest target first.
COLORS = {
    "Red": {"damage": 1.25},
    "Yellow": {"period": 0.8},
    "Blue": {"range": 0.6},
    "Purple": {"damage": 1.1, "finder": "LIFO"},
    "Green": {"range": 0.3, "period": 0.9},
    "Grey": {"damage": 1.1, "range": 0.2},
}

SHOT_COPIES = 30  # per level name: two in flight for each of the 15 play tiles
SHOT_SPEED = 9.0
# Catalogue effects: name -> (kind, seconds shown, copies, sprite, sound). The sounds are the
# look's (tools/scene/gen_layout.py writes them); an arrival already plays "SpendLife".
EFFECTS = [
    ("Split", "anim", 0.6, 4, "Effect/Split", "Split"),
    ("CoalDestroy", "anim", 0.5, 4, "Effect/CoalDestroy", "EnemyDie"),
    ("TopazDestroy", "anim", 0.5, 4, "Effect/TopazDestroy", "EnemyDie"),
    ("RubyDestroy", "anim", 0.5, 4, "Effect/RubyDestroy", "EnemyDie"),
    ("DiamondDestroy", "anim", 0.5, 4, "Effect/DiamondDestroy", "EnemyDie"),
    ("SpadeHit", "anim", 0.25, 16, "Effect/SpadeHit", "Hit"),
    ("DiamondHit", "anim", 0.25, 24, "Effect/DiamondHit", "Hit"),
    ("HeartBurst", "anim", 0.4, 16, "Effect/HeartBurst", "Hit"),
    ("CloverHit", "anim", 0.25, 24, "Effect/CloverHit", "Hit"),
    ("Arrive", "anim", 0.5, 4, "Effect/Arrive", ""),
    # Three pieces become one: a gold burst on the new piece (its sound is the merge's own).
    ("Merge", "anim", 0.6, 2, "Effect/Merge", ""),
]
EFFECT_SORTING = 8
SHOT_SORTING = 7
LINE_SORTING = 6


def r(v):
    return round(v, 3)


def stats(kind):
    shape = SHAPES[kind["Shape"]]
    color = COLORS.get(kind["Color"], {})
    level = int(kind["Level"])
    return {
        "damage": r(shape["damage"] * LEVEL_DAMAGE[level] * color.get("damage", 1.0)),
        "period": r(shape["period"] * LEVEL_PERIOD[level] * color.get("period", 1.0)),
        "range": r(shape["range"] + LEVEL_RANGE[level] + color.get("range", 0.0)),
        "finder": color.get("finder", "FIFO"),
        "level": level,
    }


def hit_step(effect):
    """A child "Hit": damage, then an effect at the enemy."""
    return {
        "name": "Hit",
        "components": [
            {"type": "ApplyMulti", "_applys": ["Hit@1", "Hit@2"]},
            {"type": "ApplyDamage"},
            {"type": "ApplyEffect", "_effectName": effect},
        ],
    }


def attack_prefab(kind):
    s = stats(kind)
    shape = kind["Shape"]
    level = s["level"]
    children = []
    if shape == "Spade":
        children.append({"name": "Root", "components": [
            {"type": "ApplyCallObject", "_callObjectName": "SpadeShot%d" % level}]})
    elif shape == "Diamond":
        base = SHAPES["Diamond"]
        children.append({"name": "Root", "components": [
            {"type": "ApplyFindCloseEnemyList", "_maxCount": base["chain"] + level - 1,
             "_range": base["chainRange"], "_apply": "Hit", "_effectLine": "Line"}]})
        children.append(hit_step("DiamondHit"))
        children.append({"name": "Line", "components": [
            {"type": "LineRenderer", "width": r(0.06 + 0.03 * level), "color": [0.55, 0.9, 1.0],
             "alpha": 0.9, "sortingOrder": LINE_SORTING},
            {"type": "EffectLine", "_effectName": "DiamondLine", "_timer": 0.25}]})
    elif shape == "Heart":
        children.append({"name": "Root", "components": [
            {"type": "ApplyMulti", "_applys": ["Root@1", "Root@2"]},
            {"type": "ApplyRange", "_apply": "Damage", "_range": s["range"]},
            {"type": "ApplyEffect", "_effectName": "HeartBurst", "_targetTr": "."}]})
        children.append({"name": "Damage", "components": [{"type": "ApplyDamage"}]})
    elif shape == "Clover":
        base = SHAPES["Clover"]
        children.append({"name": "Root", "components": [
            {"type": "ApplyMulti", "_applys": ["Root@1", "Root@2"]},
            {"type": "ApplySlow", "_slowValue": base["slow"], "_duration": base["slowFor"]},
            {"type": "ApplyRepeat", "_repeatCount": base["ticks"], "_repeatGapSec": 0.5, "_apply": "Hit"}]})
        children.append(hit_step("CloverHit"))
    else:
        raise SystemExit("PieceData.json: %s has no known Shape" % kind["PieceIdx"])
    children.append({"name": "AttackSound", "components": [
        {"type": "AudioSource", "clip": "Sounds/Attack" + shape, "clipLength": 0.2, "label": "Attack" + shape},
        {"type": "Sound", "_name": "Attack" + shape, "volume": 0.3},
        {"type": "EffectSound", "_effectName": "Attack" + shape, "_sound": "AttackSound"}]})
    # What the range covers, shown while the piece is held.
    children.append({"name": "RangeView", "active": False, "scale": [r(2 * s["range"] / 1.28)] * 2 + [1],
                     "components": [{"type": "SpriteRenderer", "sprite": "Effect/Range", "sortingOrder": 1,
                                     "alpha": 0.35}]})
    return {
        "name": "Attack",
        "components": [
            {"type": "CircleCollider2D", "isTrigger": True, "radius": s["range"], "contactLayers": 256},
            {"type": "PieceAttackManager", "_finderType": s["finder"], "_apply": "Root",
             "_attackSpeed": s["period"], "_damage": s["damage"], "_rangeView": "RangeView"},
        ],
        "children": children,
    }


def shot_prefab(level):
    return {
        "scale": [0.6, 0.6, 1],
        "components": [
            {"type": "SpriteRenderer", "sprite": "Projectile/Spade%d" % level, "sortingOrder": SHOT_SORTING},
            {"type": "CallObject", "_speed": SHOT_SPEED, "_callObjectName": "SpadeShot%d" % level,
             "_apply": ".@0", "_inactiveTimer": 0.05},
            {"type": "ApplyMulti", "_applys": [".@1", ".@2"]},
            {"type": "ApplyDamage"},
            {"type": "ApplyEffect", "_effectName": "SpadeHit"},
        ],
    }


def effect_prefab(name, kind, seconds, sprite, sound):
    if kind == "particle":
        return {"components": [
            {"type": "ParticleSystem", "duration": seconds},
            {"type": "EffectParticle", "_effectName": name}]}
    return {"components": [
        {"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": EFFECT_SORTING},
        {"type": "Animator", "_clipLength": seconds},
        {"type": "EffectAnim", "_effectName": name, "_timer": seconds, "_sound": sound}]}


def apply(d):
    """Writes this generator's part into the scene `d`, in place."""
    with open(PIECES, encoding="utf-8") as f:
        kinds = json.load(f)

    ours = {}
    for kind in kinds:
        ours["Attack_" + kind["PieceIdx"]] = attack_prefab(kind)
    for level in (1, 2, 3):
        ours["Projectile_SpadeShot%d" % level] = shot_prefab(level)
    for name, kind, seconds, _, sprite, sound in EFFECTS:
        ours["Effect_" + name] = effect_prefab(name, kind, seconds, sprite, sound)
    # Ours replace themselves where they stand; stale ones go; new ones are appended.
    prefabs = {}
    for name, value in d["prefabs"].items():
        if name.startswith(("Attack_", "Projectile_", "Effect_")):
            if name in ours:
                prefabs[name] = ours.pop(name)
        else:
            prefabs[name] = value
    prefabs.update(ours)
    d["prefabs"] = prefabs

    enemy = prefabs["Enemy"]
    enemy["components"] = [c for c in enemy["components"] if not c["type"].startswith("Apply")] + [
        {"type": "ApplyEffect", "_effectName": "Arrive", "_targetTr": "."},
        {"type": "ApplyDestroyEffectForEnemy"},
    ]
    for c in enemy["components"]:
        if c["type"] == "Enemy":
            c["_applyEffectWhenArrived"] = ".@0"
            c["_applywhenDestroy"] = ".@1"
        # The pieces' ranges hear the enemies; an enemy's own trigger needs to hear nothing.
        if c["type"] == "CircleCollider2D":
            c["contactLayers"] = 0

    shots = {"name": "CallObjects", "components": [{"type": "CallObjectManager"}], "children": [
        {"prefab": "Projectile_SpadeShot%d" % level, "name": "SpadeShot%d_%d" % (level, i)}
        for level in (1, 2, 3) for i in range(SHOT_COPIES)]}
    effects = {"name": "Effects", "components": [{"type": "EffectManager"}], "children": [
        {"prefab": "Effect_" + name, "name": "%s_%d" % (name, i)}
        for name, _, _, copies, _, _ in EFFECTS for i in range(copies)]}
    objects = d["objects"]
    for new in (shots, effects):
        at = next((i for i, o in enumerate(objects) if o.get("name") == new["name"]), None)
        if at is None:
            # Before the UI canvas, so the world objects stay together.
            canvas = next((i for i, o in enumerate(objects) if o.get("name") == "Canvas"), len(objects))
            objects.insert(canvas, new)
        else:
            objects[at] = new


if __name__ == "__main__":
    # Alone, one generator would drop what the later ones add: every one runs the whole chain.
    import gen_scene  # noqa: E402
    gen_scene.main()
