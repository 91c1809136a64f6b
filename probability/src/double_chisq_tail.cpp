// The chi-square tail in double precision: P(X > x) = Q(v/2, x/2).
#include "probability/double_precision.h"

namespace probability::double_precision {

double chisq_tail(double x, double v, bool upper) {
  return incomplete_gamma(0.5 * v, 0.5 * x, upper);
}

}  // namespace probability::double_precision
