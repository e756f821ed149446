#!/usr/bin/env python3
"""Plays the newcomer's first hour and the greedy player's week on several seeds with
`fellwood --simulate` and prints each balance target beside what the seeds reached.

    tools/balance-report.py [--binary build/release/app/fellwood] [--seeds 5] [--data DIR] [--out DIR]

The newcomer plays 30 minutes, is away an hour and plays again (16 sessions of 30 minutes a day,
of which the first two are read). The greedy player plays 7 days of three 10-minute sessions.
With --out the CSVs and plots of each run stay in DIR/newcomer-seedN and DIR/greedy-seedN.

    tools/balance-report.py --headless DIR [--seeds 5] [--languages en,ru,ja]

plays the newcomer through the real program instead (`fellwood --headless`, its automation
commands, 3 taps a second, main-stat points bought in the bag's window as soon as the wood allows,
energy bought for gems when it runs out, the free offer of each encounter taken): 30 minutes, an
hour away, 5 minutes more. Each seed and language writes DIR/LANG-seedN/timeline.csv (every 10 s:
minute, level, wood, gems, energy, trees felled in the last minute, resting) and screenshots at the
first tree, the first level, the first item, the first empty energy and the return after an hour.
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


def summary(seeds):
    """The week's targets over all seeds at once."""
    days = [n for f in seeds for n in f["rank-ups a day, days 2-7"]]
    gems = [n for f in seeds for n in f["gems earned a day"]]
    shares = [f["worn items' share of Attack, day 5"] for f in seeds]
    print("week, %d seeds:" % len(seeds))
    print("  days 2-7 without a rank-up (target 0): %d of %d" % (sum(1 for n in days if n == 0), len(days)))
    print("  days with a rank-up material at 0 all day while it waits (target 0): %d" %
          sum(f["days with a material at 0 all day"] for f in seeds))
    print("  seeds with worn items >= 20 %% of Attack on day 5: %d of %d (lowest %.0f %%)" %
          (sum(1 for v in shares if v >= 0.2), len(shares), 100 * min(shares)))
    print("  most full-bag notices in a session (target 2): %d" %
          max(f["most full-bag notices in a session"] for f in seeds))
    print("  gems earned a day: %d to %d, mean %.1f (a paid choice costs 1 to %d)" %
          (min(gems), max(gems), sum(gems) / len(gems), PAID_CHOICE_GEMS))


class Headless:
    """One `fellwood --headless` process, spoken to a command a line."""

    def __init__(self, binary, seed, language, save, data):
        cmd = [binary, "--headless", "--seed", str(seed), "--clock", "1798934400", "--save", save,
               "--language", language, "--no-ads", "--mute"]
        if data:
            cmd += ["--data", data]
        self.p = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, text=True, bufsize=1)

    def ask(self, command):
        self.p.stdin.write(command + "\n")
        self.p.stdin.flush()
        return self.p.stdout.readline().strip()

    def state(self):
        import json
        return json.loads(self.ask("state"))

    def close(self):
        self.ask("quit")
        self.p.wait()


ENCOUNTER_FREE = {"Canvas/ChestWindow": "Board/Open0", "Canvas/FortuneWindow": "Board/RotateFree",
                  "Canvas/MidasWindow": "Board/Free"}
ENCOUNTER_LEAVE = ["Board/Skip", "Board/Close"]
INVENTORY = "Canvas/Inventory"


def play_headless(binary, out, seed, language, data):
    os.makedirs(out, exist_ok=True)
    save = os.path.join(out, "save.db")
    if os.path.exists(save):
        os.remove(save)
    g = Headless(binary, seed, language, save, data)
    shots = {}

    def shot(name, minute):
        if name not in shots:
            path = os.path.join(out, "%s.png" % name)
            g.ask("screenshot " + path)
            shots[name] = minute

    tick = 1.0 / 3
    rows = ["minute,level,wood,gems,energy,trees_per_minute,waiting"]
    felled = []
    g.ask("advance 1")
    s = g.state()
    start_trees, start_level, last_trees = s["hero"]["killedTrees"], s["hero"]["level"], s["hero"]["killedTrees"]
    visited = set()
    first_wait = None

    def play(seconds, t0):
        nonlocal s, last_trees, first_wait
        t = 0.0
        steps = int(round(seconds / tick))
        for step in range(steps):
            g.ask("click Canvas/HUD/AttackButton")
            g.ask("advance %.4f" % tick)
            t += tick
            if step % 3 != 2:
                continue
            s = g.state()
            minute = (t0 + t) / 60
            trees = s["hero"]["killedTrees"]
            if trees > last_trees:
                felled.extend([t0 + t] * (trees - last_trees))
            last_trees = trees
            if trees > start_trees:
                shot("first-tree", minute)
            if s["hero"]["level"] > start_level:
                shot("first-level", minute)
            if s["bag"]["items"]:
                shot("first-item", minute)
            windows = [w["path"] for w in s["windows"]]
            others = [w["path"] for w in s["windows"] if w["path"] not in ("Canvas/EnergyWindow", "Canvas/HUD", "Canvas/Effects")]
            if s["currencies"]["energy"] == 0 and not others and "first-empty-energy" not in shots:
                g.ask("advance 1")  # the moment a resting hero's window or hint shows
                shot("first-empty-energy", minute)
                s = g.state()
            if s["player"]["waitingForEnergy"] and first_wait is None:
                first_wait = t0 + t
            if "Canvas/EnergyWindow" in windows or s["currencies"]["energy"] == 0:
                if s["currencies"]["energy"] == 0 and s["currencies"]["gems"] >= PAID_CHOICE_GEMS:
                    if "Canvas/EnergyWindow" not in windows:
                        g.ask("click Canvas/HUD/CurrencyBar/Energy/Open")
                    g.ask("click Canvas/EnergyWindow/Board/BuyGems")
                g.ask("click Canvas/EnergyWindow/Board/Close")
            for w in windows:
                if w in ENCOUNTER_FREE and w not in visited:
                    visited.add(w)
                    g.ask("click %s/%s" % (w, ENCOUNTER_FREE[w]))
                    g.ask("advance 3")
                for leave in ENCOUNTER_LEAVE:
                    if w.startswith("Canvas/") and w.endswith("Window") and w != "Canvas/EnergyWindow":
                        g.ask("click %s/%s" % (w, leave))
                if w not in ENCOUNTER_FREE:
                    visited.discard(w)
            if not any(w in ENCOUNTER_FREE for w in windows):
                visited.clear()
            # Main-stat points as soon as the wood allows, through the bag's first page.
            prices = s["mainStats"]["woodRequire"]
            if s["currencies"]["wood"] >= min(prices.values()):
                g.ask("click Canvas/HUD/BagButton")
                g.ask("click %s/RightSide/Tab0" % INVENTORY)
                names = ["Strength", "Agility", "Intellect"]
                for _ in range(20):
                    cheapest = min(range(3), key=lambda i: prices[names[i]])
                    if s["currencies"]["wood"] < prices[names[cheapest]]:
                        break
                    g.ask("click %s/RightSide/PageBoard/Page0/WoodUp%d" % (INVENTORY, cheapest))
                    s = g.state()
                    prices = s["mainStats"]["woodRequire"]
                g.ask("click %s/LeftSide/BagBoard/Close" % INVENTORY)
            if step % 30 == 29:
                while felled and felled[0] <= t0 + t - 60:
                    felled.pop(0)
                rows.append("%.2f,%d,%d,%d,%d,%d,%d" % (
                    minute, s["hero"]["level"], s["currencies"]["wood"], s["currencies"]["gems"],
                    s["currencies"]["energy"], len(felled), 1 if s["player"]["waitingForEnergy"] else 0))

    play(30 * 60, 0)
    level30 = s["hero"]["level"]
    wait_before = first_wait
    g.ask("pause")
    g.ask("clock +3600")
    g.ask("resume")
    g.ask("advance 1")
    shot("back-after-an-hour", 30)
    g.ask("click Canvas/WelcomeBack/Dismiss")
    first_wait = None
    play(5 * 60, 30 * 60)
    back_wait = first_wait
    g.close()
    with open(os.path.join(out, "timeline.csv"), "w") as f:
        f.write("\n".join(rows) + "\n")
    return {"first wait": wait_before, "level at 30 min": level30,
            "wait after an hour away": None if back_wait is None else back_wait - 30 * 60,
            "screenshots": shots}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", default="build/release/app/fellwood")
    parser.add_argument("--seeds", type=int, default=5)
    parser.add_argument("--data")
    parser.add_argument("--out")
    parser.add_argument("--headless")
    parser.add_argument("--languages", default="en")
    args = parser.parse_args()
    if args.headless:
        for language in args.languages.split(","):
            for seed in range(1, args.seeds + 1):
                out = os.path.join(args.headless, "%s-seed%d" % (language, seed))
                r = play_headless(args.binary, out, seed, language, args.data)
                print("%s seed %d: first wait %s, level at 30 min %d, wait after an hour away %s; screenshots %s" % (
                    language, seed, clock(r["first wait"]), r["level at 30 min"], clock(r["wait after an hour away"]),
                    ", ".join("%s at %.1f min" % kv for kv in r["screenshots"].items())), flush=True)
        return
    base = args.out or tempfile.mkdtemp(prefix="balance-")

    print("newcomer: 30 minutes, an hour away, 30 minutes")
    for seed in range(1, args.seeds + 1):
        out = os.path.join(base, "newcomer-seed%d" % seed)
        figures = newcomer(simulate(args.binary, out, "newcomer", 1, 16, 30, seed, args.data))
        print("  seed %d: " % seed + "; ".join(
            "%s %s" % (k, clock(v) if "wait" in k or "gem (" in k or "play" in k else v) for k, v in figures.items()))

    print("greedy: 7 days of three 10-minute sessions")
    seeds = []
    for seed in range(1, args.seeds + 1):
        out = os.path.join(base, "greedy-seed%d" % seed)
        figures = week(simulate(args.binary, out, "greedy", 7, 3, 10, seed, args.data))
        seeds.append(figures)
        text = []
        for k, v in figures.items():
            text.append("%s %s" % (k, "%.0f %%" % (100 * v) if "share" in k else v))
        print("  seed %d:\n    " % seed + "\n    ".join(text))
    summary(seeds)
    if not args.out:
        print("(runs kept in %s)" % base)


if __name__ == "__main__":
    main()
