// P(F <= f) for the F distribution with real d.f., through the incomplete beta
// function at x = m f / (m f + n).
#include "probability/probability.h"

namespace probability {

// The product m f is formed once in double and used in numerator and
// denominator alike, so that x is exactly one rounding of the true quotient;
// x itself is a float, the half d.f. are single-precision quotients.
float f_lower_tail(float f, float m, float n) {
  const double mf = static_cast<double>(m) * f;
  const float x = static_cast<float>(mf / (mf + n));
  return incomplete_beta(x, m / 2.0f, n / 2.0f);
}

}  // namespace probability
