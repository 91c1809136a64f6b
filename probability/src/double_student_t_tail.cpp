// Student's t tail in double precision: P(|T| > |t|) = I_x(n/2, 1/2) with
// x = n/(n + t^2), the tail beyond t its half and the other 1 less that half.
#include <cmath>

#include "double_parts.h"
#include "probability/double_precision.h"

namespace probability::double_precision {

double student_t_tail(double t, double n, bool upper) {
  if (!(n > 0.0) || std::isnan(t)) return std::nan("");
  if (std::isinf(t)) return (t > 0.0) == upper ? 0.0 : 1.0;
  // x and y = 1 - x each formed directly, so that both keep their digits.
  double x = 0.0;
  double y = 0.0;
  student_t_beta_arguments(t, n, x, y);
  const double beyond = 0.5 * incomplete_beta(0.5 * n, 0.5, x, y);
  return (t > 0.0) == upper ? beyond : 1.0 - beyond;
}

}  // namespace probability::double_precision
