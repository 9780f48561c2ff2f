"""Crude battle simulation from the JSON tables: a bot that keeps the finger down, follows the lowest
virus and sidesteps what comes close. Reports time, kills, coins and crashes per level."""
import os
import json
import math
import random
import sys

DIR = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
J = lambda n: json.load(open("%s/%s.json" % (DIR, n)))["rows"]
LEVELS = {r["id"]: r for r in J("TableGameLevel")}
WAVES = {r["id"]: r for r in J("TableGameWave")}
VIRUS = {r["id"]: r for r in J("TableVirus")}
FP = {r["id"]: r for r in J("TableFirePower")}
FS = {r["id"]: r for r in J("TableFireSpeed")}
CV = {r["id"]: r for r in J("TableCoinValue")}
C = J("TableConst")[0]
W, H = 1080.0, 1920.0
SHIP_Y = 300.0
SHIP_R = 45.0


def u(r, rnd):
    return rnd.uniform(r["min"], r["max"])


class V:
    __slots__ = ("x", "y", "dx", "dy", "hp", "hpt", "size", "speed", "r", "boss", "slow", "matrix")


def scale(size):
    a = C["virusSize"]
    return a[max(0, min(len(a) - 1, size - 1))]


def run(level, lp, ls, lanes=1, seed=1, cvl=1, max_t=400):
    rnd = random.Random(seed)
    lv = LEVELS[level]
    power, fs, bs = FP[lp]["power"], min(FS[ls]["fireSpeed"], C["maxFireSpeed"]), FS[ls]["bulletSpeed"]
    b = fs * C["bulletVDist"] / bs
    nb = max(1, round(b))
    vspeed = C["bulletVDist"] * fs / nb if b > 1 else bs
    dur = nb / fs
    viruses, bullets = [], []
    t, cd, fire_cd = 0.0, 0.0, 0.0
    wi, si = 0, 0
    ship_x = W / 2
    crashes, kills, coins = 0, 0, 0.0
    peak, area = 0, 0.0
    invincible = 0.0
    dt = 1 / 60
    waves = [WAVES[i] for i in lv["waveID"]]

    def count(w):
        return 1 if w["wave"] == 4 else int(lv["spawnCountFactor"] * w["spawnCount"])

    while t < max_t:
        t += dt
        # waves
        w = waves[wi]
        if si >= count(w):
            if wi + 1 < len(waves):
                if not (w["needClear"] and len(viruses) > C["waveClearVirusCount"]):
                    wi, si, cd = wi + 1, 0, 0.0
            elif not viruses:
                break
        else:
            cd = max(0.0, cd - dt)
            if cd <= 0:
                k = rnd.choices(range(len(w["virus"])), weights=w["virusProb"])[0]
                v = V()
                a = math.radians(u(C["spawnVirusDirection"], rnd))
                v.dx, v.dy = math.sin(a), -math.cos(a)
                v.x, v.y = rnd.uniform(125, W - 125), H + 125
                v.size = rnd.randint(w["virusSize"][k]["min"], w["virusSize"][k]["max"])
                v.hp = v.hpt = u(w["virusHp"][k], rnd) * lv["virusHpFactor"] * u(C["hpRandomRange"], rnd)
                v.speed = u(w["virusSpeed"][k], rnd) * lv["virusSpeedFactor"] * u(C["speedRandomRange"], rnd)
                v.r = 125 * scale(v.size)
                v.boss = VIRUS[w["virus"][k]]["type"].startswith("VirusBoss") and \
                    VIRUS[w["virus"][k]]["type"] != "VirusBoss_3"
                v.slow, v.matrix = 0.0, True
                viruses.append(v)
                cd = w["spawnInterval"] * lv["spawnIntervalFactor"] * u(C["spawnVirusInterval"], rnd)
                si += 1
        peak = max(peak, len(viruses))
        area += dt * sum(v.r * v.r * math.pi for v in viruses) / (W * H)
        # viruses move
        for v in viruses:
            if v.boss:
                if v.y < H * 0.5: v.dy = abs(v.dy)
                elif v.y > H - 125: v.dy = -abs(v.dy)
                if v.x < 187.5: v.dx = abs(v.dx)
                elif v.x > W - 187.5: v.dx = -abs(v.dx)
            else:
                if v.y < -125: v.y = H
                elif v.y > H - 125: v.dy = -abs(v.dy)
                if v.x < 125: v.dx = abs(v.dx)
                elif v.x > W - 125: v.dx = -abs(v.dx)
            k = C["hitVirusSlowdown"] if v.slow > 0 else 1.0
            v.slow = max(0.0, v.slow - dt)
            v.x += v.dx * v.speed * k * dt
            v.y += v.dy * v.speed * k * dt
        # bot: follow the lowest virus above the ship, dodge the close ones
        target = None
        threat = None
        for v in viruses:
            if v.y > SHIP_Y and (target is None or v.y < target.y):
                target = v
            if abs(v.y - SHIP_Y) < v.r + 260 and abs(v.x - ship_x) < v.r + 120:
                if threat is None or abs(v.y - SHIP_Y) < abs(threat.y - SHIP_Y):
                    threat = v
        goal = ship_x
        if threat is not None:
            side = -1 if threat.x > ship_x else 1
            if ship_x < 150: side = 1
            if ship_x > W - 150: side = -1
            goal = ship_x + side * 400
        elif target is not None:
            goal = target.x
        step = max(-1400 * dt, min(1400 * dt, goal - ship_x))
        ship_x = max(0.0, min(W, ship_x + step))
        # crash
        invincible = max(0.0, invincible - dt)
        for v in viruses:
            if invincible <= 0 and math.hypot(v.x - ship_x, v.y - SHIP_Y) < v.r * 0.85 + SHIP_R:
                crashes += 1
                invincible = C["reviveInvincibleCD"]
                break
        # gun
        fire_cd = max(0.0, fire_cd - dt)
        if fire_cd <= 0:
            for lane in range(lanes):
                lx = ship_x + (lane - (lanes - 1) / 2) * 60
                for i in range(nb):
                    bullets.append([lx + C["bulletHDist"] * (i - (nb - 1) / 2), SHIP_Y + 60, power])
            fire_cd = dur
        alive = []
        for bl in bullets:
            bl[1] += vspeed * dt
            hit = None
            for v in viruses:
                if abs(bl[0] - v.x) < v.r and abs(bl[1] - v.y) < v.r * 0.9:
                    hit = v
                    break
            if hit is not None:
                hit.hp -= bl[2]
                hit.slow = C["hitVirusSlowdownCD"]
                if hit.hp <= 1e-4:
                    viruses.remove(hit)
                    kills += 1
                    coins += C["coinValue"][hit.size - 1] * lv["coinValueFactor"] * CV[cvl]["value"]
                    if hit.size > 1:
                        for e in C["divideVirusDirection"]:
                            p = V()
                            a = math.radians(u(e, rnd))
                            p.dx, p.dy = -math.sin(a), math.cos(a)
                            p.x, p.y, p.size = hit.x, hit.y, hit.size - 1
                            p.hp = p.hpt = math.ceil(hit.hpt * 0.5)
                            p.speed, p.r, p.boss, p.slow, p.matrix = hit.speed, 125 * scale(p.size), hit.boss, 0.0, False
                            viruses.append(p)
                continue
            if bl[1] < H + C["bulletVDist"]:
                alive.append(bl)
        bullets = alive
    return dict(t=round(t, 1), kills=kills, coins=round(coins), crashes=crashes, done=t < max_t, peak=peak, cover=round(area / t, 3))


if __name__ == "__main__":
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import model
    rows, _, _ = model.calibrate()
    for L in [int(x) for x in (sys.argv[2].split(",") if len(sys.argv) > 2 else "1,2,3,5,8,10,15,20,30,40,50,60".split(","))]:
        r = rows[L - 1]
        base = [run(L, 1, 1, seed=s) for s in range(3)]
        exp = [run(L, r["lp"], r["ls"], cvl=r["cvl"], seed=s) for s in range(3)]
        print("L%2d base %s | expected lp%d ls%d %s" % (L, [(x["t"], x["crashes"], x["peak"], x["cover"]) for x in base], r["lp"], r["ls"],
                                                      [(x["t"], x["crashes"], x["peak"], x["cover"], x["kills"], x["coins"]) for x in exp]))
