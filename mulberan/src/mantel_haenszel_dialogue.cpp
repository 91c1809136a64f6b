// The Mantel-Haenszel test over one to six 2 x 2 strata: the common odds
// ratio, the continuity-corrected chi-square statistic and an approximate
// confidence interval for the odds ratio from the weighted log odds ratios.
#include <array>
#include <cmath>
#include <cstdint>

#include "console/dialogue.h"
#include "mulberan/table_analyses.h"
#include "mulberan/table_formats.h"
#include "mulberan/table_statistics.h"
#include "probability/probability.h"

namespace mulberan {

namespace {

namespace fmt = table_formats;
using console::Question;
using console::Recovery;

inline constexpr std::int32_t max_strata = 6;

}  // namespace

void mantel_haenszel_dialogue(console::Unit& in_unit, console::Unit& out_unit) {
  MantelHaenszelSums sums;
  std::int32_t tables = 0;
  float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
  float level = 0.0f;

  // The number of strata, 1 to 6; anything else asks again without a word.
  console::ask_number(in_unit, out_unit, fmt::kNumberOfTables, Recovery::failure, tables, 1,
                      max_strata);

  for (std::int32_t k = 1; k <= tables; ++k) {
    console::ask_numbers(in_unit, out_unit, Question(fmt::kStratumRow1, k), Recovery::failure,
                         {a, b});
    console::ask_numbers(in_unit, out_unit, Question(fmt::kStratumRow2, k), Recovery::failure,
                         {c, d});
    if (stratum_has_nonpositive_cell(a, b, c, d)) {
      console::write_formatted(out_unit, fmt::kZeroCellCounts);
      return;
    }
    if (stratum_total_too_small(a, b, c, d)) {
      console::write_formatted(out_unit, fmt::kStratumTotalTooSmall);
      return;
    }
    add_stratum(sums, a, b, c, d);
  }

  const float statistic = mantel_haenszel_chisq(sums);
  const float p_value = 2.0f * probability::normal_tail(std::sqrt(statistic), true);
  const float odds_ratio = common_odds_ratio(sums);

  // A level of 0 or less, or of 1 or more (95 typed for 95 per cent), would
  // give an interval of zero width: ask again.
  console::ask_number(in_unit, out_unit, fmt::kConfidenceLevel, Recovery::failure, level,
                      [](float v) { return v > 0.0f && v < 1.0f; });

  const float z = -probability::normal_quantile((1.0f - level) / 2.0f);
  const std::array<float, 2> limits = odds_ratio_limits(sums, z);
  console::write_formatted(out_unit, fmt::kMantelHaenszelResult, odds_ratio, statistic, p_value,
                           100.0f * level, limits[0], limits[1]);
}

}  // namespace mulberan
