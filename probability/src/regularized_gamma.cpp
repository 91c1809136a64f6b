// The regularized incomplete gamma function in double precision: the series
// below a + 1, the continued fraction above, the uniform expansion for large a.
#include <algorithm>
#include <cmath>

#include "wide_range.h"

namespace probability::wide {
namespace {

// The series and the fraction take about 6 sqrt(a) steps near x = a; from
// here on the uniform expansion is cheaper and good to 2e-11.
struct GammaMethods {
  static constexpr double uniform_from = 1e5;
};

}  // namespace

// Each method gives the tail it is accurate for; the other is 1 less it, which
// loses nothing on the absolute scale the programs show. Clamped to 0..1.
double regularized_gamma(double a, double x, bool upper) {
  if (x <= 0.0) return upper ? 1.0 : 0.0;
  if (std::isinf(x)) return upper ? 0.0 : 1.0;
  double value;
  if (a >= GammaMethods::uniform_from) {
    value = gamma_uniform_expansion(a, x, upper);
  } else if (x < a + 1.0) {
    const double lower = gamma_series(a, x);
    value = upper ? 1.0 - lower : lower;
  } else {
    const double q = gamma_continued_fraction(a, x);
    value = upper ? q : 1.0 - q;
  }
  return std::clamp(value, 0.0, 1.0);
}

}  // namespace probability::wide
