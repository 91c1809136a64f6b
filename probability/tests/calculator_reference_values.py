# Reference values with mpmath for calculator_accuracy_test.cpp (and the
# dialogue figures of mulberan/tests/calculator_accuracy_test.cpp): every
# argument rounded to single precision first, as the programs hold it, then
# worked at 40 digits (80 for the quadratures at half d.f. beyond 1e9, whose
# ln B cancels some 40 digits). Run: python3 calculator_reference_values.py
import struct
import mpmath as mp
mp.mp.dps = 40
def f32(x): return struct.unpack('f', struct.pack('f', float(x)))[0]

def normal_quantile(p):
    p = mp.mpf(f32(p))
    return mp.sqrt(2) * mp.erfinv(2*p - 1)

def f_upper(f, m, n):
    f, m, n = (mp.mpf(f32(v)) for v in (f, m, n))
    a, b = m/2, n/2
    if min(a, b) < 1e9:
        x = m*f/(m*f + n)
        if x < mp.mpf(1)/2:
            return 1 - mp.betainc(a, b, 0, x, regularized=True)
        return mp.betainc(b, a, 0, n/(m*f + n), regularized=True)
    # Both shapes huge: the beta density of y = n/(m f + n) integrated over
    # the 40 standard deviations about its mean below y, in 40 pieces.
    with mp.workdps(80):
        y = n/(m*f + n); mean = b/(a + b); sd = mp.sqrt(a*b/((a + b)**2*(a + b + 1)))
        lnB = mp.loggamma(a) + mp.loggamma(b) - mp.loggamma(a + b)
        dens = lambda t: mp.exp((b - 1)*mp.log(t) + (a - 1)*mp.log1p(-t) - lnB)
        lo = max(mean - 40*sd, mp.mpf(0))
        if y <= lo: return mp.mpf(0)
        if y >= mean + 40*sd: return mp.mpf(1)
        return mp.quad(dens, [lo + (y - lo)*k/40 for k in range(41)])

def chisq_percentile(P, v):
    # The c with Q(v/2, c/2) = P: bisection on ln c. Beyond 1e16 d.f. the
    # Cornish-Fisher expansion v + z s + 2(z^2 - 1)/3 + (z^3 - 7z)/(9 s) with
    # s = sqrt(2v), whose next term is of order 1/v.
    P = mp.mpf(f32(P)); v = mp.mpf(f32(v)); a = v/2
    if v > 1e16:
        z = -mp.sqrt(2)*mp.erfinv(2*P - 1); s = mp.sqrt(2*v)
        return v + z*s + 2*(z*z - 1)/3 + (z**3 - 7*z)/(9*s)
    g = lambda lc: mp.gammainc(a, mp.exp(lc)/2, mp.inf, regularized=True) - P
    low = v - 60*mp.sqrt(2*v)
    lo, hi = (mp.log(low) if low > 0 else mp.mpf(-5000)), mp.log(v + 100*mp.sqrt(2*v) + 300)
    for _ in range(160):
        mid = (lo + hi)/2
        if g(mid) > 0: lo = mid
        else: hi = mid
    return mp.exp((lo + hi)/2)

print('// normal quantile')
for p in ['0.499995', '0.49999997', '0.4999', '0.499', '0.497', '0.496', '0.495',
          '0.49499997', '0.505', '0.50500005', '0.51']:
    print('      {%sf, %s},' % (p, mp.nstr(normal_quantile(p), 17)))
print('// F upper tails')
for m, n, f in [('1', '1', '1e8'), ('100', '1', '17507.26'), ('99', '0.01', '10680.6'),
                ('0.01', '100', '8.2942856e-42'), ('91.353996', '1.6038485', '593062.688'),
                ('91.353996', '1.9999999', '593062.688'), ('91.353996', '2', '593062.688'),
                ('50', '2', '5000'), ('0.009999999', '50', '1e-30'), ('0.01', '50', '1e-30'),
                ('0.01', '10', '1.1e-35'), ('0.01', '10', '1.3e-35'),
                ('1e14', '1e30', '1'), ('5.0040275e24', '3.8498633e12', '1.0000031'),
                ('2.37294551e10', '7.37681413e33', '0.999999404'),
                ('1.24030571e28', '5.48644775e34', '1'),
                ('6.80814308e27', '7.37178223e11', '1.0000025'),
                # single precision shown more than a unit off inside its range
                ('72', '69', '1.00040495'), ('69', '72', '0.999595225'),
                ('90', '72', '1.00186276'), ('86.4241791', '54.8450699', '0.99344182'),
                ('76.952301', '85.0891037', '1.0385766'), ('86.2910919', '95.918045', '1.06722438'),
                ('96', '96', '1'),
                # shown within a unit: the single-precision value stands
                ('5', '10', '3.33'), ('2.5', '7.5', '2.5'), ('72', '69', '1.5'),
                ('2', '2', '19')]:
    print('      {%sf, %sf, %sf, %s},' % (f, m, n, mp.nstr(f_upper(f, m, n), 17)))
print('// chi-square percentiles')
for P, v in [('0.5', '1.5171697e31'), ('0.5', '999.7'), ('0.005', '0.0010592537'),
             ('0.5', '1.4e31'), ('0.95', '1e33'), ('0.000002', '1.3e35'), ('0.999998', '1e32'),
             ('0.5', '360'), ('0.5', '360.00003'), ('0.05', '360'), ('0.05', '360.00003'),
             ('0.5', '0.7'), ('0.5', '0.6999999'), ('0.001', '0.7'), ('0.001', '0.6999999'),
             ('0.999', '0.7'), ('0.999', '0.6999999'), ('0.3', '0.01'), ('0.01', '0.25'),
             ('0.5', '199999'), ('0.99', '199999'), ('0.000002', '200001'), ('0.5', '533.9974'),
             # single precision shown more than a unit off inside its range
             ('0.00111', '0.7469'), ('0.00138047663', '0.857646406'),
             ('0.00112758682', '0.765144587'), ('0.00166693144', '0.700001717'),
             # shown within a unit: the single-precision value stands
             ('0.0015', '10'), ('0.002', '0.7469'), ('0.05', '1')]:
    print('      {%sf, %sf, %s},' % (P, v, mp.nstr(chisq_percentile(P, v), 17)))
