// P(T <= t) for Student's t with a whole number of degrees of freedom, by the
// exact finite trigonometric series in theta = arctan(t / sqrt(n)).
#include <cassert>
#include <cmath>
#include <cstdint>

#include "probability/probability.h"

namespace probability {
namespace {

struct TrigonometricSeries {
  static constexpr float one_over_pi = 0.318309873f;
};

}  // namespace

// Single precision with the float overloads of sqrt and atan throughout, with
// one exception: cos^2 theta = n / (t^2 + n) is formed in double and then
// rounded, so that t^2 cannot overflow for |t| above 1.8e19 (an overflow would
// make cos^2 theta 0 and an even-n result 0.5 instead of 0 or 1).
float student_t_tail(float t, std::int32_t n) {
  assert(n >= 1 && "student_t_tail needs n >= 1; callers check the d.f.");
  const float nu = static_cast<float>(n);
  const float a = t / std::sqrt(nu);
  const float b = static_cast<float>(static_cast<double>(nu) /
                                     (static_cast<double>(t) * t + nu));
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
  if (k == 0) return std::sqrt(b) * 0.5f * a * s + 0.5f;
  if (n == 1) s = 0.0f;
  return (std::atan(a) + a * b * s) * TrigonometricSeries::one_over_pi + 0.5f;
}

}  // namespace probability
