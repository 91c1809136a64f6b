// Upper tail of chi-square with whole d.f.: the exact finite Poisson sums up to
// 60 d.f.; above, the regularized incomplete gamma Q(n/2, x/2) in double.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "probability/double_precision.h"
#include "probability/probability.h"

namespace probability {
namespace {

struct ChisqTailLimits {
  // Exact sums up to here (within 4e-6). The cube-root normal approximation
  // that once took over above misses the fifth decimal: by 1.9e-4 at 61
  // d.f., still 1.1e-5 at 1000, and by far more in single precision at
  // millions of d.f.
  static constexpr std::int32_t exact_df = 60;
  static constexpr float skip_below = -80.0f;  // terms exp(e) with e <= this
};

}  // namespace

// Single precision throughout, with the float overloads of log, exp, sqrt and
// pow: each term is one short formula and every named quantity is a float.
float chisq_tail(float x, std::int32_t n) {
  using K = ChisqTailLimits;
  if (x <= 0.0f || n < 1) return 1.0f;
  if (n > K::exact_df) {
    return static_cast<float>(double_precision::incomplete_gamma(
        0.5 * static_cast<double>(n), 0.5 * static_cast<double>(x), true));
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
  // Rounding can carry the sums an ulp past 1; a probability is kept in 0..1.
  if (even) return std::min(sum, 1.0f);
  return std::min(2.0f * normal_tail(std::sqrt(x), true) + sum, 1.0f);
}

}  // namespace probability
