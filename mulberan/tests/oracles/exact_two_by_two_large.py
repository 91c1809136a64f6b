#!/usr/bin/env python3
"""Large 2 x 2 tables' exact P in 40-digit mpmath: the sum over x11 of the
hypergeometric probabilities at most the observed's times (1 + 1e-7), each
from exact binomial coefficients' logarithms (for exact_independence_test.cpp)."""
import mpmath

mpmath.mp.dps = 40


def log_prob(a, r1, c1, n):
    # log of C(c1, a) C(n - c1, r1 - a) / C(n, r1)
    lb = lambda n, k: mpmath.loggamma(n + 1) - mpmath.loggamma(k + 1) - mpmath.loggamma(n - k + 1)
    return lb(c1, a) + lb(n - c1, r1 - a) - lb(n, r1)


def exact_p(a, b, c, d):
    r1, c1, n = a + b, a + c, a + b + c + d
    observed = log_prob(a, r1, c1, n)
    critical = observed + mpmath.log(1 + mpmath.mpf(10) ** -7)
    lo, hi = max(0, r1 + c1 - n), min(r1, c1)
    terms = [log_prob(x, r1, c1, n) for x in range(lo, hi + 1)]
    kept = [t for t in terms if t <= critical]
    top = max(kept)
    total = top + mpmath.log(mpmath.fsum(mpmath.exp(t - top) for t in kept))
    return total


for cells in [(520, 0, 0, 520), (25100, 24900, 24900, 25100), (500000, 0, 0, 500000)]:
    lp = exact_p(*cells)
    print(cells, "P =", mpmath.nstr(mpmath.exp(lp), 17), "log10 P =", mpmath.nstr(lp / mpmath.log(10), 17))
