#!/usr/bin/env python3
"""The exact test of independence by full enumeration in exact rationals.

For each table, every table with its margins is listed, its multivariate
hypergeometric probability taken as a fraction, and P is the sum of those at
most the observed one's times (1 + 1e-7), also a fraction. Prints each
table's P to 17 significant digits and log10 P, for the C++ tests
(exact_independence_test.cpp) to hold as numbers.
"""
from fractions import Fraction
from math import factorial, log10
import mpmath

mpmath.mp.dps = 40

TABLES = [
    [[1, 2], [3, 4]],
    [[3, 0], [0, 3]],
    [[2, 0], [0, 2]],
    [[5, 1], [1, 5]],
    [[10, 0], [0, 10]],
    [[1, 1], [1, 1]],
    [[2, 3, 1], [0, 4, 5]],
    [[2, 0], [3, 4], [1, 5]],
    [[3, 1, 0], [1, 2, 2], [0, 2, 4]],
    [[1, 1, 1], [1, 1, 1], [1, 1, 1]],
    [[4, 0, 0, 1, 2], [0, 3, 2, 0, 1]],
    [[2, 1], [0, 3], [1, 1], [3, 0]],
    [[2, 1, 0, 3], [1, 1, 2, 0], [0, 2, 1, 1]],
    [[2, 0, 1], [0, 0, 0], [1, 3, 0]],
    [[1, 0, 2], [2, 0, 1]],
    [[3, 5, 7, 9]],
    [[3], [5], [7]],
    [[0, 0], [0, 0]],
    [[1, 2, 0, 1, 3], [2, 0, 3, 1, 0], [0, 1, 1, 2, 1]],
    [[1, 0, 2, 1], [0, 3, 0, 1], [2, 1, 0, 0], [1, 0, 1, 2]],
]


def tables_with(rows, columns):
    """Every table with these margins, column by column."""
    if not columns:
        if all(r == 0 for r in rows):
            yield []
        return
    c, rest = columns[0], columns[1:]

    def shares(i, left):
        if i == len(rows) - 1:
            if left <= rows[i]:
                yield [left]
            return
        for v in range(min(rows[i], left) + 1):
            for tail in shares(i + 1, left - v):
                yield [v] + tail

    for share in shares(0, c):
        remaining = [r - x for r, x in zip(rows, share)]
        for tail in tables_with(remaining, rest):
            yield [share] + tail


def probability(cols, rows, columns, n):
    num = 1
    for r in rows:
        num *= factorial(r)
    for c in columns:
        num *= factorial(c)
    den = factorial(n)
    for col in cols:
        for x in col:
            den *= factorial(x)
    return Fraction(num, den)


def exact_p(table):
    rows = [sum(r) for r in table]
    columns = [sum(table[i][j] for i in range(len(table))) for j in range(len(table[0]))]
    n = sum(rows)
    observed_cols = [[table[i][j] for i in range(len(table))] for j in range(len(columns))]
    observed = probability(observed_cols, rows, columns, n)
    critical = observed * (1 + Fraction(1, 10**7))
    total = Fraction(0)
    count = 0
    for cols in tables_with(rows, columns):
        p = probability(cols, rows, columns, n)
        if p <= critical:
            total += p
        count += 1
    return total, count


if __name__ == "__main__":
    for table in TABLES:
        p, count = exact_p(table)
        value = mpmath.mpf(p.numerator) / p.denominator
        print(f"{table}  tables={count}  P={mpmath.nstr(value, 17)}  "
              f"log10P={mpmath.nstr(mpmath.log10(value), 17)}")
