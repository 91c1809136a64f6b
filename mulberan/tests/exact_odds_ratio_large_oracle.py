#!/usr/bin/env python3
"""Reference figures for the 2 x 2 tables of 10^6 cases in
tests/exact_odds_ratio_test.cpp: the hypergeometric weights from 40-digit
log-gamma values over a window of 40 standard deviations about the mode
(the terms left out weigh less than 1e-300 of the whole), the P-values
summed in mpmath, the estimate and interval ends solved to 25 digits.

Run: python3 mulberan/tests/exact_odds_ratio_large_oracle.py
"""
import mpmath as mp

mp.mp.dps = 40


def log_weight(m, n, t, x):
    return (mp.loggamma(m + 1) - mp.loggamma(x + 1) - mp.loggamma(m - x + 1)
            + mp.loggamma(n + 1) - mp.loggamma(t - x + 1) - mp.loggamma(n - t + x + 1))


def run(a, b, c, d, roots=True):
    m, n, t = a + b, c + d, a + c
    mode = (m + 1) * (t + 1) // (m + n + 2)
    lo, hi = mode - 10000, mode + 10000
    ref = log_weight(m, n, t, a)
    xs = list(range(lo, hi + 1))
    lw = [log_weight(m, n, t, x) - ref for x in xs]
    w = [mp.exp(v) for v in lw]
    k = a - lo
    total = mp.fsum(w)
    less = mp.fsum(w[: k + 1]) / total
    greater = mp.fsum(w[k:]) / total
    bound = w[k] * (1 + mp.mpf(10) ** -7)
    two = mp.fsum(v for v in w if v <= bound) / total
    print(a, b, c, d)
    print("  less", mp.nstr(less, 20), "greater", mp.nstr(greater, 20), "two", mp.nstr(two, 20),
          "log10 two", mp.nstr(mp.log10(two), 20))
    if not roots:
        return

    def tilt(u):
        return [mp.exp(v + u * (s - k)) for s, v in enumerate(lw)]

    def mean(u):
        t_ = tilt(u)
        return mp.fsum(x * (s - k) for s, x in enumerate(t_)) / mp.fsum(t_)

    est = mp.exp(mp.findroot(mean, 0, tol=1e-25))

    def tail(u, which, share):
        t_ = tilt(u)
        part = mp.fsum(t_[: k + 1]) if which == "less" else mp.fsum(t_[k:])
        return mp.log(part / mp.fsum(t_)) - mp.log(share)

    share = mp.mpf("0.025")
    low = mp.exp(mp.findroot(lambda u: tail(u, "greater", share), (mp.mpf(0), mp.mpf("0.001")),
                             solver="secant", tol=1e-40))
    high = mp.exp(mp.findroot(lambda u: tail(u, "less", share), (mp.mpf(0), mp.mpf("0.001")),
                              solver="secant", tol=1e-40))
    print("  cmle", mp.nstr(est, 20), "interval", mp.nstr(low, 20), mp.nstr(high, 20))


run(250600, 249400, 249400, 250600)
# a P below the double range (z about 37.6)
run(259400, 240600, 240600, 259400, roots=False)
