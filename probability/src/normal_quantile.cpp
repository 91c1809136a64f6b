// The standard normal quantile for a lower-tail probability: algorithm AS 70
// (Odeh and Evans, 1974), a rational function of sqrt(ln(1/p^2)); within
// 0.005 of p = 1/2 the double-precision AS 241 (Wichura, 1988) instead.
#include <cmath>
#include <limits>

#include "probability/double_precision.h"
#include "probability/probability.h"
#include "single_precision.h"

namespace probability {
namespace {

// The constants of AS 70, in single precision, named as in the paper.
struct As70 {
  static constexpr float LIM = 1e-20f;  // held as 9.99999968e-21
  static constexpr float P0 = -0.322232425f;
  static constexpr float P1 = -1.0f;
  static constexpr float P2 = -0.342242092f;
  static constexpr float P3 = -0.0204231218f;
  static constexpr float P4 = -4.53642206e-05f;
  static constexpr float Q0 = 0.0993484631f;
  static constexpr float Q1 = 0.588581562f;
  static constexpr float Q2 = 0.531103492f;
  static constexpr float Q3 = 0.103537753f;
  static constexpr float Q4 = 0.00385607011f;
  // Near p = 1/2 the quantile is the small difference of yi (about 1.18) and
  // the rational function: single precision leaves it some 2e-7 off, up to
  // 3.9 units of its fifth significant digit for 0.001 <= |p - 1/2| < 0.004
  // and hundreds closer in. From 0.005 out it is within 0.40 units.
  static constexpr float centre_within = 0.005f;
};

}  // namespace

float normal_quantile(float p) {
  const float ps = p > 0.5f ? 1.0f - p : p;
  if (ps >= As70::LIM && ps < 0.5f && 0.5f - ps < As70::centre_within) {
    return static_cast<float>(-double_precision::normal_upper_quantile(p));
  }
  return single::normal_quantile_as70(p);
}

// Single precision throughout, with the float overloads of log and sqrt.
float single::normal_quantile_as70(float p) {
  using K = As70;
  float ps = p;
  if (ps > 0.5f) ps = 1.0f - ps;
  if (ps < K::LIM) return 0.0f;
  if (ps == 0.5f) return 0.0f;
  const float w = 1.0f / (ps * ps);
  float yi;
  if (w <= std::numeric_limits<float>::max()) {
    yi = std::sqrt(std::log(w));
  } else {
    // For ps below about 5.4e-20, 1/ps^2 exceeds the single-precision range;
    // ln(1/ps^2) = -2 ln ps is the same quantity without the overflow.
    yi = std::sqrt(-2.0f * std::log(ps));
  }
  float result = yi + ((((yi * K::P4 + K::P3) * yi + K::P2) * yi + K::P1) * yi + K::P0) /
                          ((((yi * K::Q4 + K::Q3) * yi + K::Q2) * yi + K::Q1) * yi + K::Q0);
  if (p < 0.5f) result = -result;
  return result;
}

}  // namespace probability
