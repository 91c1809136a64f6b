// I_x(a, b) for a and b both very large by the leading term of Temme's (1992)
// uniform asymptotic expansion, erfc(-eta sqrt(r/2)) / 2 with r = a + b.
#include <cmath>

#include "double_parts.h"

namespace probability::double_precision {

// r eta^2 / 2 = bd0(a, x r) + bd0(b, y r), the sign of eta that of x - a/r.
// Both deviances are formed from the shift s = x r - a = b - y r itself:
// x r and y r rounded would carry errors of r times the rounding, far beyond
// the spread sqrt(ab/r) of the larger shape when the shapes are unequal.
// The first omitted term is below 0.4 / sqrt(2 pi min(a, b)) times a
// Gaussian factor: under 1.5e-6 for the half d.f. it is used for (4e9 on).
double beta_uniform_expansion(double a, double b, double shift) {
  const double half_r_eta2 =
      binomial_deviance(a, a + shift, -shift) + binomial_deviance(b, b - shift, shift);
  const double root = (shift >= 0.0 ? 1.0 : -1.0) * std::sqrt(half_r_eta2);
  return 0.5 * std::erfc(-root);
}

}  // namespace probability::double_precision
