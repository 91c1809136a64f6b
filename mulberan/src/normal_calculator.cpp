// Standard normal calculator: tail probabilities of a statistic, or the
// quantile of an upper-tail probability.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "mulberan/asking.h"
#include "mulberan/distribution_calculators.h"
#include "mulberan/formats.h"
#include "probability/probability.h"

namespace mulberan {

void normal_calculator(console::Unit& in_unit, console::Unit& out_unit) {
  console::write_formatted(out_unit, formats::kNormalOptions);
  const std::int32_t choice = ask_number<std::int32_t>(
      in_unit, out_unit, formats::kPickOneIndented,
      [](std::int32_t c) { return c == 1 || c == 2; });

  if (choice == 1) {
    const float z = ask_number<float>(in_unit, out_unit, formats::kEnterStatistic);
    const float upper = probability::normal_tail(z, true);
    const float lower = 1.0f - upper;
    const float two_tailed = 2.0f * std::min(lower, upper);
    console::write_formatted(out_unit, formats::kTails, upper, lower, two_tailed);
  } else {
    const float p = ask_number<float>(in_unit, out_unit, formats::kEnterUpperTailProbability,
                                      [](float v) { return v >= 0.0f && v <= 1.0f; });
    // Shown without sign: an upper tail of 0.9 gives the same value as 0.1.
    const float quantile = std::fabs(probability::normal_quantile(p));
    console::write_formatted(out_unit, formats::kQuantile, quantile);
  }
}

}  // namespace mulberan
