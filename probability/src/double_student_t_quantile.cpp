// Student's t quantile in double precision: safeguarded Newton steps on ln t
// for the logarithm of I_x(n/2, 1/2) = 2q in the tail, or of
// I_y(1/2, n/2) = 1 - 2q in the middle (exact there, so that a quantile near 0
// keeps its relative digits), from the normal quantile's Cornish-Fisher
// correction.
#include <cmath>

#include "double_parts.h"
#include "increasing_root.h"
#include "probability/double_precision.h"

namespace probability::double_precision {

// With x = n/(n + t^2) and y = t^2/(n + t^2), the derivative of either
// incomplete beta in ln t is 2 x^(n/2) y^(1/2) / B(n/2, 1/2).
double student_t_upper_quantile(double q, double n) {
  if (!(q > 0.0 && q < 1.0 && n > 0.0)) return std::nan("");
  if (q == 0.5) return 0.0;
  if (q > 0.5) return -student_t_upper_quantile(1.0 - q, n);  // 1 - q is exact here
  const double a = 0.5 * n;
  const double z = normal_upper_quantile(q);
  const double z2 = z * z;
  const double start = z + z * (z2 + 1.0) / (4.0 * n);
  const bool tail = q < 0.25;
  const double log_target = std::log(tail ? 2.0 * q : 1.0 - 2.0 * q);
  const double log_t = increasing_root(
      [=](double u) {
        double x = 0.0;
        double y = 0.0;
        student_t_beta_arguments(std::exp(u), n, x, y);
        const double factor = 2.0 * beta_density_factor(a, 0.5, x, y);
        if (tail) {
          const double beyond = incomplete_beta(a, 0.5, x, y);
          return RootStep{log_target - std::log(beyond), factor / beyond};
        }
        const double within = incomplete_beta(0.5, a, y, x);
        return RootStep{std::log(within) - log_target, factor / within};
      },
      std::log(start), 1.0);
  return std::exp(log_t);
}

}  // namespace probability::double_precision
