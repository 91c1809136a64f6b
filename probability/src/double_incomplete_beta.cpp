// The regularized incomplete beta function in double precision at any
// shapes: the continued fraction (modified Lentz, as in Numerical Recipes,
// betacf) on the side of the mean where it converges.
#include <algorithm>
#include <cmath>

#include "double_beta_parts.h"
#include "probability/double_precision.h"
#include "wide_range.h"

namespace probability::double_precision {

namespace {

// Where one shape dwarfs the other the fraction loses about (larger shape)
// units of the last place (its first step 1 - (a + b) x/(a + 1) cancels),
// and BGRAT, whose terms fall as b^2/a, takes over.
struct BetaMethods {
  static constexpr double expansion_from = 1e5;   // the larger shape
  static constexpr double expansion_ratio = 1e4;  // larger / (smaller + 1)
};

// With a large beside b: z = -(a + (b - 1)/2) ln x is about the gamma
// variable of shape b that I_x(a, b) tends to. Below (b + 1)/2 the fraction
// of I_y(b, a), on its own side and without cancelling, gives the small
// complement; beyond it, the expansion gives I_x(a, b). complement: the
// value wanted is I_y(b, a) = 1 - I_x(a, b), each computed as itself where
// it is the small one.
double large_beside_small(double a, double b, double x, double y, bool complement) {
  const double lnx = y > 0.375 ? std::log(x) : std::log1p(-y);
  const double z = -(a + 0.5 * (b - 1.0)) * lnx;
  if (z <= 0.5 * (b + 1.0)) {
    const double small = wide::beta_continued_fraction(b, a, y, x);
    return complement ? small : 1.0 - small;
  }
  const double large = beta_large_shape(a, b, x, y);
  return complement ? 1.0 - large : large;
}

}  // namespace

// Below (a + 1)/(a + b + 2) the fraction gives I_x(a, b) itself; above, it
// gives I_y(b, a) = 1 - I_x(a, b). The tail below the mean is the smaller
// one, so the one asked for keeps its relative digits wherever it is small.
// For very unequal shapes the expansion (BGRAT) on the side of the larger one.
double incomplete_beta(double a, double b, double x, double y) {
  using K = BetaMethods;
  if (!(a > 0.0 && b > 0.0) || std::isnan(x) || std::isnan(y)) return std::nan("");
  if (x <= 0.0) return 0.0;
  if (y <= 0.0) return 1.0;
  if (a >= K::expansion_from && a >= K::expansion_ratio * (b + 1.0)) {
    return std::clamp(large_beside_small(a, b, x, y, false), 0.0, 1.0);
  }
  if (b >= K::expansion_from && b >= K::expansion_ratio * (a + 1.0)) {
    return std::clamp(large_beside_small(b, a, y, x, true), 0.0, 1.0);
  }
  const double value = x < (a + 1.0) / (a + b + 2.0)
                           ? wide::beta_continued_fraction(a, b, x, y)
                           : 1.0 - wide::beta_continued_fraction(b, a, y, x);
  return std::clamp(value, 0.0, 1.0);
}

}  // namespace probability::double_precision
