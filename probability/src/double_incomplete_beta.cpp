// The regularized incomplete beta function in double precision at any
// shapes: the continued fraction (modified Lentz, as in Numerical Recipes,
// betacf) on the side of the mean where it converges, DiDonato and Morris's
// BGRAT where one shape dwarfs the other, and the leading term of Temme's
// (1992) uniform expansion where both are very large.
#include <algorithm>
#include <cmath>

#include "double_parts.h"
#include "probability/double_precision.h"

namespace probability::double_precision {

namespace {

struct BetaMethods {
  // Where one shape dwarfs the other the fraction loses about (larger shape)
  // units of the last place (its first step 1 - (a + b) x/(a + 1) cancels),
  // and BGRAT, whose terms fall as b^2/a, takes over.
  static constexpr double expansion_from = 1e5;   // the larger shape
  static constexpr double expansion_ratio = 1e4;  // larger / (smaller + 1)
  // The fraction takes some 120 microseconds at shapes of 4e9 and grows
  // with the smaller of the two; from there the uniform expansion's leading
  // term is good to 1.5e-6 (2.4e-6 measured at 1e9, falling as 1/sqrt).
  static constexpr double uniform_from = 4e9;
};

// With a large beside b: z = -(a + (b - 1)/2) ln x is about the gamma
// variable of shape b that I_x(a, b) tends to. Below its mean b (or (b + 1)/2
// for b < 1) the fraction of I_y(b, a), on its own side and without
// cancelling, gives the small complement (1 less the expansion would lose its
// relative digits: 1e-8 at b = 1000); beyond, the expansion gives I_x(a, b).
// complement: the value wanted is I_y(b, a) = 1 - I_x(a, b), each computed as
// itself where it is the small one.
double large_beside_small(double a, double b, double x, double y, bool complement) {
  const double lnx = y > 0.375 ? std::log(x) : std::log1p(-y);
  const double z = -(a + 0.5 * (b - 1.0)) * lnx;
  if (z <= std::fmax(b, 0.5 * (b + 1.0))) {
    const double small = beta_continued_fraction(b, a, y, x);
    return complement ? small : 1.0 - small;
  }
  const double large = beta_large_shape(a, b, x, y);
  return complement ? 1.0 - large : large;
}

}  // namespace

double incomplete_beta(double a, double b, double x, double y) {
  return incomplete_beta(a, b, x, y, x * b - y * a);
}

// Below (a + 1)/(a + b + 2) the fraction gives I_x(a, b) itself; above, it
// gives I_y(b, a) = 1 - I_x(a, b). The tail below the mean is the smaller
// one, so the one asked for keeps its relative digits wherever it is small.
// For very unequal shapes the expansion (BGRAT) on the side of the larger
// one; with both shapes at 4e9 and more the uniform expansion comes first,
// at any ratio.
double incomplete_beta(double a, double b, double x, double y, double shift) {
  using K = BetaMethods;
  if (!(a > 0.0 && b > 0.0) || std::isnan(x) || std::isnan(y)) return std::nan("");
  if (x <= 0.0) return 0.0;
  if (y <= 0.0) return 1.0;
  double value;
  if (std::min(a, b) >= K::uniform_from) {
    value = beta_uniform_expansion(a, b, shift);
  } else if (a >= K::expansion_from && a >= K::expansion_ratio * (b + 1.0)) {
    value = large_beside_small(a, b, x, y, false);
  } else if (b >= K::expansion_from && b >= K::expansion_ratio * (a + 1.0)) {
    value = large_beside_small(b, a, y, x, true);
  } else if (x < (a + 1.0) / (a + b + 2.0)) {
    value = beta_continued_fraction(a, b, x, y);
  } else {
    value = 1.0 - beta_continued_fraction(b, a, y, x);
  }
  return std::clamp(value, 0.0, 1.0);
}

}  // namespace probability::double_precision
