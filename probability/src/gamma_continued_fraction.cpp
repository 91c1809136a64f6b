// Q(a, x) by Legendre's continued fraction, evaluated by the modified Lentz
// method (Lentz 1976; Thompson and Barnett 1986), as in Numerical Recipes, gcf.
#include <cmath>

#include "double_parts.h"

namespace probability::double_precision {
namespace {

struct GammaFraction {
  // Two units of the last place: a factor that rounds to 1 - 2^-53 or 1 +
  // 2^-52 is converged (a tighter test could never be met).
  static constexpr double eps = 4.4e-16;
  static constexpr double fpmin = 1e-300;
  static constexpr int max_terms = 100000;
};

}  // namespace

double gamma_continued_fraction(double a, double x) {
  using K = GammaFraction;
  double b = x + 1.0 - a;
  double c = 1.0 / K::fpmin;
  double d = 1.0 / b;
  double h = d;
  for (int i = 1; i < K::max_terms; ++i) {
    const double an = -i * (i - a);
    b = b + 2.0;
    d = an * d + b;
    if (std::fabs(d) < K::fpmin) d = K::fpmin;
    c = b + an / c;
    if (std::fabs(c) < K::fpmin) c = K::fpmin;
    d = 1.0 / d;
    const double del = d * c;
    h = h * del;
    if (std::fabs(del - 1.0) < K::eps) break;
  }
  return gamma_density_factor(a, x) * h;
}

}  // namespace probability::double_precision
