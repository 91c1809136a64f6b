#!/usr/bin/env python3
"""Reference tails for tests/exact_binomial_test.cpp: X binomial(n, 1/2),
P(X <= b) and P(X >= b) as exact rationals (sums of C(n, x) / 2^n), and
for counts beyond a million terms the tails summed in 40-digit mpmath from
log-gamma values, term by term until the terms fall below 1e-45 of the sum. R 4.2's binom.test(b, n, 0.5, alternative = ...) gives
the same P to 1e-15 where it answers (for 1100 of 1100 it gives 0).

Run: python3 mulberan/tests/exact_binomial_oracle.py
"""
from fractions import Fraction
from math import comb

import mpmath as mp

mp.mp.dps = 40

for b, c in ((10, 2), (3, 3), (0, 7), (13, 40), (1100, 0)):
    n = b + c
    less = Fraction(sum(comb(n, x) for x in range(b + 1)), 2**n)
    greater = Fraction(sum(comb(n, x) for x in range(b, n + 1)), 2**n)
    two = min(Fraction(1), 2 * min(less, greater))
    show = lambda p: mp.nstr(mp.mpf(p.numerator) / p.denominator, 20)
    print(b, c, "less", show(less), "greater", show(greater), "two", show(two),
          "log10 two", mp.nstr(mp.log10(mp.mpf(two.numerator) / two.denominator), 20))



def log_term(n, x):
    return mp.loggamma(n + 1) - mp.loggamma(x + 1) - mp.loggamma(n - x + 1) - n * mp.log(2)


for b, c in ((1500000, 1504000),):
    n = b + c
    # P(X <= b): from b down, each term x / (n - x + 1) times the one above.
    term = mp.exp(log_term(n, b))
    less, x = term, b
    while term > less * mp.mpf(10) ** -45:
        term *= mp.mpf(x) / (n - x + 1)
        x -= 1
        less += term
    greater = 1 - less + mp.exp(log_term(n, b))
    print(b, c, "less", mp.nstr(less, 20), "greater", mp.nstr(greater, 20),
          "two", mp.nstr(2 * less, 20))
