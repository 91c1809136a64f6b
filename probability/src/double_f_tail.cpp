// The F tail in double precision: P(F > f) = I_y(n/2, m/2) with
// y = n/(n + m f), P(F < f) = I_x(m/2, n/2) with x = m f/(n + m f).
#include <cmath>

#include "double_parts.h"
#include "probability/double_precision.h"

namespace probability::double_precision {

// The upper tail is formed on its own, never 1 less the lower, so that a
// small P-value keeps its digits.
double f_tail(double f, double m, double n, bool upper) {
  if (!(m > 0.0 && n > 0.0) || std::isnan(f)) return std::nan("");
  if (f <= 0.0) return upper ? 1.0 : 0.0;
  if (std::isinf(f)) return upper ? 0.0 : 1.0;
  // x and y = 1 - x each formed from m f and n, so that both keep their
  // digits, and the shift x (a + b) - a = a n (f - 1)/(m f + n) of the
  // uniform expansion from f - 1, exactly 0 at f = 1.
  const double mf = m * f;
  const double x = 1.0 / (1.0 + n / mf);
  const double y = 1.0 / (1.0 + mf / n);
  const double a = 0.5 * m;
  const double b = 0.5 * n;
  const double shift = a * (n * (f - 1.0)) / (mf + n);
  return upper ? incomplete_beta(b, a, y, x, -shift) : incomplete_beta(a, b, x, y, shift);
}

}  // namespace probability::double_precision
