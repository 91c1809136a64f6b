// Chi-square calculator: the upper-tail P-value of a statistic with whole
// d.f., or the percentile of an upper-tail P-value with any positive d.f.
#include <cstdint>

#include "console/dialogue.h"
#include "mulberan/distribution_calculators.h"
#include "mulberan/formats.h"
#include "probability/probability.h"
#include "whole_number.h"

namespace mulberan {

void chisq_calculator(console::Unit& in_unit, console::Unit& out_unit) {
  using console::Recovery;
  std::int32_t choice = 0;
  float d = 0.0f;
  float x = 0.0f;
  float p = 0.0f;
  float v = 0.0f;

  console::write_formatted(out_unit, formats::kChisqOptions);
  console::ask_number(in_unit, out_unit, formats::kPickOneIndented, Recovery::failure, choice, 1,
                      2);

  if (choice == 1) {
    console::ask_number(in_unit, out_unit, formats::kEnterDegreesOfFreedomFirst, Recovery::failure,
                        d, is_whole_number);
    const std::int32_t n = static_cast<std::int32_t>(d);
    console::ask_number(in_unit, out_unit, formats::kEnterChisqStatistic, Recovery::failure, x);
    const float p_value = probability::chisq_tail(x, n);
    console::write_formatted(out_unit, formats::kUpperTailPValue, p_value);
  } else {
    console::ask_number(in_unit, out_unit, formats::kEnterUpperTailPValue, Recovery::failure, p,
                        0.0f, 1.0f);
    // Fractional d.f. are accepted here.
    console::ask_number(in_unit, out_unit, formats::kEnterDegreesOfFreedom, Recovery::failure, v);
    // 1 - P formed in double: in single precision a small upper tail such as
    // 0.00001 would keep only two or three of its digits.
    const float percentile = probability::chisq_quantile(1.0 - static_cast<double>(p), v);
    console::write_formatted(out_unit, formats::kPercentile, percentile);
  }
}

}  // namespace mulberan
