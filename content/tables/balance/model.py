"""Balance model: a player who wins every level once and spends the coins on the gun."""
import math
from curves import *
from levels import *

HIT = 0.7          # share of bullets that land
FIRE_POINTS = 1    # skin 1 fires one lane


def dps(lp, ls):
    return power(lp) * min(fire_speed(ls), MAX_FIRE_SPEED) * FIRE_POINTS * HIT


def target_pressure(level):
    p = 0.50 + 0.15 * min(1.0, (level - 1) / 9) + 0.25 * max(0.0, (level - 10) / 50)
    if level % 5 == 0:
        p += 0.05
    return p


COIN_T1 = 25.0
COIN_G = 1.15


def coin_target(level):
    return COIN_T1 * COIN_G ** (level - 1)


_cf = {}


def coin_factor(level):
    """Level coin factor that makes a first clear pay the target amount at coin value level 1."""
    if level not in _cf:
        base = level_stats(make_level(level))[2]
        _cf[level] = round(coin_target(level) / base, 2)
    return _cf[level]


def simulate(hp_factors=None, sif=None, spend_dmg=0.8, ad_mult=1.0, verbose=False):
    lp = ls = cvl = 1
    bank = 0.0
    rows = []
    for L in range(1, LEVELS + 1):
        waves = make_level(L)
        work, dur, coins, kills = level_stats(waves)
        d = dps(lp, ls)
        if sif is not None:
            dur = dur * sif[L - 1]
        if hp_factors is None:
            hpf = None
            p = None
        else:
            hpf = hp_factors[L - 1]
            p = work * hpf / (dur * d)
        earned = coins * coin_factor(L) * coin_value(cvl) * ad_mult
        bank += earned
        rows.append(dict(L=L, lp=lp, ls=ls, cvl=cvl, dps=d, work=work, dur=dur, coins=earned,
                         kills=kills, p=p, hpf=hpf))
        # spend: damage first, cheapest of the two
        dmg_budget = bank * spend_dmg
        save = bank - dmg_budget
        while True:
            cp = power_cost(lp) if lp < MAX_UP else math.inf
            cs = speed_cost(ls) if ls < MAX_UP else math.inf
            # pick the better damage per coin
            gp = (dps(lp + 1, ls) - dps(lp, ls)) / cp if cp < math.inf else -1
            gs = (dps(lp, ls + 1) - dps(lp, ls)) / cs if cs < math.inf else -1
            if gp >= gs and cp <= dmg_budget:
                dmg_budget -= cp; lp += 1
            elif gs > gp and cs <= dmg_budget:
                dmg_budget -= cs; ls += 1
            else:
                break
        save += dmg_budget
        while cvl < MAX_CV and coin_value_cost(cvl) <= save:
            save -= coin_value_cost(cvl); cvl += 1
        bank = save
    return rows



def calibrate():
    """Hp factor: a smooth curve through what each level would need; the spawn interval
    factor then takes up what the layout of a single level adds or lacks."""
    rows = simulate()
    raw = [target_pressure(r["L"]) * r["dur"] * r["dps"] / r["work"] for r in rows]
    logs = [math.log(x) for x in raw]
    smooth = []
    for i in range(len(logs)):
        lo, hi = max(0, i - 4), min(len(logs), i + 5)
        smooth.append(math.exp(sum(logs[lo:hi]) / (hi - lo)))
    for i in range(1, len(smooth)):
        smooth[i] = max(smooth[i], smooth[i - 1] * 1.02)
    hpf = [float("%.3g" % x) for x in smooth]
    sif = []
    for r, h in zip(rows, hpf):
        f = r["work"] * h / (target_pressure(r["L"]) * r["dur"] * r["dps"])
        sif.append(round(f, 2))
    return simulate(hpf, sif=sif), hpf, sif


if __name__ == "__main__":
    rows, hpf, sif = calibrate()
    base = dps(1, 1)
    for r in rows:
        pb = r["p"] * r["dps"] / base
        print("sif%5.2f L%2d lp%3d ls%3d cv%2d dps%8.1f hpf%8.2f coins%9.0f cf%6.2f kills%4d dur%4.0f p%.2f p_base%6.2f" % (
            sif[r["L"]-1], r["L"], r["lp"], r["ls"], r["cvl"], r["dps"], r["hpf"], r["coins"], coin_factor(r["L"]), r["kills"], r["dur"], r["p"], pb))
