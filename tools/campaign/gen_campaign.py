#!/usr/bin/env python3
"""Writes the shipped campaign: Resources/EnemyData.json, StageEnemyData.json and PickerItemData.json,
and the tables of the other modes: Hard's waves (Resources/Modes/Hard/StageEnemyData.json, the same
kinds and pieces) and the tiers Endless generates its stages from beyond the campaign
(Resources/Modes/Endless/EndlessStageData.json).

The tables are data; this script is how they are made and tuned, so that a change of one number
(the toughness below, a kind's hit points, the rewards) rewrites every stage consistently.
Run it, then `tools/balance/balance.py` to see what the change did.
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RES = os.path.join(ROOT, "Resources")

# Every kind's hit points are multiplied by this: the one knob of the campaign's difficulty.
TOUGHNESS = 1.0

# From weak to strong. The first four keep their destroy effects (their Fusion must stay "0").
ENEMIES = [
    # idx, sprite, hp, speed, fusion, scale
    ("E001", "Coal", 30, 1.5, "0", 0.8),
    ("E002", "Topaz", 45, 2.5, "0", 0.75),  # fast
    ("E003", "Ruby", 110, 1.5, "0", 1.0),
    ("E004", "Diamond", 320, 1.0, "0", 1.25),  # slow and tough
    ("E005", "CoalCluster", 60, 1.4, "E001/E001", 1.1),  # splits into two coal
    ("E006", "GemCluster", 170, 1.3, "E002/E003", 1.2),  # a topaz and a ruby
    ("E007", "Emerald", 190, 2.3, "0", 0.95),  # fast and tough
    ("E008", "Obsidian", 750, 0.8, "0", 1.4),  # slow tank
    ("E009", "Geode", 380, 1.2, "E006/E005", 1.35),  # splits into kinds that split again
    ("E010", "Amethyst", 480, 1.8, "0", 1.1),
    ("E011", "Sapphire", 950, 1.5, "0", 1.2),
    ("E012", "Crown", 2400, 0.65, "E010/E007", 2.0),  # the boss closing every fifth stage
]
BOSS = "E012"

# The kinds a stage draws from, by tier: each tier adds tougher kinds and drops the weakest.
TIERS = [
    ["E001", "E001", "E002"],
    ["E001", "E002", "E005", "E003"],
    ["E002", "E003", "E005", "E006"],
    ["E003", "E006", "E007", "E004"],
    ["E006", "E007", "E004", "E009"],
    ["E007", "E004", "E009", "E010", "E008"],
    ["E007", "E009", "E010", "E008", "E011"],
]
STAGES = 30

# Hard's tiers lean on the fast kinds, which only pieces placed to cover the road stop.
HARD_TIERS = [
    ["E001", "E002", "E002"],
    ["E002", "E002", "E005", "E003"],
    ["E002", "E003", "E007", "E006"],
    ["E003", "E007", "E007", "E004"],
    ["E007", "E007", "E004", "E009", "E010"],
    ["E007", "E010", "E009", "E010", "E008"],
    ["E007", "E010", "E010", "E008", "E011"],
]
HARD_BOSSES = (10, 3)  # one more boss every second figure of stages after the first


# The first stages teach the game: coal alone, then fast topaz, then the first kinds that split.
OPENING = {
    1: (["E001"] * 6, 1.5),
    2: (["E001"] * 4 + ["E002"] * 4, 1.3),
    3: (["E002"] * 3 + ["E005"] * 2 + ["E002"] * 2 + ["E003"] * 2, 1.2),
}


# Hard: the same kinds and pieces; its own tiers, leaning on the fast kinds, met sooner, in larger
# waves that come faster, with more bosses from stage 15 on (a greedy build stops there, one that
# covers the road and completes synergies goes on); the opening teaches as the campaign's does,
# with one more coal a stage.
HARD_TIER_PACE = 24  # the tiers are walked as if the campaign had this many stages
HARD_OPENING_EXTRA = 1  # enemies added to each opening stage
HARD_EXTRA = (2, 4)  # enemies added to a later wave: the first figure, plus one every that many stages
HARD_GAP = (1.35, 0.035, 0.45)  # spawn gap: start, step per stage, floor
HARD_REWARD = 0  # gold taken from every wave's reward (more gold helps a greedy build most)

# Endless beyond the campaign, tier by tier (FromStage counted after the campaign's last stage).
ENDLESS_TIERS = [
    {"FromStage": 1, "Enemys": "E007/E009/E010/E008/E011", "Boss": "E012", "Count": 24, "CountPerStage": 0.4,
     "HpScale": 1.1, "HpPerStage": 0.06, "SpawnGapSec": 0.55, "RewardGold": 14, "OfferLevel": 2},
    {"FromStage": 11, "Enemys": "E009/E010/E008/E011/E011", "Boss": "E012/E012", "Count": 28,
     "CountPerStage": 0.4, "HpScale": 1.8, "HpPerStage": 0.25, "SpawnGapSec": 0.5, "RewardGold": 15, "OfferLevel": 3},
    {"FromStage": 21, "Enemys": "E010/E008/E011/E011/E004", "Boss": "E012/E012/E012", "Count": 32,
     "CountPerStage": 0.3, "HpScale": 4.2, "HpPerStage": 0.35, "SpawnGapSec": 0.45, "RewardGold": 16, "OfferLevel": 3},
]


def wave(stage, hard=False):
    """The wave of a stage: more enemies and tougher kinds as the stages go on, a boss every fifth."""
    if stage in OPENING:
        return OPENING[stage][0] + (["E001"] * HARD_OPENING_EXTRA if hard else [])
    tiers = HARD_TIERS if hard else TIERS
    tier = min(len(tiers) - 1, (stage - 1) * len(tiers) // (HARD_TIER_PACE if hard else STAGES))
    kinds = tiers[tier]
    count = 6 + stage // 2 + (stage % 5) // 2
    if hard:
        count += HARD_EXTRA[0] + stage // HARD_EXTRA[1]
    # A fixed walk through the tier's kinds, so that every stage mixes them the same way each build.
    out = [kinds[(i * 7 + stage * 3) % len(kinds)] for i in range(count)]
    # The weaker half first: a stage warms up before its tough end.
    order = {k: i for i, k in enumerate(kinds)}
    out.sort(key=lambda k: (order[k] * 2 + 1) % (len(kinds) + 1))
    if stage % 5 == 0:
        out += [BOSS] * (1 + (max(0, stage - HARD_BOSSES[0]) // HARD_BOSSES[1] if hard else stage // 20))
    return out


def main():
    enemies = [
        {"EnemyIdx": i, "SpritePath": s, "HP": round(hp * TOUGHNESS), "Speed": sp, "Fusion": f, "Scale": sc}
        for i, s, hp, sp, f, sc in ENEMIES
    ]
    stages = []
    for s in range(1, STAGES + 1):
        stages.append({
            "Stage": s,
            "Enemys": "/".join(wave(s)),
            "SpawnGapSec": OPENING[s][1] if s in OPENING else round(max(0.55, 1.5 - 0.035 * s), 2),
            "RewardGold": 5 + s // 3 + (4 if s % 5 == 0 else 0),
        })

    hard = []
    for s in range(1, STAGES + 1):
        start, step, floor = HARD_GAP
        hard.append({
            "Stage": s,
            "Enemys": "/".join(wave(s, hard=True)),
            "SpawnGapSec": OPENING[s][1] if s in OPENING else round(max(floor, start - step * s), 2),
            "RewardGold": max(1, 5 + s // 3 + (4 if s % 5 == 0 else 0) - HARD_REWARD),
        })

    # Prices per level-1 kind: the long-reaching Spades and chaining Diamonds cost more, the slowing
    # Clovers less; the colours that hit harder or faster add one.
    pieces = json.load(open(os.path.join(RES, "PieceData.json")))
    shape_price = {"Spade": 4, "Diamond": 4, "Heart": 3, "Clover": 2}
    colour_extra = {"Red": 1, "Yellow": 1}
    items = [{"PieceIdx": p["PieceIdx"], "Gold": shape_price[p["Shape"]] + colour_extra.get(p["Color"], 0)}
             for p in pieces if int(p["Level"]) == 1]

    def write(name, rows):
        os.makedirs(os.path.dirname(os.path.join(RES, name)), exist_ok=True)
        with open(os.path.join(RES, name + ".json"), "w") as f:
            f.write("[\n" + ",\n".join("  " + json.dumps(r) for r in rows) + "\n]\n")

    write("EnemyData", enemies)
    write("StageEnemyData", stages)
    write("PickerItemData", items)
    write("Modes/Hard/StageEnemyData", hard)
    write("Modes/Endless/EndlessStageData", ENDLESS_TIERS)


if __name__ == "__main__":
    main()
