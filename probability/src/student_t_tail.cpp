// P(T <= t) for Student's t with a whole number of degrees of freedom, by the
// exact finite trigonometric series in theta = arctan(t / sqrt(n)) up to 1000
// d.f.; beyond, P(|T| > t) = I_x(n/2, 1/2) with x = n/(n + t^2) in double.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>

#include "probability/double_precision.h"
#include "probability/probability.h"

namespace probability {
namespace {

struct TrigonometricSeries {
  static constexpr float one_over_pi = 0.318309873f;
  // Up to here the single-precision series is within 3e-6 of the true tail
  // (its roundings grow with the n/2 terms: 1e-5 at 3000 d.f., 3e-4 at 1e5),
  // and it costs n/2 steps; beyond, the incomplete beta function in double.
  static constexpr std::int32_t series_up_to = 1000;
};

}  // namespace

// Single precision with the float overloads of sqrt and atan throughout:
// every named quantity is a float and each step rounds as it is written.
float student_t_tail(float t, std::int32_t n) {
  assert(n >= 1 && "student_t_tail needs n >= 1; callers check the d.f.");
  if (n > TrigonometricSeries::series_up_to) {
    return static_cast<float>(double_precision::student_t_tail(t, n, false));
  }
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
    return std::clamp(std::sqrt(b) * 0.5f * a * s + 0.5f, 0.0f, 1.0f);
  }
  if (n == 1) s = 0.0f;
  // Rounding can carry the sum an ulp past 0 or 1; a probability is kept in 0..1.
  return std::clamp((std::atan(a) + a * b * s) * TrigonometricSeries::one_over_pi + 0.5f, 0.0f,
                    1.0f);
}

}  // namespace probability
