// The regularized incomplete beta function in double precision at any
// shapes: the continued fraction (modified Lentz, as in Numerical Recipes,
// betacf) on the side of the mean where it converges.
#include <algorithm>
#include <cmath>

#include "probability/double_precision.h"
#include "wide_range.h"

namespace probability::double_precision {

// Below (a + 1)/(a + b + 2) the fraction gives I_x(a, b) itself; above, it
// gives I_y(b, a) = 1 - I_x(a, b). The tail below the mean is the smaller
// one, so the one asked for keeps its relative digits wherever it is small.
// No asymptotic form takes over for large or very unequal shapes.
double incomplete_beta(double a, double b, double x, double y) {
  if (!(a > 0.0 && b > 0.0) || std::isnan(x) || std::isnan(y)) return std::nan("");
  if (x <= 0.0) return 0.0;
  if (y <= 0.0) return 1.0;
  const double value = x < (a + 1.0) / (a + b + 2.0)
                           ? wide::beta_continued_fraction(a, b, x, y)
                           : 1.0 - wide::beta_continued_fraction(b, a, y, x);
  return std::clamp(value, 0.0, 1.0);
}

}  // namespace probability::double_precision
