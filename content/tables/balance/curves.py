"""Shared balance curves for the table generator and the balance model."""
import math

MAX_UP = 100          # fire power / fire speed levels
MAX_CV = 60           # coin value levels
MAX_CI = 60           # coin income levels
MAX_FIRE_SPEED = 75.0
BULLET_VDIST = 100.0
BULLET_HDIST = 34.0


def nice(x):
    """Round a price to a number a player reads easily (2-3 significant digits)."""
    if x < 100:
        return float(round(x))
    if x < 1000:
        return float(round(x / 5) * 5)
    mag = 10 ** (int(math.log10(x)) - 1)
    return float(round(x / mag) * mag)


def r1(x):
    return round(x, 1) if x < 100 else float(round(x))


def power(l):
    return r1((1 + 0.12 * (l - 1)) * 1.035 ** (l - 1))


def fire_speed(l):
    return round(8 + 52 * ((l - 1) / 99) ** 0.85, 2)


def bullet_speed(l):
    return float(round(1600 + 800 * (l - 1) / 99))


def power_cost(l):
    return 0.0 if l >= MAX_UP else nice(18 * 1.118 ** (l - 1))


def speed_cost(l):
    return 0.0 if l >= MAX_UP else nice(22 * 1.118 ** (l - 1))


def coin_value(l):
    return round(1 + 0.04 * (l - 1), 2)


def coin_value_cost(l):
    return 0.0 if l >= MAX_CV else nice(60 * 1.15 ** (l - 1))


def coin_income(l):
    return round(0.015 * 1.1 ** (l - 1), 3)


def coin_income_cost(l):
    return 0.0 if l >= MAX_CI else nice(30 * 1.13 ** (l - 1))


def volley(fs, bs):
    """Bullets per fire point per second and per volley as the gun computes them."""
    fs = min(fs, MAX_FIRE_SPEED)
    b = fs * BULLET_VDIST / bs
    n = max(1, round(b))  # python round is half-to-even, like the game
    return fs, n
