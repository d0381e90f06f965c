#!/usr/bin/env python3
"""Start-up time and resident memory of the windowed game under SDL's offscreen driver.

Usage: bench/windowed_measure.py BUILD_DIR/merge-suits
Start-up is the wall time of whole runs of `--frames 1` (start, first frame drawn and presented,
exit), so it bounds the time to the first drawn frame from above. Memory is the peak resident
set of a run that plays 10 seconds of a stage with 60 enemies walking. Frame times are measured
by bench/windowed_frame_bench.cpp.
"""
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def run(cmd, env):
    """Runs cmd; returns (wall seconds, peak resident kB)."""
    start = time.monotonic()
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.monotonic() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("failed: " + " ".join(cmd))
    return wall, usage.ru_maxrss


def main():
    binary = sys.argv[1]
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen")
    work = tempfile.mkdtemp(prefix="ms_measure_")
    try:
        prefs = os.path.join(work, "prefs.json")
        base = [binary, "--silent", "--prefs", prefs]
        run(base + ["--frames", "1"], env)  # warm the file cache
        starts = [run(base + ["--frames", "1"], env)[0] * 1000.0 for _ in range(15)]

        data = os.path.join(work, "data")
        os.makedirs(data)
        for table in ("EnemyData.json", "PieceData.json", "PickerItemData.json"):
            shutil.copy(os.path.join(SOURCE, "Resources", table), data)
        with open(os.path.join(data, "StageEnemyData.json"), "w") as f:
            json.dump([{"Stage": 1, "Enemys": "/".join(["E004"] * 60), "SpawnGapSec": 0.05, "RewardGold": 5}], f)
        script = os.path.join(work, "sixty.txt")
        with open(script, "w") as f:
            f.write("play\nskip\nseconds 10\nscreenshot %s\ndump\n" % os.path.join(work, "sixty.png"))
        _, busy_kb = run(base + ["--data", data, "--script", script], env)
        _, idle_kb = run(base + ["--frames", "600"], env)

        print("start to first drawn frame (whole run of --frames 1): median %.1f ms, max %.1f ms"
              % (statistics.median(starts), max(starts)))
        print("peak resident memory: lobby idle %.1f MB, 60 enemies walking %.1f MB"
              % (idle_kb / 1024.0, busy_kb / 1024.0))
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
