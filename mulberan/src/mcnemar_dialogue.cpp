// McNemar's test of symmetry of a paired 2 x 2 table from its two discordant
// cells, with the continuity correction.
#include <cmath>

#include "console/dialogue.h"
#include "mulberan/table_analyses.h"
#include "mulberan/table_formats.h"
#include "mulberan/table_statistics.h"
#include "probability/probability.h"

namespace mulberan {

void mcnemar_dialogue(console::Unit& in_unit, console::Unit& out_unit) {
  namespace fmt = table_formats;
  float b = 0.0f;
  float c = 0.0f;

  // The statistic divides by b + c: a sum of 0 (or below, which would make
  // the statistic negative) is refused with a word and asked again.
  console::ask_numbers(in_unit, out_unit, fmt::kDiscordantCells, console::Recovery::failure, {b, c},
                       [&] {
                         if (b + c > 0.0f) return true;
                         console::write_formatted(out_unit, fmt::kDiscordantSumNotPositive);
                         return false;
                       });

  const float statistic = mcnemar_chisq(b, c);
  const float p_value = 2.0f * probability::normal_tail(std::sqrt(statistic), true);
  console::write_formatted(out_unit, fmt::kMcNemarResult, statistic, p_value);
}

}  // namespace mulberan
