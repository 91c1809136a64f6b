# The accuracy sweep of the F and chi-square calculators, through the
# dialogue itself, against 40-digit mpmath values: every figure as the
# calculator shows it must lie within one unit of its last digit of the true
# value for the argument the dialogue holds (rounded to single precision).
#
#   F: both d.f. whole from 2 to 100, at the F of 12 standard P-values (the
#      F from SciPy's quantile, typed with 9 significant figures);
#   chi-square percentiles: upper tails 0.001 to 0.002 by 0.00005, at d.f.
#      0.70 to 1.50 by 0.01 and 2 to 360 by 7.
#
# Run: python3 calculator_sweep.py PATH/TO/mulberan   (a few minutes; needs
# mpmath and SciPy, so it is not a CTest test: the CTest sweeps in
# calculator_accuracy_test.cpp hold the same grids against the
# double-precision functions). Prints the count shown more than one unit off
# (0 expected) and the largest error in units.
import struct
import subprocess
import sys

import mpmath as mp
from scipy import stats

mp.mp.dps = 40
STANDARD = [0.9, 0.75, 0.5, 0.25, 0.1, 0.05, 0.025, 0.01, 0.005, 0.001, 0.0005, 0.0001]


def f32(x):
    return struct.unpack('f', struct.pack('f', float(x)))[0]


def f_upper(f, m, n):
    f, m, n = (mp.mpf(f32(v)) for v in (f, m, n))
    a, b = m / 2, n / 2
    x = m * f / (m * f + n)
    if x < mp.mpf(1) / 2:
        return 1 - mp.betainc(a, b, 0, x, regularized=True)
    return mp.betainc(b, a, 0, n / (m * f + n), regularized=True)


def chisq_percentile(P, v, start):
    # The c with Q(v/2, c/2) = P, by Newton's method on ln c from SciPy's value.
    P, v = mp.mpf(f32(P)), mp.mpf(f32(v))
    a = v / 2
    lc = mp.log(start)
    for _ in range(60):
        c = mp.exp(lc)
        q = mp.gammainc(a, c / 2, mp.inf, regularized=True)
        density = mp.exp((a - 1) * mp.log(c / 2) - c / 2 - mp.loggamma(a)) / 2
        step = (q - P) / (density * c)
        lc += step
        if abs(step) < mp.mpf(10) ** -35:
            break
    return mp.exp(lc)


def run_dialogue(program, answers):
    # The distribution functions (2), then each calculation's answers, the
    # distribution asked each time; then back (1) and exit (1).
    text = '2\n' + ''.join(answers) + '1\n1\n'
    screen = subprocess.run([program], input=text.encode(), stdout=subprocess.PIPE,
                            check=True).stdout.decode()
    return screen


def shown_values(screen, prefix):
    return [line.split('=', 1)[1] for line in screen.splitlines() if line.startswith(prefix)]


def unit_of(x):
    return mp.mpf(10) ** (mp.floor(mp.log10(x)) - 4)


def main(program):
    cases = [(m, n, '%.9g' % stats.f.isf(P, m, n)) for m in range(2, 101) for n in range(2, 101)
             for P in STANDARD]
    screen = run_dialogue(program, ['5\n%d\n%d\n%s\n' % c for c in cases])
    shown = shown_values(screen, 'P-value (upper tail) =')
    assert len(shown) == len(cases), (len(shown), len(cases))
    off, worst = 0, 0.0
    for (m, n, f), text in zip(cases, shown):
        error = float(abs(mp.mpf(text.strip()) - f_upper(f, m, n)) * 10 ** 5)
        worst = max(worst, error)
        if error > 1:
            off += 1
            print('F %d/%d/%s shows %s' % (m, n, f, text.strip()))
    print('F: %d of %d shown more than one unit off; largest error %.3f units'
          % (off, len(cases), worst))

    tails = ['%.5f' % (0.001 + 0.00005 * k) for k in range(21)]
    dfs = ['%.2f' % (0.70 + 0.01 * k) for k in range(81)] + [str(v) for v in range(2, 361, 7)]
    cases = [(P, v) for P in tails for v in dfs]
    screen = run_dialogue(program, ['4\n2\n%s\n%s\n' % c for c in cases])
    shown = shown_values(screen, 'Percentile =')
    assert len(shown) == len(cases), (len(shown), len(cases))
    off, worst = 0, 0.0
    for (P, v), text in zip(cases, shown):
        true = chisq_percentile(P, v, stats.chi2.isf(f32(P), f32(v)))
        error = float(abs(mp.mpf(text.strip()) - true) / unit_of(true))
        worst = max(worst, error)
        if error > 1:
            off += 1
            print('chi-square %s/%s shows %s for %s' % (P, v, text.strip(), mp.nstr(true, 8)))
    print('chi-square percentiles: %d of %d shown more than one unit off; largest error %.3f units'
          % (off, len(cases), worst))


main(sys.argv[1])
