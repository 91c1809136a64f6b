#!/usr/bin/env python3
"""The 2 x 3 table 300000 200000 1 / 200000 300000 0 (n = 10^6): log10 of
its exact P in 40-digit mpmath, every table with its margins visited (the
last column's cell 0 or 1, the first cell walked by its exact ratio from the
least; the weights relative to the observed table's), for
exact_independence_test.cpp. Some seconds."""
import mpmath as mp

mp.mp.dps = 40
R1 = 500001
C = [500000, 500000, 1]
N = 1000001
OBSERVED = (300000, 200000, 1)


def log_weight(x1, x3):
    x2 = R1 - x1 - x3
    cells = [x1, x2, x3, C[0] - x1, C[1] - x2, C[2] - x3]
    return -sum(mp.loggamma(c + 1) for c in cells)


def main():
    observed = log_weight(OBSERVED[0], OBSERVED[2])
    constant = (mp.loggamma(R1 + 1) + mp.loggamma(N - R1 + 1)
                + sum(mp.loggamma(c + 1) for c in C) - mp.loggamma(N + 1))
    bound = 1 + mp.mpf(10) ** -7
    total = mp.mpf(0)
    for x3 in (0, 1):
        low, high = max(0, R1 - x3 - C[1]), min(C[0], R1 - x3)
        w = mp.e ** (log_weight(low, x3) - observed)
        for x1 in range(low, high + 1):
            if x1 > low:
                x2 = R1 - (x1 - 1) - x3  # the second cell before the step
                w = w * mp.mpf(x2 * (C[0] - (x1 - 1))) / mp.mpf(x1 * (C[1] - x2 + 1))
            if w <= bound:
                total += w
    print(mp.nstr(mp.log10(total) + (observed + constant) / mp.log(10), 20))


if __name__ == "__main__":
    main()
