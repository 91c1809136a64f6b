// Chi-square calculator: the upper-tail P-value of a statistic with whole
// d.f., or the percentile of an upper-tail P-value with any positive d.f.
#include <cstdint>

#include "mulberan/asking.h"
#include "mulberan/distribution_calculators.h"
#include "mulberan/formats.h"
#include "probability/probability.h"

namespace mulberan {

void chisq_calculator(console::Unit& in_unit, console::Unit& out_unit) {
  console::write_formatted(out_unit, formats::kChisqOptions);
  const std::int32_t choice = ask_number<std::int32_t>(
      in_unit, out_unit, formats::kPickOneIndented,
      [](std::int32_t c) { return c == 1 || c == 2; });

  if (choice == 1) {
    const float d = ask_number<float>(in_unit, out_unit, formats::kEnterDegreesOfFreedomFirst,
                                      is_whole_number);
    const std::int32_t n = static_cast<std::int32_t>(d);
    const float x = ask_number<float>(in_unit, out_unit, formats::kEnterChisqStatistic);
    const float p_value = probability::chisq_tail(x, n);
    console::write_formatted(out_unit, formats::kUpperTailPValue, p_value);
  } else {
    const float p = ask_number<float>(in_unit, out_unit, formats::kEnterUpperTailPValue,
                                      [](float v) { return v >= 0.0f && v <= 1.0f; });
    // Fractional d.f. are accepted here.
    const float v = ask_number<float>(in_unit, out_unit, formats::kEnterDegreesOfFreedom);
    // 1 - P formed in double: in single precision a small upper tail such as
    // 0.00001 would keep only two or three of its digits.
    const float percentile = probability::chisq_quantile(1.0 - static_cast<double>(p), v);
    console::write_formatted(out_unit, formats::kPercentile, percentile);
  }
}

}  // namespace mulberan
