// scaled_number: a ratio of two numbers m 2^e as a double, gradual
// underflow included, and its log10, which stays finite far below the
// double range.
#include <cmath>

#include "mulberan/exact_odds_ratio.h"

namespace mulberan {

double scaled_ratio(ScaledNumber x, ScaledNumber y) {
  const double m = x.mantissa / y.mantissa;  // in (0.5, 2)
  const std::int64_t shift = x.exponent - y.exponent;
  if (shift < -1100) return 0.0;
  if (shift > 1100) return HUGE_VAL;
  return std::ldexp(m, static_cast<int>(shift));
}

double scaled_log10_ratio(ScaledNumber x, ScaledNumber y) {
  if (x.mantissa == 0.0) return -HUGE_VAL;
  return std::log10(x.mantissa / y.mantissa) +
         static_cast<double>(x.exponent - y.exponent) * 0.30102999566398119521;
}

}  // namespace mulberan
