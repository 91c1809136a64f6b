// scale_observations: the power-of-10 question, then the data scaled by it to
// whole numbers (scale_by_power).
#include <cmath>

#include "console/dialogue.h"
#include "kervantis/formats.h"
#include "kervantis/kervantis.h"

namespace kervantis {
namespace {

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
  scale_by_power(observations, scaled_observations, n, ask_power(in_unit, out_unit, power));
}

}  // namespace kervantis
