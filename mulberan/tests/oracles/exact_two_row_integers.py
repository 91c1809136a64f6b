#!/usr/bin/env python3
"""The exact test of a 2 x c table in whole numbers: a second method, apart
from the program's network, for 2 x c tables too large to list.

A 2 x c table with second row x(1..c) has probability
prod C(C_j, x_j) / C(N, R2), so a table counts when its whole product is at
most the observed one's times (1 + 1e-7). Columns are taken one at a time;
a partial product never falls (each factor is at least 1), so a path whose
product already exceeds the bound counts with none of its completions, and
one whose product times the largest completion is within it counts with all
(their sum is C(remaining N, remaining R2), Vandermonde). Everything is
exact: integers and one fraction.

    python3 exact_two_row_integers.py FILE   (two lines of counts)
"""
import sys
from fractions import Fraction
from math import comb

import mpmath


def largest_completion(columns, s):
    """The largest prod C(c_j, y_j) with sum y_j = s: greedy on the ratio of
    successive terms (log C(c, y) is concave in y)."""
    y = [0] * len(columns)
    for _ in range(s):
        best, gain = None, None
        for j, c in enumerate(columns):
            if y[j] < c:
                g = Fraction(c - y[j], y[j] + 1)
                if gain is None or g > gain:
                    best, gain = j, g
        y[best] += 1
    out = 1
    for j, c in enumerate(columns):
        out *= comb(c, y[j])
    return out


def exact_p(first, second):
    columns = [a + b for a, b in zip(first, second)]
    n, r2 = sum(columns), sum(second)
    observed = 1
    for c, x in zip(columns, second):
        observed *= comb(c, x)
    bound = Fraction(observed) * (1 + Fraction(1, 10**7))
    total = comb(n, r2)
    counted = 0
    # paths: {(s, product): multiplicity}
    paths = {(0, 1): 1}
    suffix = [sum(columns[k:]) for k in range(len(columns) + 1)]
    for j, c in enumerate(columns):
        rest = columns[j + 1:]
        nxt = {}
        for (s, product), m in paths.items():
            for x in range(0, min(c, r2 - s) + 1):
                s2 = s + x
                if r2 - s2 > suffix[j + 1]:
                    continue
                p2 = product * comb(c, x)
                if p2 > bound:
                    continue
                left = r2 - s2
                if p2 * largest_completion(rest, left) <= bound:
                    counted += m * p2 * comb(suffix[j + 1], left)
                    continue
                nxt[(s2, p2)] = nxt.get((s2, p2), 0) + m
        paths = nxt
    return Fraction(counted, total)


if __name__ == "__main__":
    rows = [[int(v) for v in line.split(",")] for line in open(sys.argv[1]) if line.strip()]
    p = exact_p(rows[0], rows[1])
    mpmath.mp.dps = 30
    print(mpmath.nstr(mpmath.mpf(p.numerator) / p.denominator, 17))
