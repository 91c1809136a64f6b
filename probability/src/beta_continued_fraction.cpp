// I_x(a, b) by the continued fraction of the incomplete beta function, valid
// for x < (a + 1)/(a + b + 2), evaluated by the modified Lentz method as in
// Numerical Recipes, betacf.
#include <cmath>

#include "double_parts.h"

namespace probability::double_precision {
namespace {

struct BetaFraction {
  // Two units of the last place: a factor that rounds to 1 - 2^-53 or 1 +
  // 2^-52 is converged (a tighter test could never be met).
  static constexpr double eps = 4.4e-16;
  static constexpr double fpmin = 1e-300;
  static constexpr int max_terms = 1000000;
};

double kept_from_zero(double v) {
  return std::fabs(v) < BetaFraction::fpmin ? BetaFraction::fpmin : v;
}

}  // namespace

double beta_continued_fraction(double a, double b, double x, double y) {
  using K = BetaFraction;
  const double qab = a + b;
  const double qap = a + 1.0;
  const double qam = a - 1.0;
  double c = 1.0;
  double d = 1.0 / kept_from_zero(1.0 - qab * x / qap);
  double h = d;
  for (int m = 1; m < K::max_terms; ++m) {
    const double m2 = 2.0 * m;
    double aa = m * (b - m) * x / ((qam + m2) * (a + m2));
    d = 1.0 / kept_from_zero(1.0 + aa * d);
    c = kept_from_zero(1.0 + aa / c);
    h = h * d * c;
    aa = -(a + m) * (qab + m) * x / ((a + m2) * (qap + m2));
    d = 1.0 / kept_from_zero(1.0 + aa * d);
    c = kept_from_zero(1.0 + aa / c);
    const double del = d * c;
    h = h * del;
    if (std::fabs(del - 1.0) < K::eps) break;
  }
  return beta_density_factor(a, b, x, y) * h / a;
}

}  // namespace probability::double_precision
