// scaled_number: the arithmetic of numbers m 2^e with a 64-bit exponent, for
// weights beyond the double range. Each product or sum rounds once, as a
// double does, and is brought back to m in [0.5, 1) by frexp.
#include <cmath>

#include "mulberan/exact_odds_ratio.h"

namespace mulberan {

namespace {

ScaledNumber normalised(double mantissa, std::int64_t exponent) {
  if (mantissa == 0.0) return {};
  int shift = 0;
  const double m = std::frexp(mantissa, &shift);
  return {m, exponent + shift};
}

// m 2^shift for a shift of any size: 0 far below the double range.
double shifted(double m, std::int64_t shift) {
  if (shift < -2200) return 0.0;
  if (shift > 2200) return HUGE_VAL;
  return std::ldexp(m, static_cast<int>(shift));
}

}  // namespace

ScaledNumber scaled_number(double x) { return normalised(x, 0); }

ScaledNumber scaled_product(ScaledNumber x, double y) {
  return normalised(x.mantissa * y, x.exponent);
}

ScaledNumber scaled_product(ScaledNumber x, ScaledNumber y) {
  return normalised(x.mantissa * y.mantissa, x.exponent + y.exponent);
}

ScaledNumber scaled_sum(ScaledNumber x, ScaledNumber y) {
  if (x.mantissa == 0.0) return y;
  if (y.mantissa == 0.0) return x;
  if (x.exponent < y.exponent) std::swap(x, y);
  return normalised(x.mantissa + shifted(y.mantissa, y.exponent - x.exponent), x.exponent);
}

bool scaled_not_above(ScaledNumber x, ScaledNumber y) {
  if (x.mantissa == 0.0) return true;
  if (y.mantissa == 0.0) return false;
  if (x.exponent != y.exponent) return x.exponent < y.exponent;
  return x.mantissa <= y.mantissa;
}

double scaled_ratio(ScaledNumber x, ScaledNumber y) {
  return shifted(x.mantissa / y.mantissa, x.exponent - y.exponent);
}

double scaled_log10_ratio(ScaledNumber x, ScaledNumber y) {
  if (x.mantissa == 0.0) return -HUGE_VAL;
  return std::log10(x.mantissa / y.mantissa) +
         static_cast<double>(x.exponent - y.exponent) * 0.30102999566398119521;
}

}  // namespace mulberan
