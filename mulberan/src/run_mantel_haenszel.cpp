// run_mantel_haenszel: the Mantel-Haenszel test over 2 x 2 strata in one
// command, from a,b,c,d a line or from raw data, with the common odds ratio
// and its interval by the dialogue's formulas; with --exact also the exact
// conditional test of a common odds ratio of 1, its conditional
// maximum-likelihood estimate and exact interval.
#include <algorithm>
#include <array>
#include <cmath>

#include "exact_figures.h"
#include "hidden_figures.h"
#include "mulberan/one_command_formats.h"
#include "mulberan/table_formats.h"
#include "mulberan/table_statistics.h"
#include "named_figures.h"
#include "probability/double_precision.h"

namespace mulberan::one_command {

// Tests whether 2 x 2 strata share an odds ratio of 1 and estimates the common one. The strata
// come either as four counts a line or as raw cases tallied from three columns; from there both
// sources follow one path. A single pass over the strata gathers the sums for the approximate
// figures and the list for the exact test, which runs only under --exact. Figures that cannot be
// evaluated stay NaN with an entry in problems, and the text output chooses its lines by which of
// them are present.
Run run_mantel_haenszel(const Command& command) {
  namespace pd = probability::double_precision;
  std::string message;
  if (!only_these(command,
                  {"--level", "--stratum", "--rows", "--columns", "--exact", "--alternative",
                   "--max-time", "--threads"},
                  message)) {
    return misuse(message);
  }
  const bool exact = command.value("--exact") != nullptr;
  if (!exact && command.value("--alternative") != nullptr) {
    return misuse("--alternative goes with --exact: the chi-square test is two-sided");
  }
  const double level = command.common.level_value;
  Run run;
  std::vector<std::array<double, 4>> strata;
  std::vector<std::string> names;  // of the strata, for messages
  const std::string* stratum = command.value("--stratum");
  const std::string* rows = command.value("--rows");
  const std::string* columns = command.value("--columns");
  std::string display_name;
  // Naming any one of the three columns selects raw data, and then all three are needed; naming
  // none means counts.
  if (stratum == nullptr && rows == nullptr && columns == nullptr) {
    CountRows counts;
    if (!read_count_rows(command, 4, counts, run)) return run;
    display_name = counts.display_name;
    for (std::size_t k = 0; k < counts.row_lines.size(); ++k) {
      std::array<double, 4> cells{};
      // The counts lie line after line, four to a stratum: the second stratum has its a, b, c, d
      // at 4 to 7.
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
    // This order fixes the indices used below: 0 for the stratum, 1 for rows and 2 for columns, in
    // raw.values and raw.names alike.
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
        // Levels are numbered from 1 in the order of the list, so the first 3 marks the first case
        // with levels[2]; record_lines turns its position into a line of the file.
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
      // Codes from 1 become cell positions: row 1 holds a and b at 0 and 1, row 2 holds c and d at
      // 2 and 3. A case with row 2 and column 1 adds to 2 * 1 + 0 = 2, which is c.
      strata[static_cast<std::size_t>(s_of[k] - 1)]
            [static_cast<std::size_t>(2 * (r_of[k] - 1) + (c_of[k] - 1))] += 1.0;
    }
    for (const std::string& s : s_levels) names.push_back("'" + s + "'");
  }

  // Under --exact a zero cell is allowed: it is what the exact test is for.
  // A stratum of fewer than 2 cases tells nothing of the odds ratio and is
  // left out; only the approximate interval needs every cell above 0.
  BasicMantelHaenszelSums<double> sums;
  std::vector<Stratum2x2> used;
  std::int64_t left_out = 0;
  std::string zero_cell;  // the first stratum with a count of 0
  for (std::size_t k = 0; k < strata.size(); ++k) {
    const auto& [a, b, c, d] = strata[k];
    // This comes before the zero-cell test, since a stratum so small must have a zero cell and
    // would otherwise block the interval though it is not used.
    if (exact && stratum_total_too_small<double>(a, b, c, d)) {
      ++left_out;
      continue;
    }
    if (stratum_has_nonpositive_cell<double>(a, b, c, d)) {
      if (zero_cell.empty()) zero_cell = names[k];
      // Without --exact one zero cell rules out all the figures, so the rest need not be read. The
      // sums are then incomplete and must not be used, which the test of zero_cell below ensures.
      if (!exact) break;
    }
    used.push_back({static_cast<std::int64_t>(a), static_cast<std::int64_t>(b),
                    static_cast<std::int64_t>(c), static_cast<std::int64_t>(d)});
    add_stratum(sums, a, b, c, d);
  }
  std::vector<std::string>& problems = run.outcome.problems;
  const double nan = std::nan("");
  double statistic = nan;
  double p_value = nan;
  double odds_ratio = nan;
  std::array<double, 2> limits = {nan, nan};
  if (!exact) {
    if (!zero_cell.empty()) {
      problems.push_back("stratum " + zero_cell +
                         " has a count of 0: its odds ratio cannot be evaluated");
    } else {
      statistic = mantel_haenszel_chisq(sums);
      // With one degree of freedom the root of the chi-square is a normal deviate, so twice its
      // upper tail is the P-value: 3.84 gives about 1.96 and 0.05.
      p_value = 2.0 * pd::normal_tail(std::sqrt(statistic), true);
      odds_ratio = common_odds_ratio(sums);
      limits = odds_ratio_limits(sums, pd::normal_upper_quantile((1.0 - level) / 2.0));
    }
  } else {
    // Here each figure has its own condition, so one that fails does not take the others with it.
    // With the strata 5,0,3,4 alone, b c is 0: the statistic is made, while the odds ratio and the
    // interval are not.
    if (sums.s2 > 0.0) {
      statistic = mantel_haenszel_chisq(sums);
      p_value = 2.0 * pd::normal_tail(std::sqrt(statistic), true);
    } else {
      problems.push_back(
          "no stratum has all four margins above 0: the Mantel-Haenszel statistic cannot be "
          "evaluated");
    }
    if (sums.s4 > 0.0) {
      odds_ratio = common_odds_ratio(sums);
    } else {
      problems.push_back(
          "b c is 0 in every stratum: the Mantel-Haenszel odds ratio cannot be evaluated");
    }
    if (!zero_cell.empty()) {
      problems.push_back("stratum " + zero_cell +
                         " has a count of 0: the approximate interval cannot be evaluated");
    } else if (!used.empty()) {
      // An empty list means that each stratum was left out; the interval is then skipped, and the
      // two problems above already tell why there are no figures.
      limits = odds_ratio_limits(sums, pd::normal_upper_quantile((1.0 - level) / 2.0));
    }
  }
  NamedFigures inputs = {{"strata", static_cast<double>(strata.size())}, {"level", level}};
  // The order matters: the P-value is replaced below by its position, 2, so a figure put in front
  // of it would shift the target.
  NamedFigures figures = {{"odds_ratio", odds_ratio},
                          {"statistic", statistic},
                          {"p_value", p_value},
                          {"lower", limits[0]},
                          {"upper", limits[1]}};
  NamedTexts texts = {{"correction", "continuity"}, {"interval", "woolf"}};
  ExactOddsRatio inference;
  const onecommand::Alternative alternative = command.common.alternative;
  if (exact) {
    const onecommand::Deadline deadline(command.common.max_time);
    // The test gets only the strata kept in used, and both limits, time and memory, go with it. If
    // it stops early, the reason becomes a problem and the figures it did not reach are reported
    // as NaN.
    inference = exact_odds_ratio(used, level, alternative, deadline, command.common.max_memory);
    const std::string stop = exact_stop_problem(inference, deadline);
    if (!stop.empty()) problems.push_back(stop);
    const ChosenP chosen =
        inference.p_made ? chosen_p(inference.p, alternative) : ChosenP{nan, nan};
    // One-sided, the exact test's P is the P of the analysis.
    if (alternative != onecommand::Alternative::two_sided) figures[2].second = chosen.p;
    const ExactPValues& p = inference.p;
    if (inference.p_made) {
      add_exact_p_figures(chosen, p.less, p.log10_less, p.greater, p.log10_greater, figures);
    } else {
      // The names are added even without values, so the set of figures does not depend on whether
      // the test finished.
      add_exact_p_figures(chosen, nan, nan, nan, nan, figures);
    }
    add_odds_ratio_figures(inference, figures);
    inputs.emplace_back("left_out", static_cast<double>(left_out));
    texts.emplace_back("alternative", std::string(onecommand::alternative_name(alternative)));
    texts.emplace_back("two_sided", "no_more_likely");
  }
  run.outcome.result = figures_result(
      command, display_name, inputs, figures, problems,
      [&](console::Unit& unit) {
        // The full line needs the statistic, the odds ratio and the interval. With a zero cell
        // under --exact the interval is missing and the second form is used; if b c is 0
        // throughout, only the statistic remains.
        if (!std::isnan(statistic) && !std::isnan(odds_ratio) && !std::isnan(limits[0])) {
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
        } else if (!std::isnan(statistic) && !std::isnan(odds_ratio)) {
          console::write_formatted(unit, one_command_formats::kMantelHaenszelWithoutInterval,
                                   static_cast<float>(odds_ratio), static_cast<float>(statistic),
                                   static_cast<float>(p_value));
        } else if (!std::isnan(statistic)) {
          console::write_formatted(unit, one_command_formats::kMantelHaenszelStatisticOnly,
                                   static_cast<float>(statistic), static_cast<float>(p_value));
        }
        // The exact lines do not depend on the approximate ones, so they follow even when none of
        // the forms above could be written.
        if (exact) {
          write_odds_ratio_lines(unit, "Exact conditional test of a common odds ratio of 1",
                                 inference, command.common);
        }
      },
      texts);
  return run;
}

}  // namespace mulberan::one_command
