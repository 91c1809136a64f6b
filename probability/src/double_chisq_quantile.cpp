// The chi-square quantile in double precision: safeguarded Newton steps on
// ln c for the logarithm of the tail that holds the digits, from the
// Wilson-Hilferty (1931) value, or from the small-c form P = x^a / Gamma(a + 1).
#include <cmath>

#include "increasing_root.h"
#include "probability/double_precision.h"
#include "wide_range.h"

namespace probability::double_precision {

// With q <= 1/2 the upper tail Q(v/2, c/2) is matched to q, otherwise the
// lower tail P(v/2, c/2) to p = 1 - q (exact there). The derivative of either
// tail in ln c is (c/2)^(v/2) e^(-c/2) / Gamma(v/2).
double chisq_upper_quantile(double q, double v) {
  if (!(q > 0.0 && q < 1.0 && v > 0.0)) return std::nan("");
  const double a = 0.5 * v;
  const double z = normal_upper_quantile(q);
  const double w = 2.0 / (9.0 * v);
  const double cube_root = 1.0 - w + z * std::sqrt(w);
  const bool upper = q <= 0.5;
  const double target = upper ? q : 1.0 - q;
  const double start = cube_root > 0.1
                           ? std::log(v) + 3.0 * std::log(cube_root)
                           : std::log(2.0) + (std::log1p(-q) + std::lgamma(a + 1.0)) / a;
  const double log_target = std::log(target);
  const double log_c = increasing_root(
      [=](double u) {
        const double x = 0.5 * std::exp(u);
        const double tail = incomplete_gamma(a, x, upper);
        const double slope = wide::gamma_density_factor(a, x) / tail;
        return upper ? RootStep{log_target - std::log(tail), slope}
                     : RootStep{std::log(tail) - log_target, slope};
      },
      start, 1.0);
  return std::exp(log_c);
}

}  // namespace probability::double_precision
