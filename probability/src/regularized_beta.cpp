// The regularized incomplete beta function I_x(a, b) in double precision, by
// the continued fraction on the tail where it converges, and the uniform
// expansion when both shapes are very large, a gamma tail when one shape
// dwarfs the other.
#include <algorithm>
#include <cmath>

#include "wide_range.h"

namespace probability::wide {
namespace {

// The fraction takes some 120 microseconds at half d.f. of 4e9 and grows
// with the smaller of the two; from there the uniform expansion's leading
// term is good to 1.5e-6 (2.4e-6 measured at 1e9, falling as 1/sqrt).
struct BetaMethods {
  static constexpr double uniform_from = 4e9;
  // When one shape exceeds the other (plus 1) a million times and more, the
  // fraction on the far side cancels in 1 - qab y/qap and slows to a crawl.
  // There -T ln y with T = b + (a - 1)/2 is a gamma variable of shape a to
  // within 3e-8 (the mean-shift form of the large-b limit, exact for a = 1).
  static constexpr double gamma_limit_ratio = 1e6;
};

// ln v for v = 1 - w, from whichever of the two holds the digits.
double log_of_complement(double v, double w) { return w < 0.5 ? std::log1p(-w) : std::log(v); }

}  // namespace

double regularized_beta(double a, double b, double x, double y) {
  return regularized_beta(a, b, x, y, x * b - y * a);
}

// The fraction converges for x below (a + 1)/(a + b + 2); above, it is
// worked on the other tail, I_x(a, b) = 1 - I_y(b, a). With both shapes at
// 4e9 and more the uniform expansion comes first, at any ratio: the gamma
// limit's error grows as sqrt(a) (a/b)^2 (0.13 at half d.f. of 6e27 and
// 2.7e34), the expansion's stays below 1.5e-6. Clamped to 0..1.
double regularized_beta(double a, double b, double x, double y, double shift) {
  if (x <= 0.0) return 0.0;
  if (y <= 0.0) return 1.0;
  double value;
  if (std::min(a, b) >= BetaMethods::uniform_from) {
    value = beta_uniform_expansion(a, b, shift);
  } else if (b >= BetaMethods::gamma_limit_ratio * (a + 1.0)) {
    value = regularized_gamma(a, -(b + 0.5 * (a - 1.0)) * log_of_complement(y, x), false);
  } else if (a >= BetaMethods::gamma_limit_ratio * (b + 1.0)) {
    value = regularized_gamma(b, -(a + 0.5 * (b - 1.0)) * log_of_complement(x, y), true);
  } else if (x < (a + 1.0) / (a + b + 2.0)) {
    value = beta_continued_fraction(a, b, x, y);
  } else {
    value = 1.0 - beta_continued_fraction(b, a, y, x);
  }
  return std::clamp(value, 0.0, 1.0);
}

}  // namespace probability::wide
