#!/usr/bin/env python3
"""A simulated P of the exact test of independence, with its standard error:
B tables drawn from the multivariate hypergeometric distribution given both
margins (the column labels of the cases shuffled against their row labels),
each counted when its probability is at most the observed's times
(1 + 1e-7). A check of the program's exact P on tables too large to list.

    python3 simulated_exact_p.py FILE [B] [SEED]
"""
import sys

import numpy as np
from scipy.special import gammaln


def main():
    table = np.loadtxt(sys.argv[1], delimiter=",", dtype=np.int64, ndmin=2)
    draws = int(sys.argv[2]) if len(sys.argv) > 2 else 1_000_000
    rng = np.random.default_rng(int(sys.argv[3]) if len(sys.argv) > 3 else 1)
    r, c = table.shape
    rows = np.repeat(np.arange(r), table.sum(axis=1))
    columns = np.concatenate([np.repeat(np.arange(c), table[i]) for i in range(r)])
    columns = np.sort(columns)
    # log P of a table = constant - sum log x!; compare sum log x! only.
    observed = gammaln(table + 1).sum()
    critical = observed - np.log1p(1e-7)
    counted = 0
    chunk = 20_000
    done = 0
    while done < draws:
        k = min(chunk, draws - done)
        shuffled = rng.permuted(np.broadcast_to(columns, (k, columns.size)), axis=1)
        cells = rows[None, :] * c + shuffled
        counts = np.stack([np.bincount(line, minlength=r * c) for line in cells])
        counted += int((gammaln(counts + 1).sum(axis=1) >= critical).sum())
        done += k
    p = counted / draws
    print(f"P = {p:.5f} +- {np.sqrt(p * (1 - p) / draws):.5f} (B = {draws})")


if __name__ == "__main__":
    main()
