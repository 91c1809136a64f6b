// The chi-square quantile in double precision: safeguarded Newton steps on
// ln c for the logarithm of the tail that holds the digits, from the
// Wilson-Hilferty (1931) value, or from the small-c form P = x^a / Gamma(a + 1).
#include <cmath>

#include "double_parts.h"
#include "increasing_root.h"
#include "probability/double_precision.h"

namespace probability::double_precision {
namespace {

// The search starts inside the logarithms of the double range: a Newton step
// from a point where the density has underflowed (far from the quantile, as
// at 1e31 d.f. and more, where ln c no longer resolves the spread of the
// distribution) is then halved back instead of taken to 0 or infinity; a
// quantile below e^-746 is 0.
struct QuantileBracket {
  static constexpr double lowest_u = -746.0;  // exp gives 0
  static constexpr double highest_u = 710.0;  // exp gives about DBL_MAX
};

}  // namespace

// With q <= 1/2 the upper tail Q(v/2, c/2) is matched to q, otherwise the
// lower tail P(v/2, c/2) to p, so that the small one keeps its relative
// digits. The derivative of either tail in ln c is
// (c/2)^(v/2) e^(-c/2) / Gamma(v/2).
double chisq_quantile(double p, double q, double v) {
  using K = QuantileBracket;
  const double a = 0.5 * v;
  const bool upper = q <= 0.5;
  const double z = upper ? normal_upper_quantile(q) : -normal_upper_quantile(p);
  const double w = 2.0 / (9.0 * v);
  const double cube_root = 1.0 - w + z * std::sqrt(w);
  const double target = upper ? q : p;
  const double start = cube_root > 0.1 ? std::log(v) + 3.0 * std::log(cube_root)
                                       : std::log(2.0) + (std::log(p) + std::lgamma(a + 1.0)) / a;
  const double log_target = std::log(target);
  const double log_c = increasing_root(
      [=](double u) {
        const double x = 0.5 * std::exp(u);
        const double tail = incomplete_gamma(a, x, upper);
        const double slope = gamma_density_factor(a, x) / tail;
        return upper ? RootStep{log_target - std::log(tail), slope}
                     : RootStep{std::log(tail) - log_target, slope};
      },
      start, 1.0, K::lowest_u, K::highest_u);
  return std::exp(log_c);
}

double chisq_upper_quantile(double q, double v) {
  if (!(q > 0.0 && q < 1.0 && v > 0.0)) return std::nan("");
  return chisq_quantile(1.0 - q, q, v);
}

}  // namespace probability::double_precision
