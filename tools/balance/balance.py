#!/usr/bin/env python3
"""Balance report: runs every bot strategy over many seeds and prints, per strategy, the share of
runs that reached each stage, the median cleared stage and the share of victories.

    tools/balance/balance.py [--binary build/release/merge-suits] [--runs 200] [--jobs N] [--data DIR]
"""
import argparse
import json
import os
import statistics
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
STRATEGIES = ["idle", "random", "greedy"]


def play(binary, bot, runs, jobs, seed, data):
    cmd = [binary, "--bot", bot, "--runs", str(runs), "--jobs", str(jobs), "--seed", str(seed)]
    if data:
        cmd += ["--data", data]
    out = subprocess.run(cmd, check=True, capture_output=True, text=True).stdout
    lines = [json.loads(l) for l in out.splitlines() if l.startswith("{")]
    return [l for l in lines if not l.get("summary")], lines[-1]


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "release", "merge-suits"))
    ap.add_argument("--runs", type=int, default=200)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--data", default="")
    args = ap.parse_args()

    results = {}
    for bot in STRATEGIES:
        runs, summary = play(args.binary, bot, args.runs, args.jobs, args.seed, args.data)
        if any("error" in r for r in runs):
            sys.exit(f"{bot}: a run stopped on a refused command: {next(r for r in runs if 'error' in r)}")
        results[bot] = (runs, summary)

    stages = max(max(r["stagesCleared"] for r in runs) for runs, _ in results.values())
    stages = max(stages, 1)
    # A run reached stage k when it cleared k - 1 stages; a victory cleared them all.
    print(f"Balance over {args.runs} seeds from {args.seed}: share of runs that reached each stage")
    print()
    print("| stage | " + " | ".join(STRATEGIES) + " |")
    print("|---:|" + "---:|" * len(STRATEGIES))
    for k in range(1, stages + 1):
        cells = []
        for bot in STRATEGIES:
            runs = results[bot][0]
            cells.append(f"{sum(r['stagesCleared'] >= k - 1 for r in runs) / len(runs):.2f}")
        print(f"| {k} | " + " | ".join(cells) + " |")
    cells = []
    for bot in STRATEGIES:
        runs = results[bot][0]
        cells.append(f"{sum(r['result'] == 'victory' for r in runs) / len(runs):.2f}")
    print("| won | " + " | ".join(cells) + " |")
    print()
    print("| strategy | median stages cleared | victories | defeats in the last third | frames per second |")
    print("|---|---:|---:|---:|---:|")
    for bot in STRATEGIES:
        runs, summary = results[bot]
        defeats = [r for r in runs if r["result"] != "victory"]
        late = sum(r["stagesCleared"] >= (2 * stages) // 3 for r in defeats)
        share = f"{late / len(defeats):.2f}" if defeats else "-"
        print(f"| {bot} | {statistics.median(r['stagesCleared'] for r in runs):g} | "
              f"{sum(r['result'] == 'victory' for r in runs) / len(runs):.2f} | {share} | "
              f"{summary.get('framesPerSecond', 0):.0f} |")
    greedy = [r for r in results["greedy"][0] if r["result"] != "victory"]
    if greedy:
        walls = {}
        for r in greedy:
            walls[r["stagesCleared"] + 1] = walls.get(r["stagesCleared"] + 1, 0) + 1
        print()
        print("greedy defeats by stage: " + ", ".join(f"{k}: {v}" for k, v in sorted(walls.items())))


if __name__ == "__main__":
    main()
