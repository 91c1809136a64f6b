// P(F <= f) beyond the single-precision range: the incomplete beta function
// in double precision, with x and 1 - x both formed from m f and n.
#include "console/console.h"
#include "wide_range.h"

namespace probability::wide {

// Beyond the single-precision range, with the same stops as the incomplete
// beta function: "40" for d.f. of 0 or less, then "41" for a negative F.
float f_lower_tail_wide(float f, float m, float n) {
  if (m <= 0.0f || n <= 0.0f) console::stop_with_message("40");
  const double mf = static_cast<double>(m) * f;
  if (mf < 0.0) console::stop_with_message("41");
  const double x = 1.0 / (1.0 + n / mf);
  const double y = 1.0 / (1.0 + mf / n);
  // x (a + b) - a = a n (f - 1)/(m f + n), exactly 0 at f = 1.
  const double a = 0.5 * m;
  const double shift = a * (n * (static_cast<double>(f) - 1.0)) / (mf + n);
  return static_cast<float>(regularized_beta(a, 0.5 * static_cast<double>(n), x, y, shift));
}

}  // namespace probability::wide
