// P(F <= f) for the F distribution with real d.f., through the incomplete beta
// function at x = m f / (m f + n): in single precision for the ordinary d.f.,
// beyond in double with x and 1 - x both formed from m f and n; and in double
// wherever the single-precision value would show its P-value more than one
// unit of the fifth decimal off.
#include <cmath>
#include <limits>

#include "probability/double_precision.h"
#include "probability/probability.h"

namespace probability {
namespace {

// Where x = m f/(m f + n), rounded to single precision, still carries the
// tail. With more d.f. the distribution narrows about 1 and the rounding
// moves the tail by n/2 times its size: by 2e-5 already at 1 and 1000 d.f.
// Below 2 denominator d.f. the upper tail near x = 1 behaves as (1 - x)^(n/2)
// and the few bits left in 1 - x miss it (2 units of the fifth decimal at
// 1.6, 35 at 1, hundreds below). Below 0.01 numerator d.f. the incomplete
// beta would take 1 - x from the float x. And an x below the normal
// single-precision range has lost its relative digits, which a small
// numerator's x^(m/2) needs. Outside, x and 1 - x are formed in
// double, 1 - x as n/(m f + n), so that neither loses digits.
struct FTailLimits {
  static constexpr float single_up_to = 100.0f;
  static constexpr float single_numerator_from = 0.01f;
  static constexpr float single_denominator_from = 2.0f;
  static constexpr double single_x_from = std::numeric_limits<float>::min();
  // The calculator shows the upper tail, 1 less this lower tail in single
  // precision, to five decimals. Inside the ranges above the series'
  // roundings and ln B's cancellation still reach 2 to 4 units of that
  // digit as both d.f. near 100 (3.0 at 72 and 69 d.f., F = 1.0004; 4.2 at
  // 86.4 and 54.8, F = 0.99344).
  static constexpr double shown_unit = 1e-5;
};

// The upper tail 1 - lower as the calculator forms it, rounded to its fifth
// decimal, is more than one unit from the upper tail in double precision.
bool shown_off(float lower, double upper) {
  const float computed = 1.0f - lower;
  const double shown = std::nearbyint(computed / FTailLimits::shown_unit) * FTailLimits::shown_unit;
  return std::fabs(shown - upper) > FTailLimits::shown_unit;
}

// The tail by the double-precision function, with the stops of the
// incomplete beta function: "40" for d.f. of 0 or less, then "41" for a
// negative F.
float lower_tail_in_double(float f, float m, float n) {
  if (m <= 0.0f || n <= 0.0f) throw DomainStop{StopNumber::beta_shapes};
  if (static_cast<double>(m) * f < 0.0) throw DomainStop{StopNumber::beta_argument};
  return static_cast<float>(double_precision::f_tail(f, m, n, false));
}

}  // namespace

// The product m f is formed once in double and used in numerator and
// denominator alike, so that x is exactly one rounding of the true quotient;
// x itself is a float, the half d.f. are single-precision quotients.
float f_lower_tail(float f, float m, float n) {
  using K = FTailLimits;
  if (!(m >= K::single_numerator_from && m <= K::single_up_to && n >= K::single_denominator_from &&
        n <= K::single_up_to)) {
    return lower_tail_in_double(f, m, n);
  }
  const double mf = static_cast<double>(m) * f;
  const double x = mf / (mf + n);
  if (x != 0.0 && x < K::single_x_from) return lower_tail_in_double(f, m, n);
  const float lower = incomplete_beta(m / 2.0f, n / 2.0f, static_cast<float>(x));
  // The single-precision value stands, bit for bit, wherever its P-value
  // shows the fifth decimal within a unit; elsewhere the double serves.
  if (shown_off(lower, double_precision::f_tail(f, m, n, true))) {
    return static_cast<float>(double_precision::f_tail(f, m, n, false));
  }
  return lower;
}

}  // namespace probability
