// The regularized lower incomplete gamma function P(a, x): algorithm AS 32
// (Bhattacharjee, 1970), a series for small x and a continued fraction beyond;
// for shapes above 500 the same function in double precision.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "probability/double_precision.h"
#include "probability/probability.h"

namespace probability {
namespace {

// The constants of AS 32, in single precision, named as in the paper, and the
// bound on the repetitions.
struct As32 {
  static constexpr float acu = 1e-8f;   // convergence tolerance
  static constexpr float oflo = 1e30f;  // rescaling of the convergents
  // In single precision the continued fraction's relative test (d <= acu * rn)
  // asks for two successive convergents to be equal, and a series whose ratio
  // x/r rounds to 1 no longer shrinks: both can repeat for ever. Each loop is
  // bounded and then returns its current estimate. The series takes about
  // 6 sqrt(a) terms, so the bound covers every shape up to a = 2.7e6, well
  // beyond the 1e5 or so where single precision still resolves P(a, x).
  static constexpr std::int32_t max_repetitions = 10000;
  // Up to a shape of 500 (chi-square with 1000 d.f.) single precision holds
  // P(a, x) to a few units of the seventh digit; beyond, its exponent
  // a ln x - x - ln Gamma(a) cancels ever more digits.
  static constexpr float single_up_to = 500.0f;
};

}  // namespace

// Single precision throughout, with the float overloads of log and exp.
float incomplete_gamma(float a, float x) {
  using K = As32;
  if (a <= 0.0f) throw DomainStop{StopNumber::gamma_shape};
  if (x < 0.0f) throw DomainStop{StopNumber::gamma_argument};
  if (x == 0.0f) return 0.0f;
  if (a > K::single_up_to)
    return static_cast<float>(double_precision::incomplete_gamma(a, x, false));
  const float g = log_gamma(a);
  const float factor = std::exp(a * std::log(x) - x - g);

  if (x <= 1.0f || x < a) {
    // Series.
    float s = 1.0f;
    float term = 1.0f;
    float r = a;
    for (std::int32_t count = 0; count < K::max_repetitions; ++count) {
      r = r + 1.0f;
      term = term * x / r;
      s = s + term;
      if (term <= K::acu) break;
    }
    return std::min(s * factor / a, 1.0f);
  }

  // Continued fraction: p1..p4 hold the last two convergents' numerators and
  // denominators, p5 and p6 the next.
  float A = 1.0f - a;
  float B = A + x + 1.0f;
  float T = 0.0f;
  float p1 = 1.0f;
  float p2 = x;
  float p3 = x + 1.0f;
  float p4 = x * B;
  float G = p3 / p4;
  for (std::int32_t count = 0; count < K::max_repetitions; ++count) {
    A = A + 1.0f;
    B = B + 2.0f;
    T = T + 1.0f;
    const float An = A * T;
    const float p5 = B * p3 - An * p1;
    const float p6 = B * p4 - An * p2;
    if (p6 != 0.0f) {
      const float rn = p5 / p6;
      const float d = std::fabs(G - rn);
      if (d <= K::acu && d <= K::acu * rn) return std::clamp(1.0f - factor * G, 0.0f, 1.0f);
      G = rn;
    }
    p1 = p3;
    p2 = p4;
    p3 = p5;
    p4 = p6;
    if (std::fabs(p5) >= K::oflo) {
      p1 = p1 / K::oflo;
      p2 = p2 / K::oflo;
      p3 = p3 / K::oflo;
      p4 = p4 / K::oflo;
    }
  }
  return std::clamp(1.0f - factor * G, 0.0f, 1.0f);
}

}  // namespace probability
