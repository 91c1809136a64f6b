// ln Gamma(x) by Stirling's series after shifting the argument up to at
// least 7 (the classic four-term asymptotic series with a recurrence shift).
#include <cmath>

#include "probability/probability.h"

namespace probability {
namespace {

// Coefficients of the asymptotic series, in single precision.
struct StirlingSeries {
  static constexpr float c0 = 0.918938518f;     // ln sqrt(2 pi)
  static constexpr float c1 = 0.0833333358f;    // 1/12
  static constexpr float c2 = 0.00277777785f;   // 1/360
  static constexpr float c3 = 0.000793650805f;  // 1/1260
  static constexpr float c4 = 0.000595238118f;  // 1/1680
  static constexpr float shift_limit = 7.0f;
};

}  // namespace

// All arithmetic is single precision with the float overloads of log: every
// named quantity is a float and each step rounds as it is written.
float log_gamma(float x) {
  using K = StirlingSeries;
  if (x <= 0.0f) return 0.0f;
  float z = x;
  float f = 0.0f;
  if (z < K::shift_limit) {
    f = 1.0f;
    float w = z - 1.0f;
    for (;;) {
      w = w + 1.0f;
      if (w >= K::shift_limit) break;
      z = w;
      f = f * w;
    }
    z = z + 1.0f;
    // Below about 3e-8 the first shift value (x - 1) + 1 rounds to 0, so the
    // product is 0. There ln Gamma(x) = -ln x - 0.5772 x + O(x^2), and -ln x
    // is correct to within 2e-8: return it rather than the log of 0.
    if (f == 0.0f) return -std::log(x);
    f = -std::log(f);
  }
  const float zz = z * z;
  const float w = 1.0f / zz;
  return (z - 0.5f) * std::log(z) + ((((-w * K::c4) + K::c3) * w - K::c2) * w + K::c1) / z + f - z +
         K::c0;
}

}  // namespace probability
