#!/usr/bin/env python3
"""Plays levels with the simple player models and prints how often each level is won.

Every (model, seed, upgrading) campaign plays the levels in order, one headless game per battle.
Level 1 is the first launch's battle (a fresh data folder); later levels start from a saved record
at that level. The upgrading player spends the coins its battles paid after each battle, always on
the cheaper of fire power and fire speed while it can afford one; the other player never buys.
Clearing the first boss (level 5) hands over the two-gun ship, which is put on at once and has its
own upgrade levels. Every battle is played once, won or lost, and its coins are kept; one advert
revival is taken per battle, as the autoplay bot does.

    python3 bench/balance/balance.py --binary build/tavrine [--levels 1-15] [--seeds 20]
        [--models still,sweeper,follower,lifter,bot] [--jobs 4] [--json out.json]
        [--players both|upgrading|none] [--ship 1|2 --upgrades P/S]   (the ship and levels it starts with)
"""

import argparse
import json
import os
import sqlite3
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
REWARD_SKIN_LEVEL = 5  # clearing it hands over the two-gun ship
REWARD_SKIN = 2


def load_costs(tables):
    def rows(name):
        with open(os.path.join(tables, name + ".json")) as f:
            return {r["id"]: r["upcost"] for r in json.load(f)["rows"]}
    return rows("TableFirePower"), rows("TableFireSpeed")


def write_record(data_dir, level, skin, levels):
    os.makedirs(data_dir, exist_ok=True)
    db = sqlite3.connect(os.path.join(data_dir, "prefs.db"))
    db.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
               "WITHOUT ROWID")
    power = [1] * 100
    speed = [1] * 100
    for s, (p, v) in levels.items():
        power[s], speed[s] = p, v
    records = {
        "Tavrine.GameLocalData": {"gameLevel": level, "unlockedGameLevel": level, "tutorial": 10,
                                  "energy": 30, "coin": 0, "isFirstTimeEnterGame": False},
        "Tavrine.AircraftLevelData": {"powerLevel": power, "speedLevel": speed},
        "Tavrine.SkinData": {"skins": sorted({1, skin}), "curUsedSkin": skin},
    }
    for key, value in records.items():
        db.execute("INSERT OR REPLACE INTO prefs VALUES(?, 0, ?)", (key, json.dumps(value)))
    db.commit()
    db.close()


def play(binary, model, seed, level, skin, levels, work):
    data = os.path.join(work, "data")
    if level > 1:
        write_record(data, level, skin, levels)
    out = os.path.join(work, "state.json")
    if os.path.exists(out):
        os.remove(out)
    cmd = [binary, "--headless", "--no-draw", "--fixed-dt", "1/60", "--seed", str(seed), "--data-dir", data,
           "--state-out", out, "--battle", "--autoplay", "--player", model, "--battles", "1",
           "--frames", str(60 * 600)]
    with open(os.path.join(work, "log.txt"), "w") as log:
        subprocess.run(cmd, stdout=log, stderr=subprocess.STDOUT, check=False)
    try:
        with open(out) as f:
            battles = json.load(f).get("battles", [])
    except (OSError, ValueError):
        battles = []
    if not battles:
        return {"level": level, "won": False, "time": 0, "crashes": 0, "revives": 0, "coins": 0,
                "hitBy": {}, "unfinished": True}
    return battles[0]


def campaign(args, costs, model, seed, upgrade):
    power_cost, speed_cost = costs
    results = []
    coins = 0.0
    skin = args.ship
    levels = {skin: tuple(args.upgrades)}
    with tempfile.TemporaryDirectory(prefix="tavrine-balance-") as work:
        for level in args.levels:
            os.makedirs(os.path.join(work, "data"), exist_ok=True)
            if level == 1:
                subprocess.run(["rm", "-rf", os.path.join(work, "data")], check=False)
            b = play(args.binary, model, seed, level, skin, levels, work)
            b["power"], b["speed"] = levels[skin]
            b["skin"] = skin
            results.append(b)
            coins += b.get("coins", 0)
            if level == REWARD_SKIN_LEVEL and b["won"] and skin != REWARD_SKIN:
                skin = REWARD_SKIN
                levels.setdefault(skin, (1, 1))
            while upgrade:
                p, s = levels[skin]
                options = [(power_cost.get(p, 1e30), 0), (speed_cost.get(s, 1e30) * 1.0, 1)]
                cost, which = min(options)
                if cost > coins:
                    break
                coins -= cost
                levels[skin] = (p + 1, s) if which == 0 else (p, s + 1)
    return model, seed, upgrade, results


def parse_levels(text):
    out = []
    for part in text.split(","):
        if "-" in part:
            a, b = part.split("-")
            out.extend(range(int(a), int(b) + 1))
        else:
            out.append(int(part))
    return out


def pct(n, d):
    return "—" if d == 0 else f"{round(100 * n / d)} %"


def print_tables(models, levels, runs):
    for upgrade in (True, False):
        title = "simple upgrading player" if upgrade else "no upgrades bought"
        print(f"\n### {title}: won (won without a revive)\n")
        print("| level | " + " | ".join(models) + " |")
        print("|---|" + "---|" * len(models))
        for level in levels:
            cells = []
            for m in models:
                bs = [b for (mm, _, u), rs in runs.items() if mm == m and u == upgrade for b in rs
                      if b["level"] == level]
                won = sum(1 for b in bs if b["won"])
                clean = sum(1 for b in bs if b["won"] and b["crashes"] == 0)
                cells.append(f"{pct(won, len(bs))} ({pct(clean, len(bs))})")
            print(f"| {level} | " + " | ".join(cells) + " |")
    print("\n### what hit the ship (all models, both players)\n")
    print("| level | crashes | by kind | upgrading sweeper's power/speed (median) |")
    print("|---|---|---|---|")
    for level in levels:
        hits = {}
        crashes = 0
        ups = []
        for (m, _, u), rs in runs.items():
            for b in rs:
                if b["level"] != level:
                    continue
                crashes += b["crashes"]
                for k, n in b.get("hitBy", {}).items():
                    hits[k] = hits.get(k, 0) + n
                if u and m == ("sweeper" if "sweeper" in models else models[0]):
                    ups.append((b["power"], b["speed"], b["skin"]))
        kinds = ", ".join(f"{k} {n}" for k, n in sorted(hits.items(), key=lambda kv: -kv[1]))
        ups.sort()
        up = f"{ups[len(ups) // 2][0]}/{ups[len(ups) // 2][1]} (ship {ups[len(ups) // 2][2]})" if ups else ""
        print(f"| {level} | {crashes} | {kinds} | {up} |")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "tavrine"))
    ap.add_argument("--tables", default=os.path.join(ROOT, "content", "tables"))
    ap.add_argument("--levels", default="1-15")
    ap.add_argument("--seeds", type=int, default=20)
    ap.add_argument("--first-seed", type=int, default=1)
    ap.add_argument("--models", default="still,sweeper,follower,lifter,bot")
    ap.add_argument("--players", default="both", choices=["both", "upgrading", "none"])
    ap.add_argument("--ship", type=int, default=1, help="the ship put on at the start (1: one gun, 2: two)")
    ap.add_argument("--upgrades", default="1/1", help="that ship's power/speed levels at the start")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--json", help="also write every battle's report here")
    args = ap.parse_args()
    args.levels = parse_levels(args.levels)
    args.upgrades = [int(x) for x in args.upgrades.split("/")]
    args.binary = os.path.abspath(args.binary)
    models = args.models.split(",")
    costs = load_costs(args.tables)
    upgrades = {"both": [True, False], "upgrading": [True], "none": [False]}[args.players]
    jobs = [(m, s, u) for m in models for u in upgrades
            for s in range(args.first_seed, args.first_seed + args.seeds)]
    runs = {}
    with ThreadPoolExecutor(max_workers=min(args.jobs, 6)) as pool:
        for m, s, u, rs in pool.map(lambda j: campaign(args, costs, *j), jobs):
            runs[(m, s, u)] = rs
            print(f"{m} seed {s} {'upgrading' if u else 'none'}: " +
                  " ".join(("W" if b["won"] else "L") + ("" if b["crashes"] == 0 or not b["won"] else "r")
                           for b in rs), file=sys.stderr, flush=True)
    if len(upgrades) == 1:
        for (m, s, u) in list(runs):
            runs[(m, s, not u)] = []
    print_tables(models, args.levels, runs)
    if args.json:
        with open(args.json, "w") as f:
            json.dump([{"model": m, "seed": s, "upgrading": u, "battles": rs}
                       for (m, s, u), rs in runs.items()], f)


if __name__ == "__main__":
    main()
