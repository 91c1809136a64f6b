# 40-digit reference values with mpmath 1.3.0 for wide_range_test.cpp, printed
# as the test's table rows (whole numbers then written with ".0" to make float
# literals): python3 reference_values.py t|chisq|f|q. Arguments
# are rounded to single precision first, exactly as the programs hold them.
import struct, time
import mpmath as mp
mp.mp.dps = 40
def f32(x): return struct.unpack('f', struct.pack('f', x))[0]
def t_lower(t, n):
    t = mp.mpf(f32(t)); n = mp.mpf(n)
    x = n / (n + t*t)
    tail = mp.betainc(n/2, mp.mpf(1)/2, 0, x, regularized=True) / 2
    return 1 - tail if t > 0 else tail
def chisq_upper(x, n):
    return mp.gammainc(mp.mpf(n)/2, mp.mpf(f32(x))/2, mp.inf, regularized=True)
def f_upper(f, m, n):
    f = mp.mpf(f32(f)); m = mp.mpf(f32(m)); n = mp.mpf(f32(n))
    a, b = m/2, n/2
    if min(a, b) < 1000:
        return mp.betainc(b, a, 0, n/(m*f+n), regularized=True)
    # Both shapes large: integrate the beta density of y = n/(mf+n) over
    # the 40 standard deviations about its mode beyond y, in pieces.
    y = n/(m*f+n); mean = b/(a+b); sd = mp.sqrt(a*b/((a+b)**2*(a+b+1)))
    lnB = mp.loggamma(a) + mp.loggamma(b) - mp.loggamma(a+b)
    dens = lambda t: mp.exp((b-1)*mp.log(t) + (a-1)*mp.log(1-t) - lnB)
    lo = max(mean - 40*sd, mp.mpf(0)); 
    if y <= lo: return mp.mpf(0)
    pts = [lo + (y-lo)*k/40 for k in range(41)]
    return mp.quad(dens, pts)
def chisq_quantile_upper(P, v):
    # Bisection (geometric while the bracket is wide) on the upper tail.
    P = mp.mpf(f32(P)); v = mp.mpf(f32(v)); a = v/2
    g = lambda c: mp.gammainc(a, c/2, mp.inf, regularized=True) - P
    lo, hi = mp.mpf('1e-300'), v + 100*mp.sqrt(2*v) + 300
    for _ in range(200):
        mid = mp.sqrt(lo*hi) if hi/lo > 4 else (lo+hi)/2
        if g(mid) > 0: lo = mid
        else: hi = mid
    return (lo+hi)/2
import sys
what = sys.argv[1]
t0=time.time()
if what == 't':
    for n in [1001, 1500, 10**4, 10**5, 10**6, 10**7, 10**8, 10**9, 2147483520]:
        for t in [-3.0, -1.96, -1.0, 0.25, 1.0, 1.96, 3.0, 5.0]:
            print("      {%gf, %d, %s}," % (t, n, mp.nstr(t_lower(t, n), 17)))
elif what == 'chisq':
    for n in [61, 100, 1000, 10**4, 10**6, 10**8, 2147483520]:
        for z in [-3, -1, 0, 1, 1.6448536, 3, 5]:
            x = f32(n + z*(2.0*n)**0.5)
            print("      {%.9gf, %d, %s}," % (x, n, mp.nstr(chisq_upper(x, n), 17)))
elif what == 'f':
    for m, n in [(1, 101), (101, 1), (3, 1000), (10, 10**4), (1000, 1000), (2.5, 500.5), (10**5, 10**5), (10**6, 10**9), (10**9, 10**6), (3, 10**9), (2147483520, 2147483520)]:
        sd = (2.0/m + 2.0/n)**0.5
        for z in [-2, 0, 1, 3]:
            f = f32(max(1 + z*sd, 0.01))
            print("      {%.9gf, %.10gf, %.10gf, %s}," % (f, m, n, mp.nstr(f_upper(f, m, n), 17)))
elif what == 'q':
    for P, v in [(0.5, 794000), (0.95, 1260000), (0.00001, 1), (0.0001, 1), (0.00001, 10), (0.000002, 100), (0.0005, 1000), (0.05, 1000.5), (0.5, 10**4), (0.99, 10**5), (0.05, 10**8), (0.5, 2147483520), (0.00001, 0.3), (0.0001, 2.5)]:
        print("      {%gf, %.10gf, %s}," % (P, v, mp.nstr(chisq_quantile_upper(P, v), 17)))
print("// %.1fs" % (time.time()-t0), file=sys.stderr)
