"""Writes content/tables/*.json from the balance curves and the level layout.

    python3 gen.py [OUT_DIR]    writes the tables (default: the folder above, where the game reads them)
    python3 gen.py --check      writes them to a scratch folder and fails when any differs from the
                                committed file, so a table edited by hand is caught

TableLanguage.json (the texts) is edited by hand and not written here."""
import filecmp
import json
import math
import os
import sys
import tempfile

from curves import *
from levels import *
import model

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE_DIR = os.path.join(HERE, "..")
CHECK = sys.argv[1:] == ["--check"]
if CHECK:
    _scratch = tempfile.TemporaryDirectory(prefix="tavrine-tables-")
    OUT = _scratch.name
else:
    OUT = sys.argv[1] if len(sys.argv) > 1 else TABLE_DIR


def f(x, nd=3):
    """A float cell with no noise digits."""
    v = round(float(x), nd)
    return float(v)


def rng(a, b, nd=3):
    return {"min": f(a, nd), "max": f(b, nd)}


def irng(a, b):
    return {"min": int(a), "max": int(b)}


TABLES = {}


def table(name, rows):
    TABLES[name] = rows


# ---------------------------------------------------------------- balance run
ROWS, HPF, SIF = model.calibrate()
MODEL = {r["L"]: r for r in ROWS}
BOSS_TIME = lambda L: 12 + 13 * (L - 5) / 55  # seconds of focused fire a boss takes

# Numbers set by playing the levels with the simple player models (bench/balance, "Played by simple
# players" in ../NOTES.md): what the pressure model cannot see, a person's not dodging.
PLAYED = {
    # The first boss teaches: 45-50 hit points before the level factor, 4-5 s of fire for the simple
    # upgrading player, and its coins are doubled so that player arrives at level 6 with the two-gun
    # ship at about 4/2.
    5: {"bossHp": (45.0, 50.0), "coinPay": 2.0},
    # Four times the arrivals at about a third of the interval: one gun at 1/1, or two guns at 1/1,
    # are overrun; two guns at 4/2 keep up. The coin factor follows the count, so a win pays as before.
    6: {"countFactor": 4, "spawnIntervalFactor": 0.28},
}

# ---------------------------------------------------------------- upgrades
table("TableFirePower", [
    {"id": l, "power": power(l), "upcost": power_cost(l)} for l in range(1, MAX_UP + 1)])
table("TableFireSpeed", [
    {"id": l, "fireSpeed": fire_speed(l), "bulletSpeed": bullet_speed(l), "upcost": speed_cost(l)}
    for l in range(1, MAX_UP + 1)])
table("TableCoinValue", [
    {"id": l, "value": coin_value(l), "upcost": coin_value_cost(l)} for l in range(1, MAX_CV + 1)])
table("TableCoinIncome", [
    {"id": l, "income": coin_income(l), "upcost": coin_income_cost(l)} for l in range(1, MAX_CI + 1)])

# ---------------------------------------------------------------- viruses
VIRUS_KEYS = {
    1: "TRIANGLE", 2: "ATTACH", 3: "DODGE", 4: "DART", 5: "SPEED", 6: "BOMB", 7: "RECOVER",
    8: "COLLIDER", 9: "EXPAND", 10: "SLOWER", 11: "TRACK", 12: "CURE", 13: "DEFENSE", 14: "SWALLOW",
    15: "VAMPIRE", 21: "BOSS_1", 22: "BOSS_2", 23: "BOSS_3", 24: "BOSS_4", 25: "BOSS_5"}
# skillCD, effect1..3 per class (meaning in NOTES.md)
SKILLS = {
    "VirusCure": (3.0, 0.08, 260.0, 420.0),
    "VirusDefense": (4.0, 1.5, 0.0, 0.0),
    "VirusExpand": (5.0, 1.6, 2.0, 0.0),
    "VirusRecover": (3.0, 0.06, 0.0, 0.0),
    "VirusSlower": (0.0, 0.35, 260.0, 420.0),
    "VirusSpeed": (4.0, 2.5, 1.2, 0.0),
    "VirusSwallow": (6.0, 2.5, 0.0, 0.0),
    "VirusBoss_1": (0.0, 1.0, 0.3, 4.0),  # one fan every 4 s: the first boss, played by non-dodgers
    "VirusBoss_2": (0.0, 5.0, 0.22, 3.2),
    "VirusBoss_3": (0.0, 0.0, 0.0, 0.0),
    "VirusBoss_4": (0.0, 4.0, 0.16, 1.8),
    "VirusBoss_5": (0.0, 1.0, 0.1, 3.0),
}
virus_rows = []
for vid, cls in [(k[0], k[1]) for k in KINDS] + [(b[0], b[1]) for b in BOSSES]:
    key = "VIRUS_" + VIRUS_KEYS[vid]
    cd, e1, e2, e3 = SKILLS.get(cls, (0.0, 0.0, 0.0, 0.0))
    virus_rows.append({"id": vid, "type": cls, "nameID": key, "descriptionID": key + "_DESC",
                       "tipsID": key + "_TIPS", "collectable": 1, "skillCD": cd,
                       "effect1": e1, "effect2": e2, "effect3": e3})
table("TableVirus", virus_rows)

# ---------------------------------------------------------------- levels and waves
level_rows, wave_rows = [], []
for L in range(1, LEVELS + 1):
    played = PLAYED.get(L, {})
    waves = make_level(L)
    for w in waves:
        if w["wave"] != 4:
            w["count"] *= played.get("countFactor", 1)
    hpf = HPF[L - 1]
    sif = played.get("spawnIntervalFactor", min(1.45, max(0.7, SIF[L - 1])))
    coin_factor = model.coin_factor(L) if "countFactor" not in played else round(
        model.coin_target(L) / level_stats(waves)[2], 2)
    coin_factor *= played.get("coinPay", 1)
    speed_factor = f(1 + 0.25 * (L - 1) / 59, 3)
    ids = []
    band_max = 0.0
    for i, w in enumerate(waves, start=1):
        wid = L * 100 + i
        ids.append(wid)
        viruses, probs, sizes, hps, speeds = [], [], [], [], []
        for kid, weight, (lo, hi), extra in w["kinds"]:
            if w["boss"]:
                # a boss is sized by how long the expected gun needs for it, splits included
                total = BOSS_TIME(L) * MODEL[L]["dps"]
                piece = total / lo  # a size-2 boss leaves two halves: work = 2 x half
                h = piece / hpf
                hlo, hhi = played.get("bossHp", (h * 0.95, h * 1.05))
            else:
                hlo, hhi = hp_range_for(kid, lo, hi, extra)
                band_max = max(band_max, hhi * hpf)
            s_lo, s_hi = speed_for(kid)
            viruses.append(kid)
            probs.append(f(weight, 2))
            sizes.append(irng(lo, hi))
            hps.append(rng(hlo, hhi, 2))
            speeds.append(rng(s_lo, s_hi, 1))
        wave_rows.append({"id": wid, "wave": w["wave"], "virus": viruses, "virusProb": probs,
                          "virusSize": sizes, "virusHp": hps, "virusSpeed": speeds,
                          "spawnInterval": f(w["interval"], 2), "spawnCount": w["count"],
                          "needClear": bool(w["needClear"]), "bossWave": bool(w["boss"])})
    lp = MODEL[L]["lp"]
    level_rows.append({"id": L, "waveID": ids, "spawnIntervalFactor": f(sif, 2),
                       "spawnCountFactor": 1.0, "virusSpeedFactor": speed_factor,
                       "virusHpFactor": f(hpf, 3), "isBoss": boss_of(L) is not None,
                       "hpRange": rng(0, math.ceil(band_max * 1.1), 1),
                       "coinValueFactor": f(coin_factor, 2),
                       "firePowerLimitation": f(max(2.0, round(2 * power(lp), 1)), 1)})
table("TableGameLevel", level_rows)
table("TableGameWave", wave_rows)

# ---------------------------------------------------------------- weapons
T = lambda l: (l - 1) / 99
# id, class, key, unlock level, base effects, recharge at level 1, bullets landing per shot, share
WEAPONS = [
    (1, "WeaponNormal", "WEAPON_NORMAL", 4, [1500, 8, 100, 2, 0], 1.0, 1.6, 0.30,
     "weapon_cannon_fire", "weapon_cannon_hit"),
    (2, "WeaponLaser", "WEAPON_LASER", 9, [0, 110, 0, 0, 0], 2.4, 2.2, 0.30,
     "weapon_laser_fire", "weapon_laser_beam"),
    (3, "WeaponMissile", "WEAPON_MISSILE", 16, [1300, 240, 260, 0, 0], 1.6, 1.8, 0.30,
     "weapon_missile_fire", "weapon_missile_explosion"),
    (4, "WeaponRailgun", "WEAPON_RAILGUN", 24, [2400, 180, 0.6, 0, 0], 2.0, 1.6, 0.27,
     "weapon_rail_fire", "weapon_rail_explosion"),
    (5, "WeaponCover", "WEAPON_COVER", 32, [120, 300, 0, 0, 0], 1.2, 1.0, 0.30,
     "weapon_orb_ready", "weapon_orb_hit"),
]
# effect factors grown over the 100 levels: (power table factors, speed table factors), 1 + k * t
POWER_FACTORS = {1: [0, 0, 0.3, 1.0, 0], 2: [0, 0.6, 0, 0, 0], 3: [0, 0.5, 0, 0, 0],
                 4: [0, 0.5, 1.0, 0, 0], 5: [0, 0.3, 0, 0, 0]}
SPEED_FACTORS = {1: [0.3, 0, 0, 0, 0], 2: [0, 0, 0, 0, 0], 3: [0.4, 0, 0.6, 0, 0],
                 4: [0.3, 0, 0, 0, 0], 5: [0.5, 0, 0, 0, 0]}
weapon_rows, wpow_rows, wspd_rows = [], [], []
for wid, cls, key, unlock, eff, r0, hits, share, fire_snd, hit_snd in WEAPONS:
    weapon_rows.append({"id": wid, "type": cls, "nameID": key, "descriptionID": key + "_DESC",
                        "icon": "weapon_%d" % wid, "unlockLevel": unlock,
                        "effect1": f(eff[0]), "effect2": f(eff[1]), "effect3": f(eff[2]),
                        "effect4": f(eff[3]), "effect5": f(eff[4]),
                        "fireSound": fire_snd, "explosionSound": hit_snd,
                        "powerUpTips": key + "_POWER_TIPS", "speedUpTips": key + "_SPEED_TIPS"})
    for l in range(1, MAX_UP + 1):
        recharge = r0 * (1 - 0.5 * T(l))
        # the weapon keeps pace with the gun of the same level: share x power x fire speed
        dmg = share * power(l) * fire_speed(l) * recharge / hits
        row = {"id": wid * 1000 + l, "weaponId": wid, "level": l, "damage": r1(dmg)}
        for i in range(5):
            row["effectFactor%d" % (i + 1)] = f(1 + POWER_FACTORS[wid][i] * T(l), 3)
        row["upCost"] = 0.0 if l >= MAX_UP else nice(0.35 * power_cost(l))
        wpow_rows.append(row)
        row = {"id": wid * 1000 + l, "weaponId": wid, "level": l, "recharge": f(recharge, 3)}
        for i in range(5):
            row["effectFactor%d" % (i + 1)] = f(1 + SPEED_FACTORS[wid][i] * T(l), 3)
        row["upCost"] = 0.0 if l >= MAX_UP else nice(0.35 * speed_cost(l))
        wspd_rows.append(row)
table("TableWeapon", weapon_rows)
table("TableWeaponPowerLevel", wpow_rows)
table("TableWeaponSpeedLevel", wspd_rows)

# ---------------------------------------------------------------- buffs
BUFFS = [
    # id, key, type, icon, appear, effect, duration, p1, p2, p3
    (1, "BUFF_FIRE_POWER", 1, "buff_fire_power", 3, "fire_power", 10, 1.5, 0, 0),
    (2, "BUFF_FIRE_SPEED", 1, "buff_fire_speed", 3, "fire_speed", 10, 1.6, 0, 0),
    (3, "BUFF_COIN", 1, "buff_coin", 2, "coin", 10, 2.0, 0.25, 0),
    (4, "BUFF_KNOCKBACK", 1, "buff_knockback", 1.5, "knockback", 8, 0.12, 0, 0),
    (5, "BUFF_SUPPORT", 1, "buff_support", 1.5, "support", 12, 1.0, -220, 0),
    (6, "BUFF_SLOWDOWN", 1, "buff_slowdown", 1.5, "slowdown", 8, 0.5, 0, 0),
    (7, "BUFF_WEAPON_UP", 1, "buff_weapon_up", 0.5, "weapon_up", 10, 1.5, 0, 0),
    (10, "BUFF_BOOST_VIRUS", 2, "buff_boost_virus", 1, "boost_virus", 8, 1, 0, 0),
    (11, "BUFF_MOVE_LIMITATION", 2, "buff_move_limitation", 1, "move_limitation", 6, 0.45, 0, 0),
    (12, "BUFF_LIVE_UP_VIRUS", 2, "buff_live_up_virus", 1, "live_up_virus", 8, 1.4, 0, 0),
    (13, "BUFF_FIRE_SPEED_DOWN", 2, "buff_fire_speed_down", 1, "fire_speed", 6, 0.6, 0, 0),
    (14, "BUFF_FIRE_POWER_DOWN", 2, "buff_fire_power_down", 1, "fire_power", 6, 0.6, 0, 0),
]
table("TableBuff", [
    {"id": b[0], "nameID": b[1], "type": b[2], "icon": b[3], "appear": f(b[4]), "effect": b[5],
     "effectDuration": f(b[6]), "param1": f(b[7]), "param2": f(b[8]), "param3": f(b[9])}
    for b in BUFFS])

GEN_RANGES = [(1, 1), (2, 3), (4, 10), (11, 20), (21, 35), (36, 60)]
AUTO_COUNT = {(1, 1): (1, 1), (2, 3): (1, 2), (4, 10): (2, 2), (11, 20): (2, 3), (21, 35): (2, 3),
              (36, 60): (3, 4)}
KILL_PROB = {(1, 1): 0.004, (2, 3): 0.003, (4, 10): 0.0015, (11, 20): 0.0008, (21, 35): 0.0004,
             (36, 60): 0.00025}
GOOD_W = {2: 3.0, 1: 3.0, 3: 2.0, 4: 1.5, 5: 1.5, 6: 1.5, 7: 0.5}
GOOD_FROM = {2: 1, 1: 1, 3: 1, 5: 1, 4: 2, 6: 2, 7: 4}
BAD_W = {10: 1.0, 11: 1.0, 12: 1.0, 13: 1.0, 14: 1.0}


def bad_share(lo, streak, vip):
    base = 0.0 if lo <= 1 else 0.10 if lo <= 3 else 0.18 if lo <= 20 else 0.22
    if base > 0:
        base += 0.02 * streak if streak > 0 else 0.03 * streak
    base = min(0.35, max(0.0, base))
    return base * (0.5 if vip else 1.0)


def weights(lo, streak, vip):
    good = {k: w for k, w in GOOD_W.items() if GOOD_FROM[k] <= lo}
    share = bad_share(lo, streak, vip)
    out = {}
    gsum = sum(good.values())
    for k, w in good.items():
        out[str(k)] = f(w / gsum * (1 - share) * 100, 2)
    if share > 0:
        bsum = sum(BAD_W.values())
        for k, w in BAD_W.items():
            out[str(k)] = f(w / bsum * share * 100, 2)
    return out


auto_rows, kill_rows = [], []
rid = 1
for lo, hi in GEN_RANGES:
    for streak in range(-6, 7):
        c_lo, c_hi = AUTO_COUNT[(lo, hi)]
        bump = 1 if streak <= -2 else 0
        auto_rows.append({"id": rid, "gameLevel": irng(lo, hi), "streak": streak,
                          "buffTypePriority": weights(lo, streak, False),
                          "buffCount": irng(c_lo + bump, c_hi + bump),
                          "vipBuffTypePriority": weights(lo, streak, True),
                          "vipBuffCount": irng(c_lo + bump + 1, c_hi + bump + 1)})
        p = KILL_PROB[(lo, hi)]
        p *= (1 + 0.2 * -streak) if streak < 0 else (1 - 0.04 * streak)
        kill_rows.append({"id": rid, "gameLevel": irng(lo, hi), "streak": streak,
                          "buffTypePriority": weights(lo, streak, False),
                          "probability": f(p, 6),
                          "vipBuffTypePriority": weights(lo, streak, True),
                          "vipProbability": f(p * 1.4, 6)})
        rid += 1
table("TableBuffAutoGen", auto_rows)
table("TableBuffKillGen", kill_rows)

# ---------------------------------------------------------------- constants
CONST = {
    "id": "default",
    "frameRate": 60,
    "virusSize": [0.5, 0.65, 0.8, 0.95, 1.1],
    "spawnVirusInterval": rng(0.8, 1.2),
    "spawnVirusDirection": rng(-30, 30),
    "divideVirusDirection": [rng(15, 60), rng(-60, -15)],
    "hpRandomRange": rng(0.9, 1.1),
    "speedRandomRange": rng(0.9, 1.1),
    "waveClearVirusCount": 2,
    "noTouchSlowDown": 0.2,
    "coinAddProb": [0.6, 0.4, 0.2, 0.1, 0.0],
    "coinValue": COIN_BY_SIZE,
    "vibrateDuration": 0.04,
    "vibrateInterval": 0.25,
    "explosionSfxInterval": 0.08,
    "coinSfxInterval": 0.06,
    "hitVirusSlowdown": 0.85,
    "hitVirusSlowdownCD": 0.15,
    "virusBombShakeScreenRate": 10.0,
    "hitVirusShakeScale": 0.08,
    "hitVirusShakeTimes": 10,
    "hitVirusShakeCD": 0.15,
    "mysticalBonusProbability": 0.25,
    "dailySignUnlockLevel": 2,
    "weaponUnlockLevel": 4,
    "drawerUnlockLevel": 6,
    "bookUnlockLevel": 3,
    "miningUnlockLevel": 10,
    "aircraftHomeAnimaDist": 24.0,
    "aircraftHomePosY": 820.0,
    "aircraftHomeScale": 1.5,
    "bookVirusCollectKillCount": [10, 50, 200, 800, 3000],
    "bookVirusCollectRewardDiamond": [10, 20, 40, 60, 100],
    "bookVirusCollectNeedPlayAD": [0, 0, 1, 0, 1],
    "maxWeaponTrialCount": 2,
    "energyRecoverInterval": 180,
    "energyRecoverWin": 3,
    "energyBattleCost": 5,
    "energyMax": 30,
    "energyExchange": 2,
    "rateUsHintLevel": [5, 12, 25],
    "bulletHDist": BULLET_HDIST,
    "bulletVDist": BULLET_VDIST,
    "maxFireSpeed": MAX_FIRE_SPEED,
    "buffSpeedRange": rng(150, 250),
    "buffSpawnDirection": rng(-30, 30),
    "reviveCountDown": 5,
    "reviveInvincibleCD": 3.0,
    "coinIncomeRefreshCD": 1.0,
    "coinIncomeMaxDuration": 7200.0,
    "formulaArgsVirusHp": "min((fp / fpl * 0.6 + 0.4), 3)",
    "formulaArgsVirusSpawnCount": "min(max(fp / fpl, 1), 1.5)",
    "formulaArgsCoinExchange": "(fp * fp * 0.9 + fp * 5.1) * cv",
    "formulaArgsDailySignCoin": "(fp * fp * 0.06 + fp * 0.8 + 1) * cv",
    "drawCost": 5,
    "drawCost5Times": 22,
    "plantMinSpeed": 1.0,
    "plantMoveSpeed": 6.0,
    "plantTransfportCount": 10,
    "minedMaxTime": 28800,
}
table("TableConst", [CONST])

# ---------------------------------------------------------------- daily
table("TableDailySign", [
    {"id": 1, "nameID": "DAILY_SIGN_COIN", "type": 2, "icon": "icon_coin", "count": 50.0},
    {"id": 2, "nameID": "DAILY_SIGN_DIAMOND", "type": 1, "icon": "icon_diamond", "count": 20.0},
    {"id": 3, "nameID": "DAILY_SIGN_COIN", "type": 2, "icon": "icon_coin", "count": 100.0},
    {"id": 4, "nameID": "DAILY_SIGN_DIAMOND", "type": 1, "icon": "icon_diamond", "count": 30.0},
    {"id": 5, "nameID": "DAILY_SIGN_COIN", "type": 2, "icon": "icon_coin", "count": 150.0},
    {"id": 6, "nameID": "DAILY_SIGN_DIAMOND", "type": 1, "icon": "icon_diamond", "count": 50.0},
    {"id": 7, "nameID": "DAILY_SIGN_DIAMOND_BIG", "type": 1, "icon": "icon_diamond", "count": 120.0},
])
table("TableDailyTask", [
    {"id": 1, "type": "login", "nameID": "TASK_LOGIN", "progress": 1, "coin": 0, "diamind": 10},
    {"id": 2, "type": "revive", "nameID": "TASK_REVIVE", "progress": 1, "coin": 1, "diamind": 0},
    {"id": 3, "type": "upgrade", "nameID": "TASK_UPGRADE", "progress": 3, "coin": 0, "diamind": 15},
    {"id": 4, "type": "buff", "nameID": "TASK_BUFF", "progress": 5, "coin": 0, "diamind": 10},
    {"id": 5, "type": "kill", "nameID": "TASK_KILL", "progress": 300, "coin": 0, "diamind": 20},
    {"id": 6, "type": "all", "nameID": "TASK_ALL", "progress": 5, "coin": 0, "diamind": 30},
])

# ---------------------------------------------------------------- skins and ships
SKINS = [
    # id, unlockType (how the rules unlock it), unlockDesID, value, lanes (fire points the ship
    # template gives the skin); each skin's own name is SKIN_NAME_<id>
    (1, "SKIN_DEFAULT", "SKIN_UNLOCK_DEFAULT", 0, 1),
    (2, "SKIN_LEVEL", "SKIN_UNLOCK_LEVEL", 5, 2),
    (3, "SKIN_DRAWER", "SKIN_UNLOCK_DRAWER", 0, 2),
    (4, "SKIN_DIAMOND", "SKIN_UNLOCK_DIAMOND", 600, 3),
    (5, "SKIN_DIAMOND", "SKIN_UNLOCK_DIAMOND", 1200, 3),
    (6, "SKIN_DIAMOND", "SKIN_UNLOCK_DIAMOND", 2000, 4),
    (7, "SKIN_DIAMOND", "SKIN_UNLOCK_DIAMOND", 3000, 4),
    (8, "SKIN_DIAMOND", "SKIN_UNLOCK_DIAMOND", 4500, 5),
]
table("TableSkin", [
    {"id": s[0], "nameID": "SKIN_NAME_%d" % s[0], "descriptionID": "SKIN_DESC_%d" % s[0],
     "icon": "skin_%d" % s[0], "unlockDesID": s[2], "value": s[3], "unlockType": s[1]} for s in SKINS])
SHIP_NAMES = {1: "Starling", 2: "Pathfinder", 3: "Lucky Star", 4: "Royal Falcon", 5: "Comet",
              6: "Aurora", 7: "Tempest", 8: "Phoenix"}
table("TableAircraft", [
    {"id": s[0], "tag": "Aircraft", "name": SHIP_NAMES[s[0]],
     "unlockGameLevel": s[3] + 1 if s[1] == "SKIN_LEVEL" else 1, "power": float(s[4]),
     "strength": 1.0, "cd": 0.0, "icon": "skin_%d" % s[0]} for s in SKINS])

# ---------------------------------------------------------------- shop
# The VIP pass shows the crown (shop_7), not the sixth diamond chest its id would pick.
SHOP_IMAGES = {6: "shop_7"}
SHOP = [
    (1, "diamond_60", "tavrine.diamonds.60", "SHOP_DIAMOND_1", "PRICE_0_99", 0, 60, 0),
    (2, "diamond_330", "tavrine.diamonds.330", "SHOP_DIAMOND_2", "PRICE_4_99", 0, 300, 30),
    (3, "diamond_700", "tavrine.diamonds.700", "SHOP_DIAMOND_3", "PRICE_9_99", 0, 600, 100),
    (4, "diamond_1500", "tavrine.diamonds.1500", "SHOP_DIAMOND_4", "PRICE_19_99", 0, 1200, 300),
    (5, "diamond_4000", "tavrine.diamonds.4000", "SHOP_DIAMOND_5", "PRICE_49_99", 0, 3000, 1000),
    (6, "vip_7_days", "tavrine.vip.week", "SHOP_VIP", "PRICE_4_99", 2, 0, 0),
]
table("TableShop", [
    {"id": s[0], "desc": s[1], "productID": s[2], "image": SHOP_IMAGES.get(s[0], "shop_%d" % s[0]), "nameID": s[3],
     "priceID": s[4], "descriptionID": s[3] + "_DESC", "type": s[5], "diamonds": s[6], "extra": s[7]}
    for s in SHOP])

# ---------------------------------------------------------------- mining
RESOURCES = [
    # id, key, value, composite seconds, ingredients
    (1, "RES_IRON", 0, 0, []),
    (2, "RES_COPPER", 0, 0, []),
    (3, "RES_ICE", 0, 0, []),
    (4, "RES_SILICON", 0, 0, []),
    (5, "RES_HELIUM", 0, 0, []),
    (6, "RES_PLASMA", 0, 0, []),
    (7, "RES_DIAMOND", 0, 300, [(12, 1), (8, 3)]),
    (8, "RES_STEEL", 3, 30, [(1, 5)]),
    (9, "RES_CIRCUIT", 12, 60, [(2, 3), (4, 2)]),
    (10, "RES_COOLANT", 18, 60, [(3, 4), (5, 1)]),
    (11, "RES_FUSION", 50, 90, [(5, 3), (6, 2)]),
    (12, "RES_QUANTUM", 250, 180, [(9, 2), (11, 1)]),
]
table("TablePlantSource", [
    {"id": r[0], "name": r[1], "value": r[2], "composite": r[3],
     "compositeTargets": [i for i, _ in r[4]], "compositeCount": [c for _, c in r[4]],
     "icon": "res_%d" % r[0]} for r in RESOURCES])
PLANTS = [
    (1, "PLANT_RUST_MOON", [1], [0.1], 300),
    (2, "PLANT_COPPER_REEF", [2, 1], [0.08, 0.05], 3000),
    (3, "PLANT_FROST_ORB", [3, 4], [0.08, 0.04], 15000),
    (4, "PLANT_DUNE_WORLD", [4, 2], [0.08, 0.04], 60000),
    (5, "PLANT_GAS_TITAN", [5, 3], [0.06, 0.04], 200000),
    (6, "PLANT_PLASMA_STAR", [6, 5], [0.05, 0.03], 600000),
]
table("TablePlant", [
    {"id": p[0], "name": p[1], "icon": "plant_%d" % p[0], "sources": p[2],
     "efficiency": [f(e) for e in p[3]], "unlockPrice": p[4]} for p in PLANTS])

# ---------------------------------------------------------------- misc
table("TableAds", [
    {"id": "banner", "desc": "bottom banner on the main and battle screens", "unitID": "tavrine_banner",
     "type": "banner", "priority": 1},
    {"id": "interstitial", "desc": "between battles", "unitID": "tavrine_interstitial",
     "type": "interstitial", "priority": 2},
    {"id": "rewarded", "desc": "rewards: revive, triple coins, free diamonds, spins",
     "unitID": "tavrine_rewarded", "type": "rewarded", "priority": 3},
    {"id": "app_open", "desc": "on start and on return from the background", "unitID": "tavrine_app_open",
     "type": "app_open", "priority": 4},
])
ALL = ["TableAds", "TableAircraft", "TableBuff", "TableBuffAutoGen", "TableBuffKillGen",
       "TableCoinIncome", "TableCoinValue", "TableConst", "TableDailySign", "TableDailyTask",
       "TableFirePower", "TableFireSpeed", "TableGameLevel", "TableGameWave", "TableLanguage",
       "TableList", "TablePlant", "TablePlantSource", "TableShop", "TableSkin", "TableVirus",
       "TableWeapon", "TableWeaponPowerLevel", "TableWeaponSpeedLevel"]
table("TableList", [{"id": n} for n in ALL])


def dump(name, rows):
    lines = ['{"table": %s, "rows": [' % json.dumps(name)]
    for i, r in enumerate(rows):
        lines.append("  " + json.dumps(r, ensure_ascii=False) + ("," if i + 1 < len(rows) else ""))
    lines.append("]}")
    with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as fp:
        fp.write("\n".join(lines) + "\n")


WRITTEN = [n for n in ALL if n != "TableLanguage"]
os.makedirs(OUT, exist_ok=True)
for name in WRITTEN:
    dump(name, TABLES[name])
if not CHECK:
    print("wrote", len(WRITTEN), "tables to", OUT)
    sys.exit(0)

stale = []
for name in WRITTEN:
    made, kept = os.path.join(OUT, name + ".json"), os.path.join(TABLE_DIR, name + ".json")
    if os.path.exists(kept) and filecmp.cmp(made, kept, shallow=False):
        continue
    stale.append(name)
    if not os.path.exists(kept):
        print(f"{name}.json: missing from {os.path.normpath(TABLE_DIR)}")
        continue
    with open(made, encoding="utf-8") as a, open(kept, encoding="utf-8") as b:
        for i, (x, y) in enumerate(zip(a.read().splitlines(), b.read().splitlines()), start=1):
            if x != y:
                print(f"{name}.json line {i}:\n  generated: {x}\n  committed: {y}")
                break
        else:
            print(f"{name}.json: the files differ in length")
if stale:
    print(f"{len(stale)} table(s) differ from what balance/gen.py makes: change the generator "
          "(its curves, layout or PLAYED overrides) and run it, rather than editing the JSON by hand")
    sys.exit(1)
print(len(WRITTEN), "tables match the generator")
