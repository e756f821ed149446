#!/usr/bin/env python3
"""Plays the newcomer's first hour and the greedy player's week on several seeds with
`fellwood --simulate` and prints each balance target beside what the seeds reached.

    tools/balance-report.py [--binary build/release/app/fellwood] [--seeds 5] [--data DIR] [--out DIR]

The newcomer plays 30 minutes, is away an hour and plays again (16 sessions of 30 minutes a day,
of which the first two are read). The greedy player plays 7 days of three 10-minute sessions.
With --out the CSVs and plots of each run stay in DIR/newcomer-seedN and DIR/greedy-seedN.
"""
import argparse
import csv
import os
import subprocess
import sys
import tempfile
from collections import defaultdict

# A paid choice: the energy window's 40 energy for 5 gems, the price the wall asks.
PAID_CHOICE_GEMS = 5


def simulate(binary, out, strategy, days, per_day, minutes, seed, data):
    cmd = [binary, "--simulate", str(days), "--strategy", strategy, "--sessions-per-day", str(per_day),
           "--session-minutes", str(minutes), "--seed", str(seed), "--out", out]
    if data:
        cmd += ["--data", data]
    run = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if run.returncode != 0 and not os.path.exists(os.path.join(out, "week.csv")):
        sys.exit("balance-report: %s failed:\n%s" % (" ".join(cmd), run.stderr))
    with open(os.path.join(out, "week.csv"), newline="") as f:
        return list(csv.DictReader(f))


def moment(value):
    v = float(value)
    return None if v < 0 else v


def clock(seconds):
    return "none" if seconds is None else "%d:%02d" % (seconds // 60, seconds % 60)


def newcomer(rows):
    first, second = rows[0], rows[1]
    return {
        "first wait (min 10:00)": moment(first["first_wait"]),
        "first gem (max 5:00)": moment(first["first_gem"]),
        "play after an hour away (min 3:00)": moment(second["first_wait"]),
        "level after 30 min": int(first["level"]),
        "gems earned in 30 min": int(first["gems_earned"]),
    }


def week(rows):
    by_day = defaultdict(list)
    for r in rows:
        by_day[int(r["day"])].append(r)
    rank_ups = {d: sum(int(r["rank_ups"]) for r in rs) for d, rs in by_day.items()}
    starved = {}
    for d, rs in by_day.items():
        mask = 7
        for r in rs:
            mask &= int(r["starved_materials"])
        starved[d] = mask
    gems = {d: sum(int(r["gems_earned"]) for r in rs) for d, rs in by_day.items()}
    day5 = by_day.get(5, by_day[max(by_day)])[-1]
    return {
        "rank-ups a day, days 2-7": [rank_ups[d] for d in sorted(rank_ups) if d >= 2],
        "days with a material at 0 all day": sum(1 for d in starved if d >= 2 and starved[d]),
        "worn items' share of Attack, day 5": int(day5["item_attack"]) / max(1, int(day5["attack"])),
        "most full-bag notices in a session": max(int(r["full_bag_notices"]) for r in rows),
        "gems earned a day": [gems[d] for d in sorted(gems)],
        "energy wait a session (s)": [int(float(r["energy_wait_seconds"])) for r in rows],
        "level at day 5": int(day5["level"]),
    }


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", default="build/release/app/fellwood")
    parser.add_argument("--seeds", type=int, default=5)
    parser.add_argument("--data")
    parser.add_argument("--out")
    args = parser.parse_args()
    base = args.out or tempfile.mkdtemp(prefix="balance-")

    print("newcomer: 30 minutes, an hour away, 30 minutes")
    for seed in range(1, args.seeds + 1):
        out = os.path.join(base, "newcomer-seed%d" % seed)
        figures = newcomer(simulate(args.binary, out, "newcomer", 1, 16, 30, seed, args.data))
        print("  seed %d: " % seed + "; ".join(
            "%s %s" % (k, clock(v) if "wait" in k or "gem (" in k or "play" in k else v) for k, v in figures.items()))

    print("greedy: 7 days of three 10-minute sessions")
    for seed in range(1, args.seeds + 1):
        out = os.path.join(base, "greedy-seed%d" % seed)
        figures = week(simulate(args.binary, out, "greedy", 7, 3, 10, seed, args.data))
        text = []
        for k, v in figures.items():
            text.append("%s %s" % (k, "%.0f %%" % (100 * v) if "share" in k else v))
        print("  seed %d:\n    " % seed + "\n    ".join(text))
    if not args.out:
        print("(runs kept in %s)" % base)


if __name__ == "__main__":
    main()
