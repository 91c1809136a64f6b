// run_mantel_haenszel: the Mantel-Haenszel test over 2 x 2 strata in one
// command, from a,b,c,d a line or from raw data, with the common odds ratio
// and its interval by the dialogue's formulas.
#include <algorithm>
#include <array>
#include <cmath>

#include "hidden_figures.h"
#include "mulberan/one_command_formats.h"
#include "mulberan/table_formats.h"
#include "mulberan/table_statistics.h"
#include "probability/double_precision.h"
#include "run_small_analyses.h"

namespace mulberan::one_command {

Run run_mantel_haenszel(const Command& command) {
  namespace pd = probability::double_precision;
  std::string message;
  if (!only_these(command, {"--level", "--stratum", "--rows", "--columns"}, message)) {
    return misuse(message);
  }
  double level = 0.95;
  if (command.value("--level") != nullptr &&
      !real_option(command, "--level", 0.0, 1.0, level, message)) {
    return misuse(message);
  }
  if (level == 0.0 || level == 1.0) return misuse("--level takes a number between 0 and 1");
  Run run;
  std::vector<std::array<double, 4>> strata;
  std::vector<std::string> names;  // of the strata, for messages
  const std::string* stratum = command.value("--stratum");
  const std::string* rows = command.value("--rows");
  const std::string* columns = command.value("--columns");
  std::string display_name;
  if (stratum == nullptr && rows == nullptr && columns == nullptr) {
    CountRows counts;
    if (!read_count_rows(command, 4, counts, run)) return run;
    display_name = counts.display_name;
    for (std::size_t k = 0; k < counts.row_lines.size(); ++k) {
      std::array<double, 4> cells{};
      for (std::size_t m = 0; m < 4; ++m) cells[m] = static_cast<double>(counts.counts[4 * k + m]);
      strata.push_back(cells);
      names.push_back(counts.labels.empty() ? "on line " + std::to_string(counts.row_lines[k])
                                            : "'" + counts.labels[k] + "'");
    }
  } else {
    if (stratum == nullptr || rows == nullptr || columns == nullptr) {
      return misuse("--stratum, --rows and --columns go together");
    }
    RawColumns raw;
    const std::string words[] = {*stratum, *rows, *columns};
    if (!read_raw_columns(command, words, raw, run)) return run;
    display_name = raw.display_name;
    std::vector<std::int32_t> s_of;
    std::vector<std::int32_t> r_of;
    std::vector<std::int32_t> c_of;
    const std::vector<std::string> s_levels = levels_of(raw.values[0], s_of);
    const std::vector<std::string> r_levels = levels_of(raw.values[1], r_of);
    const std::vector<std::string> c_levels = levels_of(raw.values[2], c_of);
    // Rows and columns of two values each: a third is placed at the case that
    // brings it, too few at the end of the file.
    for (std::size_t k = 1; k <= 2; ++k) {
      const std::vector<std::string>& levels = k == 1 ? r_levels : c_levels;
      const std::vector<std::int32_t>& level = k == 1 ? r_of : c_of;
      if (levels.size() > 2) {
        const auto third =
            static_cast<std::size_t>(std::find(level.begin(), level.end(), 3) - level.begin());
        return file_fault(display_name, {raw.record_lines[third], 1,
                                         "a third value " + onecommand::shown(levels[2]) +
                                             " in the column " + onecommand::shown(raw.names[k]) +
                                             " (the values are " + onecommand::shown(levels[0]) +
                                             " and " + onecommand::shown(levels[1]) + ")"});
      }
      if (levels.size() < 2) {
        const std::int64_t end = raw.record_lines.empty() ? 1 : raw.record_lines.back();
        return file_fault(display_name,
                          {end, 1,
                           "the column " + onecommand::shown(raw.names[k]) + " holds " +
                               std::to_string(levels.size()) + " value" +
                               (levels.size() == 1 ? "" : "s") + ", where 2 are needed"});
      }
    }
    strata.assign(s_levels.size(), {0.0, 0.0, 0.0, 0.0});
    for (std::size_t k = 0; k < s_of.size(); ++k) {
      strata[static_cast<std::size_t>(s_of[k] - 1)]
            [static_cast<std::size_t>(2 * (r_of[k] - 1) + (c_of[k] - 1))] += 1.0;
    }
    for (const std::string& s : s_levels) names.push_back("'" + s + "'");
  }

  BasicMantelHaenszelSums<double> sums;
  for (std::size_t k = 0; k < strata.size() && run.outcome.problems.empty(); ++k) {
    const auto& [a, b, c, d] = strata[k];
    if (stratum_has_nonpositive_cell<double>(a, b, c, d)) {
      run.outcome.problems.push_back("stratum " + names[k] +
                                     " has a count of 0: its odds ratio cannot be evaluated");
    } else {
      add_stratum(sums, a, b, c, d);
    }
  }
  const bool made = run.outcome.problems.empty();
  const double nan = std::nan("");
  const double statistic = made ? mantel_haenszel_chisq(sums) : nan;
  const double p_value = made ? 2.0 * pd::normal_tail(std::sqrt(statistic), true) : nan;
  const double odds_ratio = made ? common_odds_ratio(sums) : nan;
  const double z = pd::normal_upper_quantile((1.0 - level) / 2.0);
  const std::array<double, 2> limits =
      made ? odds_ratio_limits(sums, z) : std::array<double, 2>{nan, nan};
  run.outcome.result = figures_result(
      command, display_name, {{"strata", static_cast<double>(strata.size())}, {"level", level}},
      {{"correction", "continuity"}, {"interval", "woolf"}},
      {{"odds_ratio", odds_ratio},
       {"statistic", statistic},
       {"p_value", p_value},
       {"lower", limits[0]},
       {"upper", limits[1]}},
      run.outcome.problems, [&](console::Unit& unit) {
        if (!made) return;
        console::write_formatted(unit, table_formats::kMantelHaenszelResult,
                                 static_cast<float>(odds_ratio), static_cast<float>(statistic),
                                 static_cast<float>(p_value), static_cast<float>(100.0 * level),
                                 static_cast<float>(limits[0]), static_cast<float>(limits[1]));
        console::write_formatted(unit, one_command_formats::kMantelHaenszelConventions);
        write_hidden_figures(unit, table_formats::kMantelHaenszelResult,
                             {{"Common odds ratio", odds_ratio},
                              {"Mantel-Haenszel chi-square statistic", statistic},
                              {"P-value", p_value},
                              {"Confidence level, %", 100.0 * level},
                              {"Lower limit", limits[0]},
                              {"Upper limit", limits[1]}});
      });
  return run;
}

}  // namespace mulberan::one_command
