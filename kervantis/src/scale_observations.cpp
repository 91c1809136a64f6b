// scale_observations: the data multiplied by a whole power of 10 and rounded
// half away from zero, so that the exact tests count sums of whole numbers.
#include <cmath>

#include "console/dialogue.h"
#include "kervantis/formats.h"
#include "kervantis/kervantis.h"

namespace kervantis {
namespace {

// 10 raised to the whole power k in single precision, by repeated squaring.
float power_of_ten(std::int32_t k) {
  float result = 1.0f;
  float base = 10.0f;
  std::int64_t e = k < 0 ? -static_cast<std::int64_t>(k) : k;
  while (e > 0) {
    if (e % 2 != 0) result = result * base;
    base = base * base;
    e /= 2;
  }
  return k < 0 ? 1.0f / result : result;
}

// Asks until the answer p is a real holding a whole number k of 32 bits whose
// 10^k is finite in single precision (k = 39 and above would turn the data
// into infinities and NaNs). A null value or a slash keeps p as it was.
std::int32_t ask_power(console::Unit& in_unit, console::Unit& out_unit, float& p) {
  std::int32_t k = 0;
  console::ask_number(in_unit, out_unit, formats::kPowerOfTen, console::Recovery::failure, p,
                      [&](float power) {
                        // not a 32-bit whole number
                        if (!(power >= -2147483648.0f && power < 2147483648.0f)) return false;
                        k = static_cast<std::int32_t>(power);
                        return static_cast<float>(k) == power && std::isfinite(power_of_ten(k));
                      });
  return k;
}

}  // namespace

void scale_observations(console::Unit& in_unit, console::Unit& out_unit,
                        const Observations& observations, Observations& scaled_observations,
                        std::int32_t n, float& power) {
  const float f = power_of_ten(ask_power(in_unit, out_unit, power));
  for (std::int32_t i = 1; i <= n; ++i) {
    const float s = observations(i) >= 0.0f ? 0.5f : -0.5f;
    scaled_observations(i) = std::trunc(observations(i) * f + s);
  }
}

}  // namespace kervantis
