// The regularized incomplete gamma function in double precision at any shape:
// the power series below a + 1 and Legendre's continued fraction above (as in
// Numerical Recipes, gser and gcf), each giving the tail it holds the digits of.
#include <algorithm>
#include <cmath>

#include "probability/double_precision.h"
#include "wide_range.h"

namespace probability::double_precision {

// Unlike the dialogues' double-precision path, no asymptotic expansion takes
// over for large shapes: the series and the fraction need about 9 sqrt(a)
// terms near x = a, within their bound of 1e5 terms up to a = 1e8.
double incomplete_gamma(double a, double x, bool upper) {
  if (!(a > 0.0) || std::isnan(x)) return std::nan("");
  if (x <= 0.0) return upper ? 1.0 : 0.0;
  if (std::isinf(x)) return upper ? 0.0 : 1.0;
  double value;
  if (x < a + 1.0) {
    const double lower = wide::gamma_series(a, x);
    value = upper ? 1.0 - lower : lower;
  } else {
    const double q = wide::gamma_continued_fraction(a, x);
    value = upper ? q : 1.0 - q;
  }
  return std::clamp(value, 0.0, 1.0);
}

}  // namespace probability::double_precision
