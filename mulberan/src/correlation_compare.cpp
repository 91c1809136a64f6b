// Test of equality of two correlation coefficients from independent samples:
// the difference of Fisher's z values over its standard error
// sqrt(1/(N1-3) + 1/(N2-3)), referred to the normal distribution.
#include <cmath>
#include <cstdint>

#include "mulberan/asking.h"
#include "mulberan/correlation.h"
#include "mulberan/formats.h"
#include "probability/probability.h"

namespace mulberan {

void correlation_compare(console::Unit& in_unit, console::Unit& out_unit) {
  // Fisher's z is infinite at r = 1 and r = -1: such an answer asks again.
  const auto inside = [](float v) { return std::fabs(v) < 1.0f; };
  const float r1 = ask_number<float>(in_unit, out_unit, formats::kEnterFirstCorrelation, inside);
  const std::int32_t n1 =
      ask_number<std::int32_t>(in_unit, out_unit, formats::kEnterFirstSampleSize);
  const float r2 = ask_number<float>(in_unit, out_unit, formats::kEnterSecondCorrelation, inside);
  const std::int32_t n2 =
      ask_number<std::int32_t>(in_unit, out_unit, formats::kEnterSecondSampleSize);

  // With three observations or fewer in either sample no test is made.
  float statistic = 0.0f;
  float p_value = 0.0f;
  if (n1 > 3 && n2 > 3) {
    const float z1 = 0.5f * std::log((1.0f + r1) / (1.0f - r1));
    const float z2 = 0.5f * std::log((1.0f + r2) / (1.0f - r2));
    statistic = std::fabs(z1 - z2) /
                std::sqrt(1.0f / static_cast<float>(n1 - 3) + 1.0f / static_cast<float>(n2 - 3));
    p_value = 2.0f * probability::normal_tail(statistic, true);
  }
  console::write_formatted(out_unit, formats::kComparison, statistic, p_value);
}

}  // namespace mulberan
