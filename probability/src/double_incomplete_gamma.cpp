// The regularized incomplete gamma function in double precision at any shape:
// the power series below a + 1 and Legendre's continued fraction above (as in
// Numerical Recipes, gser and gcf), each giving the tail it holds the digits
// of, and Temme's (1979) uniform asymptotic expansion for large shapes.
#include <algorithm>
#include <cmath>

#include "double_parts.h"
#include "probability/double_precision.h"

namespace probability::double_precision {
namespace {

// The series and the fraction take about 9 sqrt(a) steps near x = a; from
// here on the expansion, to its third coefficient, is cheaper and holds
// every tail to a few units of 1e-13 relative (its next term is below
// 1e-15 of the tail).
struct GammaMethods {
  static constexpr double uniform_from = 1e4;
};

}  // namespace

// Below a + 1 the series gives P and above the fraction Q: the tail on the
// side away from the mean, the small one, keeps its relative digits, and the
// other is 1 less it. Clamped to 0..1.
double incomplete_gamma(double a, double x, bool upper) {
  if (!(a > 0.0) || std::isnan(x)) return std::nan("");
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

}  // namespace probability::double_precision
