#!/usr/bin/env python3
"""Reference figures for tests/exact_odds_ratio_test.cpp and the exact
one-command tests: the conditional distribution of the total of the first
cells of 2 x 2 strata enumerated with exact rationals (P-values), and the
estimate and interval ends solved to 30 digits in mpmath on the same
definitions (the root of E(S) = s, and of each tail equal to its share).
Strata are written a,b,c,d (first row a b, second row c d).

Run: python3 mulberan/tests/exact_odds_ratio_oracle.py
"""
from fractions import Fraction
from math import comb

import mpmath as mp

mp.mp.dps = 40


def weights(strata):
    """least total and exact integer weights of S at psi = 1."""
    least = 0
    dist = [1]
    for a, b, c, d in strata:
        m, n, t = a + b, c + d, a + c
        lo, hi = max(0, t - n), min(m, t)
        least += lo
        w = [comb(m, x) * comb(n, t - x) for x in range(lo, hi + 1)]
        out = [0] * (len(dist) + len(w) - 1)
        for i, p in enumerate(dist):
            for j, q in enumerate(w):
                out[i + j] += p * q
        dist = out
    return least, dist


def p_values(strata):
    least, w = weights(strata)
    k = sum(s[0] for s in strata) - least
    total = sum(w)
    less = Fraction(sum(w[: k + 1]), total)
    greater = Fraction(sum(w[k:]), total)
    # no more likely than the observed, within a relative 1e-7
    bound = Fraction(w[k]) * (1 + Fraction(1, 10**7))
    two = Fraction(sum(x for x in w if x <= bound), total)
    return k, w, less, greater, min(two, Fraction(1))


def tilted(w, k, u):
    lw = [mp.log(x) if x > 0 else None for x in w]
    terms = [(mp.exp(l + u * (s - k)) if l is not None else mp.mpf(0)) for s, l in enumerate(lw)]
    return terms


def cmle(w, k):
    if k == 0:
        return mp.mpf(0)
    if k == len(w) - 1:
        return mp.inf

    def f(u):
        t = tilted(w, k, u)
        return sum(x * (s - k) for s, x in enumerate(t)) / sum(t)

    return mp.exp(mp.findroot(f, 0, tol=1e-30))


def end(w, k, share, tail):
    def f(u):
        t = tilted(w, k, u)
        part = sum(t[: k + 1]) if tail == "less" else sum(t[k:])
        return mp.log(part / sum(t)) - mp.log(share)

    # bracket by doubling, then bisection to a width of 1e-28 in log psi
    lo, hi = mp.mpf(-1), mp.mpf(1)
    while f(lo) * f(hi) > 0:
        lo, hi = lo * 2, hi * 2
    flo = f(lo)
    while hi - lo > mp.mpf(10) ** -28:
        mid = (lo + hi) / 2
        fm = f(mid)
        if (fm < 0) == (flo < 0):
            lo, flo = mid, fm
        else:
            hi = mid
    return mp.exp((lo + hi) / 2)


def interval(w, k, level, alternative):
    level = mp.mpf(level)
    share = (1 - level) / 2 if alternative == "two" else 1 - level
    low, high = mp.mpf(0), mp.inf
    if alternative != "less" and k > 0:
        low = end(w, k, share, "greater")
    if alternative != "greater" and k < len(w) - 1:
        high = end(w, k, share, "less")
    return low, high


CASES = [
    ("one table", [(10, 2, 3, 15)], "0.95"),
    ("ties", [(3, 1, 1, 3)], "0.95"),
    ("zero cell", [(0, 5, 6, 2)], "0.95"),
    ("two strata", [(2, 5, 3, 6), (4, 1, 0, 3)], "0.95"),
    ("three strata, zero cells", [(0, 3, 2, 4), (5, 0, 1, 2), (3, 3, 2, 6)], "0.9"),
    ("two strata of 2000 and 1600", [(600, 400, 450, 550), (300, 500, 350, 450)], "0.95"),
]

if __name__ == "__main__":
    for name, strata, level in CASES:
        k, w, less, greater, two = p_values(strata)
        print(name, strata, "level", level)
        for label, p in (("less", less), ("greater", greater), ("two-sided", two)):
            exact = f"  = {p}" if p.denominator < 10**12 else ""
            print(f"  {label:9s} {mp.nstr(mp.mpf(p.numerator) / p.denominator, 20)}{exact}")
        print("  cmle", mp.nstr(cmle(w, k), 20))
        for alt in ("two", "less", "greater"):
            lo, hi = interval(w, k, level, alt)
            print(f"  {alt:8s} [{mp.nstr(lo, 20)}, {mp.nstr(hi, 20)}]")
    # 520 0 / 0 520: both ends 1 / C(1040, 520)
    k, w, less, greater, two = p_values([(520, 0, 0, 520)])
    print("520", mp.nstr(mp.mpf(two.numerator) / two.denominator, 20),
          "log10", mp.nstr(mp.log10(mp.mpf(two.numerator) / two.denominator), 20),
          "greater", mp.nstr(mp.mpf(greater.numerator) / greater.denominator, 20))
    lo, hi = interval(w, k, "0.95", "two")
    print("  520 interval", mp.nstr(lo, 20), hi)
    # the same across two strata: 1 / (C(600, 300) C(440, 220)) at either end
    k, w, less, greater, two = p_values([(300, 0, 0, 300), (220, 0, 0, 220)])
    print("300 + 220", "log10 two", mp.nstr(mp.log10(mp.mpf(two.numerator) / two.denominator), 20),
          "log10 greater", mp.nstr(mp.log10(mp.mpf(greater.numerator) / greater.denominator), 20))
