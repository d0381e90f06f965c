#!/usr/bin/env python3
"""Balance report: plays every mode with every bot over many seeds and writes, per mode, a table of
each bot's median cleared stage, victories and where its defeats fall, the share of runs that
reached each stage, and for the expert its defeats by stage and the gold it held unspent as each
count-down began.

    tools/balance/balance.py [--binary build/release/merge-suits] [--runs 200] [--jobs N]
                             [--seed 100001] [--modes normal,hard,...] [--out tools/balance/report.md]

The report is the same text for the same binary and tables whatever the machine (no timings), so
the committed report.md and the README's copy of it are checked against each other, not rerun.
"""
import argparse
import concurrent.futures
import datetime
import json
import os
import statistics
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
STRATEGIES = ["idle", "random", "greedy", "expert"]
MODES = ["normal", "hard", "endless", "daily"]
TITLES = {"normal": "Normal", "hard": "Hard", "endless": "Endless", "daily": "Daily"}
# The Daily's runs: one a day, from this day on.
FIRST_DAY = datetime.date(2027, 1, 1)


def bot_lines(cmd):
    out = subprocess.run(cmd, check=True, capture_output=True, text=True).stdout
    lines = [json.loads(l) for l in out.splitlines() if l.startswith("{")]
    return [l for l in lines if not l.get("summary")]


def play(args, mode, bot, modes_known):
    base = [args.binary, "--bot", bot, "--jobs", str(args.jobs), "--no-timing"]
    if args.data:
        base += ["--data", args.data]
    if not modes_known:
        return bot_lines(base + ["--runs", str(args.runs), "--seed", str(args.seed)])
    if mode != "daily":
        return bot_lines(base + ["--mode", mode, "--runs", str(args.runs), "--seed", str(args.seed)])
    # A day's seed comes from its date: one run for each of as many days, a process each.
    one = [args.binary, "--bot", bot, "--jobs", "1", "--no-timing", "--mode", "daily", "--runs", "1"]
    if args.data:
        one += ["--data", args.data]
    days = [(FIRST_DAY + datetime.timedelta(days=k)).isoformat() for k in range(args.runs)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(args.jobs, 1)) as pool:
        return [r for lines in pool.map(lambda day: bot_lines(one + ["--date", day]), days) for r in lines]


def knows_modes(binary):
    """Whether the binary takes --mode (and so plays the modes beside the campaign)."""
    text = subprocess.run([binary, "--help"], capture_output=True, text=True).stdout
    return "--mode" in text


def median(values):
    return f"{statistics.median(values):g}" if values else "-"


def mode_report(mode, results, args, label):
    """The markdown of one mode: its table, the stages reached, the expert's defeats and gold."""
    out = []
    runs_of = {bot: results[bot] for bot in STRATEGIES}
    stages = max(max((r["stagesCleared"] for r in runs), default=0) for runs in runs_of.values())
    stages = max(stages, 1)
    source = f"one a day from {FIRST_DAY.isoformat()}" if mode == "daily" else f"from seed {args.seed}"
    out.append(f"#### {label}: {args.runs} runs {source}")
    out.append("")
    out.append("| strategy | median stages cleared | victories | defeats in the last third "
               "| stage with the most defeats (their share) |")
    out.append("|---|---:|---:|---:|---:|")
    for bot in STRATEGIES:
        runs = runs_of[bot]
        defeats = [r for r in runs if r["result"] != "victory"]
        late = sum(r["stagesCleared"] >= (2 * stages) // 3 for r in defeats)
        share = f"{late / len(defeats):.2f}" if defeats else "-"
        wall = "-"
        if defeats:
            at = {}
            for r in defeats:
                at[r["stagesCleared"] + 1] = at.get(r["stagesCleared"] + 1, 0) + 1
            stage, count = max(sorted(at.items()), key=lambda kv: kv[1])
            wall = f"{stage} ({count / len(defeats):.2f})"
        out.append(f"| {bot} | {median([r['stagesCleared'] for r in runs])} | "
                   f"{sum(r['result'] == 'victory' for r in runs) / len(runs):.2f} | {share} | {wall} |")
    out.append("")
    # A run reached stage k when it cleared k - 1 stages; a victory cleared them all. Long runs
    # show every fifth stage past the thirtieth.
    out.append("| stage reached | " + " | ".join(STRATEGIES) + " |")
    out.append("|---:|" + "---:|" * len(STRATEGIES))
    for k in range(1, stages + 1):
        if k > 30 and k % 5 and k != stages:
            continue
        cells = [f"{sum(r['stagesCleared'] >= k - 1 for r in runs_of[b]) / len(runs_of[b]):.2f}"
                 for b in STRATEGIES]
        out.append(f"| {k} | " + " | ".join(cells) + " |")
    out.append("| won | " + " | ".join(
        f"{sum(r['result'] == 'victory' for r in runs_of[b]) / len(runs_of[b]):.2f}" for b in STRATEGIES) + " |")
    out.append("")

    expert = runs_of["expert"]
    defeats = {}
    for r in expert:
        if r["result"] != "victory":
            defeats[r["stagesCleared"] + 1] = defeats.get(r["stagesCleared"] + 1, 0) + 1
    out.append("expert defeats by stage: " +
               (", ".join(f"{k}: {v}" for k, v in sorted(defeats.items())) if defeats else "none"))
    out.append("")
    # Gold in hand as each count-down began, over the runs that reached that count-down.
    by_stage = {}
    for r in expert:
        for k, gold in enumerate(r.get("unspentGoldByStage", []), start=1):
            by_stage.setdefault(k, []).append(gold)
    last = [r["unspentGoldByStage"][-1] for r in expert if r.get("unspentGoldByStage")]
    shown = [k for k in sorted(by_stage) if k <= 30 or k % 5 == 0]
    out.append("expert median unspent gold as the count-down of each stage began: " +
               ", ".join(f"{k}: {median(by_stage[k])}" for k in shown) +
               f"; at its last count-down: {median(last)}")
    out.append("")
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "release", "merge-suits"))
    ap.add_argument("--runs", type=int, default=200)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    ap.add_argument("--seed", type=int, default=100001)
    ap.add_argument("--data", default="")
    ap.add_argument("--modes", default="", help="comma-separated; default every mode the binary plays")
    ap.add_argument("--out", default="", help="write the report here instead of to stdout")
    args = ap.parse_args()

    modes_known = knows_modes(args.binary)
    modes = [m for m in args.modes.split(",") if m] if args.modes else (MODES if modes_known else ["normal"])
    lines = ["<!-- Written by tools/balance/balance.py; do not edit by hand. -->", ""]
    for mode in modes:
        if mode not in MODES:
            sys.exit(f"balance.py: --modes: no mode \"{mode}\"")
        results = {}
        for bot in STRATEGIES:
            runs = play(args, mode, bot, modes_known)
            bad = next((r for r in runs if "error" in r), None)
            if bad:
                sys.exit(f"{mode} {bot}: a run stopped on a refused command: {bad}")
            results[bot] = runs
        lines += mode_report(mode, results, args, TITLES[mode])
    text = "\n".join(lines).rstrip("\n") + "\n"
    if args.out:
        with open(args.out, "w", encoding="utf-8") as f:
            f.write(text)
    else:
        sys.stdout.write(text)


if __name__ == "__main__":
    main()
