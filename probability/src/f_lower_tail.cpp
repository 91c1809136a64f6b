// P(F <= f) for the F distribution with real d.f., through the incomplete beta
// function at x = m f / (m f + n): in single precision up to 100 d.f., beyond
// in double with x and 1 - x both formed from m f and n.
#include "probability/probability.h"
#include "wide_range.h"

namespace probability {
namespace {

// With more d.f. the F distribution narrows about 1 and x = m f/(m f + n)
// rounded to single precision moves the tail by n/2 times its rounding: by
// 2e-5 already at 1 and 1000 d.f. Beyond 100 d.f. x and 1 - x are formed in
// double, 1 - x as n/(m f + n) so that neither loses digits.
struct FTailLimits {
  static constexpr float single_up_to = 100.0f;
};

}  // namespace

// The product m f is formed once in double and used in numerator and
// denominator alike, so that x is exactly one rounding of the true quotient;
// x itself is a float, the half d.f. are single-precision quotients.
float f_lower_tail(float f, float m, float n) {
  if (m > FTailLimits::single_up_to || n > FTailLimits::single_up_to)
    return wide::f_lower_tail_wide(f, m, n);
  const double mf = static_cast<double>(m) * f;
  const float x = static_cast<float>(mf / (mf + n));
  return incomplete_beta(x, m / 2.0f, n / 2.0f);
}

}  // namespace probability
