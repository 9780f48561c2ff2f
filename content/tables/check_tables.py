#!/usr/bin/env python3
"""Checks the designer table sources before they are encoded.

    python3 content/tables/check_tables.py [--strict] [--balance] [folder]

Every row must hold every column of its table with the right JSON type; ids are unique; every id,
text key and formula that one table names must resolve; the rules the battle relies on (buff rows for
every level and streak, one-virus boss waves, parallel wave arrays, ...) must hold. Prints what is
wrong with the file and row, and exits non-zero when anything is. Sprite and sound names are also
looked up in content/art/sprites.json and content/audio/ when those exist; a missing one is a note,
or a problem with --strict. --balance prints, per level, what clearing it takes (see NOTES.md).
"""
import json
import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

I, F, B, S = "int", "float", "bool", "str"
IA, FA, SA = "int[]", "float[]", "str[]"
R, RI, RA, RIA, D = "range", "rangeint", "range[]", "rangeint[]", "dict"

SCHEMAS = {
    "TableAds": [("id", S), ("desc", S), ("unitID", S), ("type", S), ("priority", I)],
    "TableAircraft": [("id", I), ("tag", S), ("name", S), ("unlockGameLevel", I), ("power", F),
                      ("strength", F), ("cd", F), ("icon", S)],
    "TableBuff": [("id", I), ("nameID", S), ("type", I), ("icon", S), ("appear", F), ("effect", S),
                  ("effectDuration", F), ("param1", F), ("param2", F), ("param3", F)],
    "TableBuffAutoGen": [("id", I), ("gameLevel", RI), ("streak", I), ("buffTypePriority", D),
                         ("buffCount", RI), ("vipBuffTypePriority", D), ("vipBuffCount", RI)],
    "TableBuffKillGen": [("id", I), ("gameLevel", RI), ("streak", I), ("buffTypePriority", D),
                         ("probability", F), ("vipBuffTypePriority", D), ("vipProbability", F)],
    "TableCoinIncome": [("id", I), ("income", F), ("upcost", F)],
    "TableCoinValue": [("id", I), ("value", F), ("upcost", F)],
    "TableConst": [
        ("id", S), ("frameRate", I), ("virusSize", FA), ("spawnVirusInterval", R),
        ("spawnVirusDirection", R), ("divideVirusDirection", RA), ("hpRandomRange", R),
        ("speedRandomRange", R), ("waveClearVirusCount", I), ("noTouchSlowDown", F),
        ("coinAddProb", FA), ("coinValue", IA), ("vibrateDuration", F), ("vibrateInterval", F),
        ("explosionSfxInterval", F), ("coinSfxInterval", F), ("hitVirusSlowdown", F),
        ("hitVirusSlowdownCD", F), ("virusBombShakeScreenRate", F), ("hitVirusShakeScale", F),
        ("hitVirusShakeTimes", I), ("hitVirusShakeCD", F), ("mysticalBonusProbability", F),
        ("dailySignUnlockLevel", I), ("weaponUnlockLevel", I), ("drawerUnlockLevel", I),
        ("bookUnlockLevel", I), ("miningUnlockLevel", I), ("aircraftHomeAnimaDist", F),
        ("aircraftHomePosY", F), ("aircraftHomeScale", F), ("bookVirusCollectKillCount", IA),
        ("bookVirusCollectRewardDiamond", IA), ("bookVirusCollectNeedPlayAD", IA),
        ("maxWeaponTrialCount", I), ("energyRecoverInterval", I), ("energyRecoverWin", I),
        ("energyBattleCost", I), ("energyMax", I), ("energyExchange", I), ("rateUsHintLevel", IA),
        ("bulletHDist", F), ("bulletVDist", F), ("maxFireSpeed", F), ("buffSpeedRange", R),
        ("buffSpawnDirection", R), ("reviveCountDown", I), ("reviveInvincibleCD", F),
        ("coinIncomeRefreshCD", F), ("coinIncomeMaxDuration", F), ("formulaArgsVirusHp", S),
        ("formulaArgsVirusSpawnCount", S), ("formulaArgsCoinExchange", S),
        ("formulaArgsDailySignCoin", S), ("drawCost", I), ("drawCost5Times", I),
        ("plantMinSpeed", F), ("plantMoveSpeed", F), ("plantTransfportCount", I), ("minedMaxTime", I)],
    "TableDailySign": [("id", I), ("nameID", S), ("type", I), ("icon", S), ("count", F)],
    "TableDailyTask": [("id", I), ("type", S), ("nameID", S), ("progress", I), ("coin", I),
                       ("diamind", I)],
    "TableFirePower": [("id", I), ("power", F), ("upcost", F)],
    "TableFireSpeed": [("id", I), ("fireSpeed", F), ("bulletSpeed", F), ("upcost", F)],
    "TableGameLevel": [("id", I), ("waveID", IA), ("spawnIntervalFactor", F), ("spawnCountFactor", F),
                       ("virusSpeedFactor", F), ("virusHpFactor", F), ("isBoss", B), ("hpRange", R),
                       ("coinValueFactor", F), ("firePowerLimitation", F)],
    "TableGameWave": [("id", I), ("wave", I), ("virus", IA), ("virusProb", FA), ("virusSize", RIA),
                      ("virusHp", RA), ("virusSpeed", RA), ("spawnInterval", F), ("spawnCount", I),
                      ("needClear", B), ("bossWave", B)],
    "TableLanguage": [("id", S), ("cn", S), ("en", S)],
    "TableList": [("id", S)],
    "TablePlant": [("id", I), ("name", S), ("icon", S), ("sources", IA), ("efficiency", FA),
                   ("unlockPrice", I)],
    "TablePlantSource": [("id", I), ("name", S), ("value", I), ("composite", I),
                         ("compositeTargets", IA), ("compositeCount", IA), ("icon", S)],
    "TableShop": [("id", I), ("desc", S), ("productID", S), ("image", S), ("nameID", S), ("priceID", S),
                  ("descriptionID", S), ("type", I), ("diamonds", I), ("extra", I)],
    "TableSkin": [("id", I), ("nameID", S), ("descriptionID", S), ("icon", S), ("unlockDesID", S),
                  ("value", I), ("unlockType", S)],
    "TableVirus": [("id", I), ("type", S), ("nameID", S), ("descriptionID", S), ("tipsID", S),
                   ("collectable", I), ("skillCD", F), ("effect1", F), ("effect2", F), ("effect3", F)],
    "TableWeapon": [("id", I), ("type", S), ("nameID", S), ("descriptionID", S), ("icon", S),
                    ("unlockLevel", I), ("effect1", F), ("effect2", F), ("effect3", F), ("effect4", F),
                    ("effect5", F), ("fireSound", S), ("explosionSound", S), ("powerUpTips", S),
                    ("speedUpTips", S)],
    "TableWeaponPowerLevel": [("id", I), ("weaponId", I), ("level", I), ("damage", F),
                              ("effectFactor1", F), ("effectFactor2", F), ("effectFactor3", F),
                              ("effectFactor4", F), ("effectFactor5", F), ("upCost", F)],
    "TableWeaponSpeedLevel": [("id", I), ("weaponId", I), ("level", I), ("recharge", F),
                              ("effectFactor1", F), ("effectFactor2", F), ("effectFactor3", F),
                              ("effectFactor4", F), ("effectFactor5", F), ("upCost", F)],
}

# Keys the game's code looks up by name (the code's key list plus the few texts it names directly).
CODE_KEYS = """RECEIVE VERSION ALREADY_LEVEL_MAX UPGRADE_LACK_OF_COIN UPGRADE_LACK_OF_DIAMOND
REVIVE_LACK_OF_DIAMOND CANNOT_EXCEED_FIRE_SPEED_LEVEL CANNOT_EXCEED_FIRE_POWER_LEVEL
EXCHANGE_DIAMOND_NOT_ENOUGH NOT_REACH_WEAPON_UNLOCK_GAME_LEVEL GAME_LEVEL_LOCKED GAME_LEVEL_INVALID
DAILY_SIGN_ALREADY_SIGNED DAILY_SIGN_CANT_SIGN VIRUS_LOCKED VIRUS_COLLECT_NOT_ENOUGH COLLECT_FINISH
PURCHASE_FAILED FREQUENT_OPERATION REMAIN_VIRUS_COUNT COIN_VALUE COIN_INCOME LEVEL_DOT AD_PLAY_FAILED
DAILY_SIGN VIRUS_BOOK WEAPON_SYSTEM DRAWER_SYSTEM MINING_SYSTEM FIRE_POWER FIRE_SPEED UNLOCK_SYSTEM_X
UNLOCK_WEAPON_X WEAPON_UNLOCK_ON_GAME_LEVEL_X UNLOCK_AT_LEVEL_X ENERGY_TIPS_X ENERGY_NOT_ENOUGH
ENERGY_EXCHANGE_ENERGY_WILL_BE_OVERFLOW LOADING_INITIALIZE_REMOTE_CONFIG LOADING_INITIALIZE_DATA
LOADING_INITIALIZE_ANALYTICS LOADING_INITIALIZE_ADVERTISEMENT LOADING_INITIALIZE_IN_APP_PURCHASE
LOADING_INITIALIZE_SETTINGS LOADING_INITIALIZE_RESOURCES_ATLAS LOADING_INITIALIZE_RESOURCES_ENTITIES
LOADING_INITIALIZE_RESOURCES_VIEWS LOADING_INITIALIZE_RESOURCES_SOUNDS
LOADING_INITIALIZE_RESOURCES_TABLES TUTORIAL_CLICK_PANEL_BASE TUTORIAL_CLICK_UPDATE_POWER
UPDATE_CONTENT UPDATE_CONTENT_FORCE TAP_STAR_TO_RATE DRAWER_THANKS FRESH_TIME_X SKIN_SYSTEM_UNLOCKED
SKIN_BUY_CHOICE_BODY_X DRAWER_SPIN_X Plant_Mining_Rate_Key Plant_Bee_Speed_Key Plant_Cargo_Key
Synthesis_Failed_Key Lack_Of_Coin_Key Unlock_Plant_Key
LANGUAGE_NAME LEVEL_MAX vipRewardFund vipRewardDiamond vipRewardAd vipRewardDifficulty
vipRewardRevival""".split()
# Keys and how many arguments the code fills in.
ARG_COUNTS = {"UNLOCK_SYSTEM_X": 1, "UNLOCK_WEAPON_X": 1, "WEAPON_UNLOCK_ON_GAME_LEVEL_X": 1,
              "UNLOCK_AT_LEVEL_X": 1, "ENERGY_TIPS_X": 1, "FRESH_TIME_X": 1, "SKIN_SYSTEM_UNLOCKED": 1,
              "SKIN_BUY_CHOICE_BODY_X": 1, "DRAWER_SPIN_X": 1, "Unlock_Plant_Key": 1,
              "UPDATE_CONTENT": 2, "UPDATE_CONTENT_FORCE": 2}

VIRUS_KINDS = ["VirusAttach", "VirusBomb", "VirusCollider", "VirusCure", "VirusDart", "VirusDefense",
               "VirusDodge", "VirusExpand", "VirusRecover", "VirusSlower", "VirusSpeed", "VirusSwallow",
               "VirusTrack", "VirusTriangle", "VirusVampire"]
BOSS_KINDS = ["VirusBoss_%d" % i for i in range(1, 6)]
WEAPON_KINDS = ["WeaponNormal", "WeaponLaser", "WeaponMissile", "WeaponRailgun", "WeaponCover"]
EFFECTS = ["fire_speed", "fire_power", "coin", "knockback", "support", "slowdown", "weapon_up",
           "boost_virus", "move_limitation", "live_up_virus"]
FORMULA_VARS = ["fpl", "fp", "cv", "ci", "ugl", "gl", "sk"]


class Report:
    def __init__(self):
        self.errors = []

    def __call__(self, where, msg):
        self.errors.append("%s: %s" % (where, msg))


# ------------------------------------------------------------------ formula evaluator (the game's)
PREC = {"*": 300, "/": 300, "max": 350, "min": 350, "+": 400, "-": 400, "(": 2147483646,
        "Slowest": 2147483647}
NUM = re.compile(r"^[-]?[0-9]+(\.[0-9]+)?$")


class FormulaError(Exception):
    pass


def convert_notation(text):
    text = text.lower()
    text = re.sub(r"[-]?[0-9]+(\.[0-9]+)?", lambda m: " " + m.group(0) + " ", text)
    text = text.replace("(", " ( ").replace(")", " ) ").replace(",", " , ")
    tokens = re.split(r"\s+", text)
    out, stack = [], []
    for t in tokens:
        if t == "(":
            last = out[-1] if out else ""
            stack.append(last)
            if last in ("max", "min"):
                out.pop()
            out.append("(")
        elif t == ",":
            if not stack:
                raise FormulaError("',' outside a call")
            out.append(stack[-1])
        elif t == ")":
            if not stack:
                raise FormulaError("')' without '('")
            stack.pop()
            out.append(")")
        else:
            out.append(t)
    return " ".join(out).strip()


def evaluate(text):
    tokens = [t for t in re.split(r"\s+", convert_notation(text)) if t]
    stack, post = ["Slowest"], []
    for t in tokens:
        if NUM.match(t):
            post.append(t)
        elif t == "(":
            stack.append(t)
        elif t == ")":
            while True:
                if len(stack) <= 1:
                    raise FormulaError("')' without '('")
                top = stack.pop()
                if top == "(":
                    break
                post.append(top)
        else:
            if t not in PREC:
                raise FormulaError("unknown token %r" % t)
            while PREC[stack[-1]] <= PREC[t]:
                post.append(stack.pop())
            stack.append(t)
    while len(stack) > 1:
        post.append(stack.pop())
    vals = []
    for t in post:
        if NUM.match(t):
            vals.append(float(t))
            continue
        if len(vals) < 2:
            raise FormulaError("operator %r without two operands" % t)
        b, a = vals.pop(), vals.pop()
        if t == "+": vals.append(a + b)
        elif t == "-": vals.append(a - b)
        elif t == "*": vals.append(a * b)
        elif t == "/": vals.append(a / b if b else math.inf)
        elif t == "max": vals.append(a if a > b else b)
        elif t == "min": vals.append(a if a < b else b)
        else: raise FormulaError("unmatched '(' reaches the calculator")
    if not vals:
        raise FormulaError("empty formula")
    if len(vals) > 1:
        raise FormulaError("values left over (a "-" glued to a number, or an argument lost in a call)")
    return vals[-1]


def expresso(text, env):
    for name in FORMULA_VARS:
        v = env[name]
        s = ("%d" % v) if float(v).is_integer() else ("%.6f" % v).rstrip("0")
        text = text.replace(name, s)
    return evaluate(text)


# ------------------------------------------------------------------ loading
def load(folder, rep):
    tables = {}
    for name in SCHEMAS:
        path = os.path.join(folder, name + ".json")
        if not os.path.exists(path):
            rep(name, "file missing")
            continue

        def pairs(items, where=name):
            keys = [k for k, _ in items]
            if len(keys) != len(set(keys)):
                rep(where, "an object repeats a key: %s" % keys)
            return dict(items)
        try:
            with open(path, encoding="utf-8") as fp:
                doc = json.load(fp, object_pairs_hook=pairs)
        except (OSError, ValueError) as e:
            rep(name, "unreadable: %s" % e)
            continue
        if doc.get("table") != name or not isinstance(doc.get("rows"), list):
            rep(name, 'expected {"table": "%s", "rows": [...]}' % name)
            continue
        tables[name] = doc["rows"]
    return tables


def is_int(v):
    return isinstance(v, int) and not isinstance(v, bool)


def is_num(v):
    return (isinstance(v, (int, float)) and not isinstance(v, bool)) and math.isfinite(v)


def type_ok(v, t):
    if t == I: return is_int(v) and -2 ** 31 <= v < 2 ** 31
    if t == F: return is_num(v)
    if t == B: return isinstance(v, bool)
    if t == S: return v is None or isinstance(v, str)
    if t == R: return isinstance(v, dict) and set(v) == {"min", "max"} and all(is_num(x) for x in v.values())
    if t == RI: return isinstance(v, dict) and set(v) == {"min", "max"} and all(is_int(x) for x in v.values())
    if t == D:
        return isinstance(v, dict) and all(re.fullmatch(r"-?[0-9]+", k) and is_num(x) for k, x in v.items())
    if t.endswith("[]"):
        return isinstance(v, list) and all(type_ok(x, t[:-2]) and x is not None for x in v)
    return False


def check_types(tables, rep):
    for name, rows in tables.items():
        cols = SCHEMAS[name]
        names = [c for c, _ in cols]
        seen = set()
        for i, row in enumerate(rows):
            where = "%s row %d (id %r)" % (name, i, row.get("id") if isinstance(row, dict) else None)
            if not isinstance(row, dict):
                rep(where, "not an object")
                continue
            if list(row) != names:
                missing = [c for c in names if c not in row]
                extra = [c for c in row if c not in names]
                if missing or extra:
                    rep(where, "missing %s, unknown %s" % (missing, extra))
                else:
                    rep(where, "columns out of order")
            for c, t in cols:
                if c in row and not type_ok(row[c], t):
                    rep(where, "column %s should be %s, holds %r" % (c, t, row[c]))
                if c in row and t in (R, RI) and type_ok(row[c], t) and row[c]["min"] > row[c]["max"]:
                    rep(where, "column %s has min above max" % c)
                if c in row and t in (RA, RIA) and type_ok(row[c], t):
                    if any(x["min"] > x["max"] for x in row[c]):
                        rep(where, "column %s has a range with min above max" % c)
            key = row.get("id")
            if key is None or key in seen:
                rep(where, "id missing or repeated")
            seen.add(key)


def by_id(tables, name):
    return {r.get("id"): r for r in tables.get(name, []) if isinstance(r, dict)}


def check_refs(tables, rep):
    T = lambda n: tables.get(n, [])
    lang = by_id(tables, "TableLanguage")
    virus = by_id(tables, "TableVirus")
    waves = by_id(tables, "TableGameWave")
    buffs = by_id(tables, "TableBuff")
    weapons = by_id(tables, "TableWeapon")
    levels = by_id(tables, "TableGameLevel")
    res = by_id(tables, "TablePlantSource")

    def key(where, k, args=0):
        if not k:
            rep(where, "empty text key")
            return
        row = lang.get(k)
        if row is None:
            rep(where, "text key %r is not in TableLanguage" % k)
            return
        for col in ("en", "cn"):
            text = row.get(col) or ""
            if not text.strip():
                rep(where, "text %r has no %s text" % (k, col))
            used = [int(n) for n in re.findall(r"\{(\d+)\}", text)]
            if used and max(used) + 1 > args:
                rep(where, "text %r (%s) uses {%d} but gets %d argument(s)" % (k, col, max(used), args))

    for k in CODE_KEYS:
        key("code", k, ARG_COUNTS.get(k, 0))
    for r in T("TableLanguage"):
        if r.get("cn") == r.get("en") and re.search(r"[A-Za-z]{3}", r.get("en") or "") \
                and r.get("id") not in ("UI_VIP",):
            rep("TableLanguage %s" % r.get("id"), "Chinese text is the English text")

    # every ID-suffixed column and the name keys of the mining tables
    for name, cols in SCHEMAS.items():
        for c, t in cols:
            if t == S and (c.endswith("ID") and c not in ("productID", "unitID")):
                for r in T(name):
                    args = 1 if (name, c) in (("TableSkin", "unlockDesID"), ("TableDailyTask", "nameID")) else 0
                    key("%s %s.%s" % (name, r.get("id"), c), r.get(c), args)
    for name in ("TablePlant", "TablePlantSource"):
        for r in T(name):
            key("%s %s.name" % (name, r.get("id")), r.get("name"))

    # viruses
    types = [r.get("type") for r in T("TableVirus")]
    for kind in VIRUS_KINDS + BOSS_KINDS:
        if kind not in types:
            rep("TableVirus", "no row for %s" % kind)
    for r in T("TableVirus"):
        if not 0 <= (r.get("id") or 0) < 100:
            rep("TableVirus %s" % r.get("id"), "virus ids index 100-long book arrays: keep them below 100")

    # levels and waves
    used_waves = set()
    for L, lv in sorted(levels.items()):
        where = "TableGameLevel %s" % L
        ids = lv.get("waveID") or []
        if not ids:
            rep(where, "no waves")
        boss_waves = 0
        for i, wid in enumerate(ids):
            w = waves.get(wid)
            if w is None:
                rep(where, "wave %s is not in TableGameWave" % wid)
                continue
            used_waves.add(wid)
            if w.get("bossWave"):
                boss_waves += 1
        if bool(lv.get("isBoss")) != (boss_waves > 0):
            rep(where, "isBoss is %s but the level has %d boss wave(s)" % (lv.get("isBoss"), boss_waves))
        if lv.get("virusHpFactor", 0) <= 0 or lv.get("spawnIntervalFactor", 0) <= 0 \
                or lv.get("spawnCountFactor", 0) <= 0 or lv.get("virusSpeedFactor", 0) <= 0:
            rep(where, "a factor is zero or negative")
        hr = lv.get("hpRange") or {}
        if isinstance(hr, dict) and hr.get("max", 0) <= hr.get("min", 0):
            rep(where, "hpRange is empty (the colour steps divide by it)")
    if levels and sorted(levels) != list(range(1, len(levels) + 1)):
        rep("TableGameLevel", "level ids must run 1, 2, 3, ... without gaps (the next level is id + 1)")
    for wid, w in waves.items():
        where = "TableGameWave %s" % wid
        n = len(w.get("virus") or [])
        if n == 0:
            rep(where, "no virus")
        for c in ("virusProb", "virusSize", "virusHp", "virusSpeed"):
            if len(w.get(c) or []) != n:
                rep(where, "%s has %d entries, virus has %d" % (c, len(w.get(c) or []), n))
        if sum(w.get("virusProb") or [0]) <= 0 or any(p < 0 for p in w.get("virusProb") or []):
            rep(where, "weights must be positive")
        for v in w.get("virus") or []:
            if v not in virus:
                rep(where, "virus %s is not in TableVirus" % v)
        for s in w.get("virusSize") or []:
            if isinstance(s, dict) and s.get("min", 1) < 1:
                rep(where, "virus size below 1")
        if w.get("spawnCount", 0) < 1:
            rep(where, "spawnCount below 1")
        if w.get("spawnInterval", 0) <= 0:
            rep(where, "spawnInterval must be positive")
        if w.get("bossWave"):
            if w.get("wave") != 4:
                rep(where, "a boss wave should be the one-virus kind (wave 4)")
            for v in w.get("virus") or []:
                if virus.get(v, {}).get("type") not in BOSS_KINDS:
                    rep(where, "boss wave spawns %s, not a boss" % v)
        if wid not in used_waves:
            rep(where, "no level uses this wave")

    # buffs
    effects = {b.get("effect") for b in T("TableBuff")}
    for e in EFFECTS:
        if e not in effects:
            rep("TableBuff", "no buff with effect %r" % e)
    for b in T("TableBuff"):
        if b.get("effect") not in EFFECTS:
            rep("TableBuff %s" % b.get("id"), "effect %r is not one the battle reads" % b.get("effect"))
        if (b.get("effectDuration") or 0) <= 0:
            rep("TableBuff %s" % b.get("id"), "effectDuration must be positive")
    if buffs.get(2, {}).get("type") != 1:
        rep("TableBuff", "buff 2 must exist and be good (type 1): the first tutorial drops it")
    if 10 not in buffs or buffs[10].get("type") == 1:
        rep("TableBuff", "buff 10 must exist and be bad: the second tutorial drops it")
    max_level = max(levels) if levels else 0
    for name in ("TableBuffAutoGen", "TableBuffKillGen"):
        rows = T(name)
        for r in rows:
            for c in ("buffTypePriority", "vipBuffTypePriority"):
                d = r.get(c) or {}
                if not d or sum(d.values()) <= 0:
                    rep("%s %s" % (name, r.get("id")), "%s is empty or weighs nothing" % c)
                for k in d:
                    if int(k) not in buffs:
                        rep("%s %s" % (name, r.get("id")), "%s names buff %s that does not exist" % (c, k))
        for L in range(1, max_level + 1):
            for s in range(-6, 7):
                hit = [r for r in rows if isinstance(r.get("gameLevel"), dict)
                       and r["gameLevel"]["min"] <= L <= r["gameLevel"]["max"] and r.get("streak") == s]
                if not hit:
                    rep(name, "no row for level %d, streak %d" % (L, s))
    for r in T("TableBuffKillGen"):
        for c in ("probability", "vipProbability"):
            if not 0 < (r.get(c) or 0) <= 1:
                rep("TableBuffKillGen %s" % r.get("id"), "%s must lie in (0, 1]" % c)

    # weapons and their levels
    wtypes = [w.get("type") for w in T("TableWeapon")]
    for k in WEAPON_KINDS:
        if k not in wtypes:
            rep("TableWeapon", "no row for %s" % k)
    for name, col in (("TableWeaponPowerLevel", "damage"), ("TableWeaponSpeedLevel", "recharge")):
        per = {}
        for r in T(name):
            if r.get("weaponId") not in weapons:
                rep("%s %s" % (name, r.get("id")), "weapon %s does not exist" % r.get("weaponId"))
            per.setdefault(r.get("weaponId"), []).append(r.get("level"))
            if (r.get(col) or 0) <= 0:
                rep("%s %s" % (name, r.get("id")), "%s must be positive" % col)
        for wid in weapons:
            lv = sorted(per.get(wid, []))
            if lv != list(range(1, len(lv) + 1)) or not lv:
                rep(name, "weapon %s levels must run 1..n once each" % wid)

    # upgrade tables
    for name in ("TableFirePower", "TableFireSpeed", "TableCoinValue", "TableCoinIncome"):
        ids = sorted(by_id(tables, name))
        if ids != list(range(1, len(ids) + 1)):
            rep(name, "levels must run 1..n (the saved level starts at 1)")
        rows = sorted(T(name), key=lambda r: r.get("id", 0))
        for r in rows[:-1]:
            if (r.get("upcost") or 0) <= 0:
                rep("%s %s" % (name, r.get("id")), "upcost of a level below the maximum must be positive")
    cfs = by_id(tables, "TableFireSpeed")
    if 1 not in cfs:
        rep("TableFireSpeed", "row 1 is needed: bosses shoot at half its bulletSpeed")

    # daily, skins, shop
    if sorted(by_id(tables, "TableDailySign")) != list(range(1, 8)):
        rep("TableDailySign", "needs exactly the days 1..7")
    if sorted(by_id(tables, "TableDailyTask")) != list(range(1, 7)):
        rep("TableDailyTask", "needs the tasks 1..6 the rules count")
    skins = by_id(tables, "TableSkin")
    if 1 not in skins:
        rep("TableSkin", "skin 1 (always owned) is missing")
    for k in skins:
        if not 1 <= k < 100:
            rep("TableSkin %s" % k, "skin ids index 100-long level arrays: keep them in 1..99")
    groups = [s.get("unlockType") for s in T("TableSkin")]
    for g in ("SKIN_LEVEL", "SKIN_DRAWER", "SKIN_DIAMOND"):
        if g not in groups:
            rep("TableSkin", "no skin of group %s" % g)
    names = [s.get("nameID") for s in T("TableSkin")]
    for n in set(names):
        if names.count(n) > 1:
            rep("TableSkin", "%d skins share the name %s: every ship needs its own" % (names.count(n), n))
    shop = by_id(tables, "TableShop")
    if shop.get(6, {}).get("type") != 2:
        rep("TableShop", "row 6 must be the VIP row (type 2): the VIP screen sells it")

    # mining
    for p in T("TablePlant"):
        where = "TablePlant %s" % p.get("id")
        src = p.get("sources") or []
        if len(src) != len(p.get("efficiency") or []):
            rep(where, "sources and efficiency differ in length")
        if len(src) != len(set(src)):
            rep(where, "a planet must not list a resource twice")
        for s in src:
            if s not in res:
                rep(where, "resource %s does not exist" % s)
    if 7 not in res:
        rep("TablePlantSource", "resource 7 (diamonds) is missing")
    elif res[7].get("value", 0) > 0:
        rep("TablePlantSource 7", "diamonds cannot be sold: value must be 0")
    for r in T("TablePlantSource"):
        where = "TablePlantSource %s" % r.get("id")
        tg, ct = r.get("compositeTargets") or [], r.get("compositeCount") or []
        if len(tg) != len(ct):
            rep(where, "compositeTargets and compositeCount differ in length")
        for t in tg:
            if t not in res:
                rep(where, "ingredient %s does not exist" % t)
            if t == r.get("id"):
                rep(where, "a resource cannot be its own ingredient")
        if (r.get("composite") or 0) > 0 and not tg:
            rep(where, "synthesisable without ingredients")


def check_const(tables, rep):
    rows = by_id(tables, "TableConst")
    c = rows.get("default")
    if c is None:
        rep("TableConst", 'the row "default" is missing')
        return
    where = "TableConst default"
    for col in ("virusSize", "coinAddProb", "coinValue"):
        if not c.get(col):
            rep(where, "%s is empty" % col)
    if len(c.get("divideVirusDirection") or []) != 2:
        rep(where, "divideVirusDirection needs two ranges")
    if len(c.get("bookVirusCollectKillCount") or []) != len(c.get("bookVirusCollectRewardDiamond") or []):
        rep(where, "book milestone and reward arrays differ in length")
    if (c.get("energyRecoverInterval") or 0) <= 0 or (c.get("bulletVDist") or 0) <= 0:
        rep(where, "energyRecoverInterval and bulletVDist must be positive")
    levels = by_id(tables, "TableGameLevel")
    fp_rows = by_id(tables, "TableFirePower")
    cv_rows = by_id(tables, "TableCoinValue")
    ci_rows = by_id(tables, "TableCoinIncome")
    fps = [r["power"] for r in fp_rows.values()] or [1.0]
    samples = []
    for L, lv in levels.items():
        for fp in (min(fps), max(fps), lv.get("firePowerLimitation", 1), lv.get("firePowerLimitation", 1) * 1.5):
            for sk in (-6, 0, 6):
                samples.append({"fpl": lv.get("firePowerLimitation", 1), "fp": fp,
                                "cv": cv_rows.get(1, {}).get("value", 1) if L % 2 else max(
                                    r["value"] for r in cv_rows.values()) if cv_rows else 1,
                                "ci": ci_rows.get(1, {}).get("income", 0.1), "ugl": L, "gl": L, "sk": sk})
    for col in ("formulaArgsVirusHp", "formulaArgsVirusSpawnCount", "formulaArgsCoinExchange",
                "formulaArgsDailySignCoin"):
        text = c.get(col) or ""
        try:
            vals = [expresso(text, env) for env in samples] or [expresso(text, {v: 1 for v in FORMULA_VARS})]
        except (FormulaError, ZeroDivisionError) as e:
            rep(where, "%s %r does not evaluate: %s" % (col, text, e))
            continue
        if any(not math.isfinite(v) or v <= 0 for v in vals):
            rep(where, "%s %r gives a value that is not a positive number" % (col, text))
    # within its limit the count correction must be 1, or the level's progress bar is off
    for L, lv in levels.items():
        env = {"fpl": lv["firePowerLimitation"], "fp": lv["firePowerLimitation"], "cv": 1, "ci": 0.1,
               "ugl": L, "gl": L, "sk": 0}
        try:
            v = expresso(c.get("formulaArgsVirusSpawnCount") or "", env)
        except FormulaError:
            break
        if abs(v - 1) > 1e-6:
            rep(where, "formulaArgsVirusSpawnCount is %.3f at the limit of level %d (should be 1)" % (v, L))
            break


def check_assets(tables, rep):
    """Sprite and sound names that other folders of the repository must provide."""
    content = os.path.dirname(HERE)
    manifest = os.path.join(content, "art", "sprites.json")
    if os.path.exists(manifest):
        try:
            with open(manifest, encoding="utf-8") as fp:
                art = json.load(fp)
            names = set()
            for sp in art.get("sprites", []):
                names.add(sp["name"])
                if sp.get("palette"):
                    names.update("%s_%d" % (sp["name"], i) for i in range(6))
        except (OSError, ValueError, KeyError, TypeError) as e:
            rep("content/art/sprites.json", "unreadable: %s" % e)
            names = None
        if names is not None:
            wanted = []
            for name, col in (("TableBuff", "icon"), ("TableSkin", "icon"), ("TableWeapon", "icon"),
                              ("TablePlant", "icon"), ("TablePlantSource", "icon"), ("TableShop", "image"),
                              ("TableDailySign", "icon"), ("TableAircraft", "icon")):
                wanted += [("%s %s.%s" % (name, r.get("id"), col), r.get(col)) for r in tables.get(name, [])]
            for b in tables.get("TableBuff", []):
                wanted.append(("TableBuff %s (buff list)" % b.get("id"), "ui_" + (b.get("icon") or "")))
                wanted.append(("TableBuff %s (buff list)" % b.get("id"), "ui_buff_fill_%s" % b.get("type")))
            for where, sprite in wanted:
                if sprite not in names:
                    rep(where, "sprite %r is not in content/art/sprites.json" % sprite)
    audio = os.path.join(content, "audio")
    if os.path.isdir(audio):
        sounds = {f[:-5] for f in os.listdir(audio) if f.endswith(".json")}
        for w in tables.get("TableWeapon", []):
            for col in ("fireSound", "explosionSound"):
                if w.get(col) not in sounds:
                    rep("TableWeapon %s.%s" % (w.get("id"), col), "sound %r is not in content/audio" % w.get(col))


def split_work(size, hp):
    """Hit points to clear one virus and every piece it splits into."""
    total, pieces = 0.0, 1
    for _ in range(size):
        total += pieces * hp
        pieces *= 2
        hp = math.ceil(hp * 0.5)
    return total


def balance(tables):
    """Per level: hit points, spawning time, coins of a first clear, and the gun it takes."""
    levels = by_id(tables, "TableGameLevel")
    waves = by_id(tables, "TableGameWave")
    fp = by_id(tables, "TableFirePower")
    fs = by_id(tables, "TableFireSpeed")
    c = by_id(tables, "TableConst").get("default", {})
    coin_by_size = c.get("coinValue") or [1]
    cap = c.get("maxFireSpeed") or 1e9
    top = min(len(fp), len(fs))
    print("level  hit points  spawn s  coins  boss hp   keeps up at 0.7 from power/speed level")
    for L in sorted(levels):
        lv = levels[L]
        work = dur = coins = boss = 0.0
        for wid in lv["waveID"]:
            w = waves[wid]
            n = 1 if w["wave"] == 4 else int(lv["spawnCountFactor"] * w["spawnCount"])
            tot = sum(w["virusProb"])
            for k, vid in enumerate(w["virus"]):
                share = w["virusProb"][k] / tot
                hp = (w["virusHp"][k]["min"] + w["virusHp"][k]["max"]) / 2 * lv["virusHpFactor"]
                sizes = range(w["virusSize"][k]["min"], w["virusSize"][k]["max"] + 1)
                for s in sizes:
                    part = n * share / len(sizes)
                    got = sum(2 ** i * coin_by_size[min(s - i, len(coin_by_size)) - 1] for i in range(s))
                    coins += part * got * lv["coinValueFactor"]
                    if w["bossWave"]:
                        boss += part * split_work(s, hp)
                    else:
                        work += part * split_work(s, hp)
            if not w["bossWave"]:
                dur += n * w["spawnInterval"] * lv["spawnIntervalFactor"]
        need = work / max(dur, 1e-6) / 0.7 / 0.7  # raw shots x damage per second for pressure 0.7
        at = next((l for l in range(1, top + 1)
                   if fp[l]["power"] * min(fs[l]["fireSpeed"], cap) >= need), None)
        print("%5d %11.0f %8.0f %6.0f %8.0f   %s" % (L, work, dur, coins, boss, at if at else "beyond the tables"))


def main():
    show_balance = "--balance" in sys.argv[1:]
    args = [a for a in sys.argv[1:] if a not in ("--strict", "--balance")]
    strict = "--strict" in sys.argv[1:]
    folder = args[0] if args else HERE
    rep = Report()
    tables = load(folder, rep)
    check_types(tables, rep)
    check_refs(tables, rep)
    check_const(tables, rep)
    notes = Report()
    check_assets(tables, notes)
    for e in rep.errors:
        print(e)
    for e in notes.errors:
        print(("" if strict else "note: ") + e)
    problems = rep.errors + (notes.errors if strict else [])
    if show_balance and not rep.errors:
        balance(tables)
    rows = sum(len(r) for r in tables.values())
    print("%d tables, %d rows, %d problem(s)%s" % (len(tables), rows, len(problems),
                                                  "" if strict else ", %d note(s)" % len(notes.errors)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
