// P(a, x) by the power series x^a e^-x / Gamma(a + 1) (1 + x/(a+1) + ...),
// as in Numerical Recipes, gser.
#include <cmath>

#include "double_parts.h"

namespace probability::double_precision {
namespace {

struct GammaSeries {
  static constexpr double eps = 1e-16;
  static constexpr int max_terms = 100000;
};

}  // namespace

double gamma_series(double a, double x) {
  using K = GammaSeries;
  double ap = a;
  double term = 1.0 / a;
  double sum = term;
  for (int n = 0; n < K::max_terms; ++n) {
    ap = ap + 1.0;
    term = term * x / ap;
    sum = sum + term;
    if (std::fabs(term) < std::fabs(sum) * K::eps) break;
  }
  return sum * gamma_density_factor(a, x);
}

}  // namespace probability::double_precision
