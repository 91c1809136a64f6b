// Standard normal calculator: tail probabilities of a statistic, or the
// quantile of an upper-tail probability.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "console/dialogue.h"
#include "mulberan/distribution_calculators.h"
#include "mulberan/formats.h"
#include "probability/probability.h"

namespace mulberan {

void normal_calculator(console::Unit& in_unit, console::Unit& out_unit) {
  using console::Recovery;
  std::int32_t choice = 0;
  float z = 0.0f;
  float p = 0.0f;

  console::write_formatted(out_unit, formats::kNormalOptions);
  console::ask_number(in_unit, out_unit, formats::kPickOneIndented, Recovery::failure, choice, 1,
                      2);

  if (choice == 1) {
    console::ask_number(in_unit, out_unit, formats::kEnterStatistic, Recovery::failure, z);
    const float upper = probability::normal_tail(z, true);
    const float lower = 1.0f - upper;
    const float two_tailed = 2.0f * std::min(lower, upper);
    console::write_formatted(out_unit, formats::kTails, upper, lower, two_tailed);
  } else {
    console::ask_number(in_unit, out_unit, formats::kEnterUpperTailProbability, Recovery::failure,
                        p, 0.0f, 1.0f);
    // Shown without sign: an upper tail of 0.9 gives the same value as 0.1.
    const float quantile = std::fabs(probability::normal_quantile(p));
    console::write_formatted(out_unit, formats::kQuantile, quantile);
  }
}

}  // namespace mulberan
