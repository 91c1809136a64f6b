// P(T <= t) for Student's t with a whole number of degrees of freedom, by the
// exact finite trigonometric series in theta = arctan(t / sqrt(n)).
#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>

#include "probability/probability.h"

namespace probability {
namespace {

struct TrigonometricSeries {
  static constexpr float one_over_pi = 0.318309873f;
};

}  // namespace

// Single precision with the float overloads of sqrt and atan throughout:
// every named quantity is a float and each step rounds as it is written.
float student_t_tail(float t, std::int32_t n) {
  assert(n >= 1 && "student_t_tail needs n >= 1; callers check the d.f.");
  const float nu = static_cast<float>(n);
  const float a = t / std::sqrt(nu);
  const float b = nu / (t * t + nu);
  const std::int32_t k = n - 2 * (n / 2);
  float s = 1.0f;
  float c = 1.0f;
  float j = static_cast<float>(k + 2);
  if (n >= 4) {
    // i only counts the terms; 64 bits so that n near the top of the 32-bit
    // range cannot overflow the counter.
    for (std::int64_t i = k + 2; i <= static_cast<std::int64_t>(n) - 2; i += 2) {
      c = (j - 1.0f) * c * b / j;
      s = s + c;
      j = j + 2.0f;
    }
  }
  if (k == 0) {
    // When cos^2 theta falls below the normal single-precision range (|t|
    // above about 1e19 sqrt n, or t^2 overflowing), sin theta is +-1 and the
    // series 1 to single precision, but sqrt(b) * a would be lost to the
    // underflow (0 times a huge a gives 0.5): return the limit 0 or 1.
    if (b < std::numeric_limits<float>::min()) return t > 0.0f ? 1.0f : 0.0f;
    return std::sqrt(b) * 0.5f * a * s + 0.5f;
  }
  if (n == 1) s = 0.0f;
  return (std::atan(a) + a * b * s) * TrigonometricSeries::one_over_pi + 0.5f;
}

}  // namespace probability
