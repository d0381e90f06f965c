#!/usr/bin/env python3
"""Checks that the README shows the committed balance report (tools/balance/report.md) word for
word, between the report's first line and the end marker, so every figure there is the report's.

    tools/balance/check_readme.py [--readme README.md] [--report tools/balance/report.md]
"""
import argparse
import difflib
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
END = "<!-- end of the balance report -->"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--readme", default=os.path.join(ROOT, "README.md"))
    ap.add_argument("--report", default=os.path.join(ROOT, "tools", "balance", "report.md"))
    args = ap.parse_args()
    with open(args.report, encoding="utf-8") as f:
        report = f.read()
    with open(args.readme, encoding="utf-8") as f:
        readme = f.read()
    first = report.split("\n", 1)[0]
    start = readme.find(first + "\n")
    if not report.strip() or start < 0:
        sys.exit(f"{args.readme}: the balance report's first line ({first!r}) is missing")
    end = readme.find(END, start)
    if end < 0:
        sys.exit(f"{args.readme}: no {END!r} after the balance report")
    shown = readme[start:end].rstrip("\n") + "\n"
    if shown != report:
        diff = difflib.unified_diff(report.splitlines(), shown.splitlines(), args.report, args.readme, lineterm="")
        sys.exit(f"{args.readme}: the balance report differs from {args.report}:\n" + "\n".join(diff))


if __name__ == "__main__":
    main()
