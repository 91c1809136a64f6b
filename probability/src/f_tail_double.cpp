// The F distribution's tails in double precision: the incomplete beta
// function at x = m f/(m f + n), with x and 1 - x both formed from m f and n.
#include "probability/probability.h"
#include "wide_range.h"

namespace probability {
namespace {

// With the same stops as the incomplete beta function: "40" for d.f. of 0 or
// less, then "41" for a negative F. The upper tail is I_y(n/2, m/2), never
// 1 less the lower, so that a small P-value keeps its digits.
double f_tail_double(double f, double m, double n, bool upper) {
  if (m <= 0.0 || n <= 0.0) throw DomainStop{StopNumber::beta_shapes};
  const double mf = m * f;
  if (mf < 0.0) throw DomainStop{StopNumber::beta_argument};
  const double x = 1.0 / (1.0 + n / mf);
  const double y = 1.0 / (1.0 + mf / n);
  // x (a + b) - a = a n (f - 1)/(m f + n), exactly 0 at f = 1.
  const double a = 0.5 * m;
  const double b = 0.5 * n;
  const double shift = a * (n * (f - 1.0)) / (mf + n);
  return upper ? wide::regularized_beta(b, a, y, x, -shift)
               : wide::regularized_beta(a, b, x, y, shift);
}

}  // namespace

double f_lower_tail_double(double f, double m, double n) { return f_tail_double(f, m, n, false); }

double f_upper_tail_double(double f, double m, double n) { return f_tail_double(f, m, n, true); }

}  // namespace probability
