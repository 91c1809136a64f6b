// The regularized incomplete beta function I_x(a, b) in double precision, by
// the continued fraction on the tail where it converges, and the uniform
// expansion when both shapes are very large.
#include <algorithm>

#include "wide_range.h"

namespace probability::wide {
namespace {

// The fraction takes some 160 microseconds at half d.f. of 1e10 and grows
// with the smaller of the two; from there the uniform expansion's leading
// term is good to 8e-7.
struct BetaMethods {
  static constexpr double uniform_from = 1e10;
};

}  // namespace

// The fraction converges for x below (a + 1)/(a + b + 2); above, it is
// worked on the other tail, I_x(a, b) = 1 - I_y(b, a). Clamped to 0..1.
double regularized_beta(double a, double b, double x, double y) {
  if (x <= 0.0) return 0.0;
  if (y <= 0.0) return 1.0;
  double value;
  if (std::min(a, b) >= BetaMethods::uniform_from) {
    value = beta_uniform_expansion(a, b, x, y);
  } else if (x < (a + 1.0) / (a + b + 2.0)) {
    value = beta_continued_fraction(a, b, x, y);
  } else {
    value = 1.0 - beta_continued_fraction(b, a, y, x);
  }
  return std::clamp(value, 0.0, 1.0);
}

}  // namespace probability::wide
