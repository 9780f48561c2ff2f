"""Level and wave layout: which viruses come, how many, how big. HP scale is applied per level."""
import random

# id, class, hp multiplier, speed range, first level
KINDS = [
    (1, "VirusTriangle", 1.0, (170, 210), 1),
    (2, "VirusAttach", 1.1, (150, 190), 2),
    (3, "VirusDodge", 0.8, (220, 260), 3),
    (4, "VirusDart", 0.7, (260, 310), 4),
    (5, "VirusSpeed", 0.9, (160, 200), 6),
    (6, "VirusBomb", 1.5, (120, 150), 7),
    (7, "VirusRecover", 1.1, (150, 180), 9),
    (8, "VirusCollider", 1.2, (160, 200), 11),
    (9, "VirusExpand", 1.3, (130, 160), 13),
    (10, "VirusSlower", 1.0, (140, 170), 16),
    (11, "VirusTrack", 0.9, (200, 240), 18),
    (12, "VirusCure", 1.0, (130, 160), 21),
    (13, "VirusDefense", 1.6, (110, 140), 23),
    (14, "VirusSwallow", 1.2, (150, 180), 26),
    (15, "VirusVampire", 1.1, (190, 230), 28),
]
KIND = {k[0]: k for k in KINDS}

# boss id, class, hp in "standard virus" units, speed
BOSSES = [
    (21, "VirusBoss_1", 14.0, (130, 150)),
    (22, "VirusBoss_2", 16.0, (120, 140)),
    (23, "VirusBoss_3", 18.0, (110, 130)),
    (24, "VirusBoss_4", 17.0, (130, 150)),
    (25, "VirusBoss_5", 19.0, (120, 140)),
]
BOSS = {b[0]: b for b in BOSSES}

LEVELS = 60
H0 = 3.0  # hit points of a standard size-1 virus at hp factor 1


def boss_of(level):
    """Boss id and size for a boss level (every fifth level), or None."""
    if level % 5 != 0:
        return None
    n = level // 5  # 1..12
    boss = [21, 22, 23, 24, 25, 21, 22, 23, 24, 25, 22, 25][(n - 1) % 12]
    size = 1 if n <= 5 else 2
    return boss, size


def wave_count(level):
    if level <= 2:
        return 3
    if level <= 9:
        return 4
    if level <= 24:
        return 5
    if level <= 44:
        return 6
    return 7


def max_size(level):
    if level <= 2:
        return 2
    if level <= 11:
        return 3
    if level <= 30:
        return 4
    return 5


SIZES = {
    "stream": lambda L: (1, 1) if L < 8 else (1, 2),
    "mixed": lambda L: (1, 2) if L < 12 else (2, 3) if L < 40 else (2, 4),
    "heavy": lambda L: (2, 2) if L < 3 else (2, 3) if L < 12 else (3, 3) if L < 30
    else (3, 4) if L < 45 else (4, 4),
}


def kinds_for(level):
    return [k for k in KINDS if k[4] <= level]


def make_level(level):
    """List of wave dicts (without the level hp factor) for one level."""
    rnd = random.Random(1000 + level)
    avail = kinds_for(level)
    newest = [k for k in avail if k[4] > level - 3]
    n_waves = wave_count(level)
    top = max_size(level)
    interval = round(max(0.85, 1.6 - 0.0125 * (level - 1)), 2)
    base_count = 6 + level // 12
    waves = []
    patterns = ["stream", "heavy", "mixed"]
    single_at = 2 if (level >= 6 and level % 5 == 3) else -1
    for w in range(n_waves):
        if w == single_at:
            kind = rnd.choice(avail)
            size = 3 if level < 20 else 4 if level < 40 else 5
            waves.append(dict(wave=4, kinds=[(kind[0], 1.0, (size, size), 2.2)],
                              count=1, interval=1.0, needClear=True, boss=False))
            continue
        pat = patterns[w % 3]
        picks = []
        pool = list(avail)
        if newest and w in (1, n_waves - 1):
            picks.append(rnd.choice(newest))
        while len(picks) < min(len(pool), 2 if level < 8 else 3):
            k = rnd.choice(pool)
            if k not in picks:
                picks.append(k)
        entries = []
        for i, k in enumerate(picks):
            weight = 3.0 if i == 0 else 2.0 if i == 1 else 1.0
            lo, hi = SIZES[pat](level)
            entries.append((k[0], weight, (lo, hi), 1.0))
        count = base_count + (3 if pat == "stream" else -2 if pat == "heavy" else 0)
        if level <= 2 and pat == "heavy":
            count = 4
        ivl = interval * (0.8 if pat == "stream" else 1.25 if pat == "heavy" else 1.0)
        waves.append(dict(wave={"stream": 1, "heavy": 2, "mixed": 3}[pat], kinds=entries,
                          count=count, interval=round(ivl, 2),
                          needClear=(pat == "heavy") or (w == n_waves - 1), boss=False))
    b = boss_of(level)
    if b:
        waves[-1]["needClear"] = True
        waves.append(dict(wave=4, kinds=[(b[0], 1.0, (b[1], b[1]), BOSS[b[0]][2] / b[1] / b[1])],
                          count=1, interval=1.0, needClear=True, boss=True))
    return waves


def spawn_work(size, hp):
    """Damage needed to clear one spawned virus of this size and hp, splits included."""
    total, pieces, h = 0.0, 1, hp
    for s in range(size, 0, -1):
        total += pieces * h
        pieces *= 2
        h = -(-h // 2) if h == int(h) else h / 2
    return total


COIN_BY_SIZE = [1, 2, 3, 4, 5]


def spawn_coins(size):
    return sum((2 ** k) * COIN_BY_SIZE[size - k - 1] for k in range(size))


def hp_range_for(kind_id, size_lo, size_hi, extra):
    """Base hp range (hp factor 1) of one entry: scales with the size drawn."""
    mult = KIND[kind_id][2] if kind_id in KIND else 1.0
    avg_size = (size_lo + size_hi) / 2
    h = H0 * mult * avg_size * extra
    return (h * 0.85, h * 1.15)


def speed_for(kind_id):
    if kind_id in KIND:
        return KIND[kind_id][3]
    return BOSS[kind_id][3]


def level_stats(waves, with_boss=False):
    """Work (hp to clear), spawn duration, coins per coin factor, kill count (boss wave left out:
    the boss is a fight of its own, sized by time)."""
    work = dur = coins = kills = 0.0
    for w in waves:
        if w["boss"] and not with_boss:
            continue
        n = 1 if w["wave"] == 4 else w["count"]
        tot = sum(e[1] for e in w["kinds"])
        for kid, weight, (lo, hi), extra in w["kinds"]:
            share = weight / tot
            hlo, hhi = hp_range_for(kid, lo, hi, extra)
            sizes = list(range(lo, hi + 1))
            for s in sizes:
                frac = share / len(sizes)
                work += n * frac * spawn_work(s, (hlo + hhi) / 2)
                coins += n * frac * spawn_coins(s)
                kills += n * frac * (2 ** s - 1)
        dur += n * w["interval"]
    return work, dur, coins, kills
