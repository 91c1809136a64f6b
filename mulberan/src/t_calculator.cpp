// Student's t calculator: tail probabilities of a t-statistic with whole d.f.
#include <algorithm>
#include <cstdint>

#include "console/dialogue.h"
#include "mulberan/distribution_calculators.h"
#include "mulberan/formats.h"
#include "probability/probability.h"
#include "whole_number.h"

namespace mulberan {

void t_calculator(console::Unit& in_unit, console::Unit& out_unit) {
  // The t distribution needs at least one degree of freedom; a fraction, or
  // 0 and below, asks again.
  using console::Recovery;
  float d = 0.0f;
  float t = 0.0f;
  console::ask_number(in_unit, out_unit, formats::kEnterDegreesOfFreedomFirst, Recovery::failure, d,
                      [](float v) { return is_whole_number(v) && v >= 1.0f; });
  const std::int32_t n = static_cast<std::int32_t>(d);
  console::ask_number(in_unit, out_unit, formats::kEnterTStatistic, Recovery::failure, t);

  const float lower = probability::student_t_tail(t, n);
  const float upper = 1.0f - lower;
  const float two_tailed = 2.0f * std::min(upper, lower);
  console::write_formatted(out_unit, formats::kTails, upper, lower, two_tailed);
}

}  // namespace mulberan
