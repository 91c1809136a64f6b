// P(T <= t) for Student's t beyond the single-precision series' range:
// P(|T| > t) = I_x(n/2, 1/2) with x = n/(n + t^2), in double precision.
#include <cstdint>

#include "wide_range.h"

namespace probability::wide {

// The tail beyond the series' range, through the incomplete beta function,
// with t^2/(n + t^2) formed directly so that the central part keeps its digits.
float student_t_tail_wide(float t, std::int32_t n) {
  const double nu = n;
  const double t2 = static_cast<double>(t) * t;
  const double x = nu / (nu + t2);
  const double y = t2 / (nu + t2);
  const double both_tails = regularized_beta(0.5 * nu, 0.5, x, y);
  const double lower = t > 0.0f ? 1.0 - 0.5 * both_tails : 0.5 * both_tails;
  return static_cast<float>(lower);
}

}  // namespace probability::wide
