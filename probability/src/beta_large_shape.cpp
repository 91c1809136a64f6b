// I_x(a, b) for a large beside b, by the asymptotic expansion in incomplete
// gamma functions of DiDonato and Morris (1992), Algorithm 708, BGRAT:
// I_x(a, b) = M sum_n d_n J_n(b, z), z = -(a + (b - 1)/2) ln x.
#include <cmath>

#include "double_parts.h"
#include "probability/double_precision.h"

namespace probability::double_precision {
namespace {

// The expansion's bounds, as in the paper: at most 30 terms, each asked to
// change the sum by less than eps of it.
struct Bgrat {
  static constexpr int max_terms = 30;
  static constexpr double eps = 1e-16;
};

// ln(Gamma(a + b) / (Gamma(a) nu^b)) with nu = a + (b - 1)/2, for a >= 1,
// from Stirling's form with its error terms (Loader's stirlerr and bd0), so
// that neither the ln Gamma values of size a ln a nor a ln(1 + b/a) and b
// cancel each other: -bd0(a, a + b) - ln(1 + b/a)/2 + b ln(1 + (b + 1)/(2 nu))
// + stirlerr(a + b) - stirlerr(a).
double log_gamma_ratio(double a, double b, double nu) {
  return -binomial_deviance(a, a + b, -b) - 0.5 * std::log1p(b / a) +
         b * std::log1p((b + 1.0) / (2.0 * nu)) + stirling_error(a + b) - stirling_error(a);
}

}  // namespace

double beta_large_shape(double a, double b, double x, double y) {
  using K = Bgrat;
  const double bm1 = b - 1.0;
  const double nu = a + 0.5 * bm1;
  const double lnx = y > 0.375 ? std::log(x) : std::log1p(-y);
  const double z = -nu * lnx;
  if (!(z > 0.0)) return 1.0;
  // r = z^b e^-z / Gamma(b); u = r Gamma(a + b) / (Gamma(a) nu^b).
  const double r = gamma_density_factor(b, z);
  const double u = r * std::exp(log_gamma_ratio(a, b, nu));
  if (!(r > 0.0) || !(u > 0.0)) return 0.0;
  const double q = incomplete_gamma(b, z, true);
  const double v = 0.25 / (nu * nu);
  const double t2 = 0.25 * lnx * lnx;
  double c[K::max_terms + 1] = {};
  double d[K::max_terms + 1] = {};
  double j = q / r;
  double sum = j;
  double t = 1.0;
  double cn = 1.0;
  double n2 = 0.0;
  for (int n = 1; n <= K::max_terms; ++n) {
    const double bp2n = b + n2;
    j = (bp2n * (bp2n + 1.0) * j + (z + bp2n + 1.0) * t) * v;
    n2 = n2 + 2.0;
    t = t * t2;
    cn = cn / (n2 * (n2 + 1.0));
    c[n] = cn;
    double s = 0.0;
    double coefficient = b - n;
    for (int i = 1; i < n; ++i) {
      s = s + coefficient * c[i] * d[n - i];
      coefficient = coefficient + b;
    }
    d[n] = bm1 * cn + s / n;
    const double dj = d[n] * j;
    sum = sum + dj;
    if (std::fabs(dj) <= K::eps * sum) break;
  }
  return u * sum;
}

}  // namespace probability::double_precision
