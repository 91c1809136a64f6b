// Upper tail of chi-square with whole d.f.: the exact finite Poisson sums up to
// 60 d.f., the Wilson-Hilferty cube-root normal approximation above.
#include <cmath>
#include <cstdint>

#include "probability/probability.h"

namespace probability {
namespace {

struct ChisqTailLimits {
  static constexpr std::int32_t exact_df = 60;  // exact sums up to here
  static constexpr float skip_below = -80.0f;   // terms exp(e) with e <= this
  static constexpr float one_third = 1.0f / 3.0f;
};

}  // namespace

// Single precision throughout, with the float overloads of log, exp, sqrt and
// pow: each term is one short formula and every named quantity is a float.
float chisq_tail(float x, std::int32_t n) {
  using K = ChisqTailLimits;
  if (x <= 0.0f || n < 1) return 1.0f;
  const float nu = static_cast<float>(n);
  if (n > K::exact_df) {
    const float v = 2.0f / (9.0f * nu);
    const float z = (std::pow(x / nu, K::one_third) + v - 1.0f) / std::sqrt(v);
    return normal_tail(z, true);
  }
  const float h = x / 2.0f;
  float sum = 0.0f;
  const bool even = n % 2 == 0;
  const std::int32_t terms = even ? n / 2 : (n - 1) / 2;
  for (std::int32_t i = 1; i <= terms; ++i) {
    const float a = even ? static_cast<float>(i) : static_cast<float>(i) + 0.5f;
    const float e = (a - 1.0f) * std::log(h) - log_gamma(a) - h;
    if (e > K::skip_below) sum = sum + std::exp(e);
  }
  if (even) return sum;
  return 2.0f * normal_tail(std::sqrt(x), true) + sum;
}

}  // namespace probability
