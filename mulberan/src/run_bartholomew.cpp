// run_bartholomew: Bartholomew's test for increasing proportions in one
// command, from successes,total a line for the ordered groups: the fitted
// proportions, the statistic and, for 3 or 4 groups, the table indices.
#include <cmath>

#include "hidden_figures.h"
#include "mulberan/one_command_formats.h"
#include "mulberan/table_formats.h"
#include "mulberan/table_statistics.h"
#include "named_figures.h"

namespace mulberan::one_command {

// Tests ordered groups for increasing proportions, from one successes,total pair a line.
// Impossible counts end the run as a file fault, while data that are valid but give no statistic
// are noted in problems and leave the figures NaN. Otherwise the proportions are pooled into
// non-decreasing order, the statistic is taken from the pooled values, and the indices are added
// for 3 or 4 groups. JSON is written here, because it carries the list of fitted proportions; the
// other formats go through figures_result.
Run run_bartholomew(const Command& command) {
  std::string message;
  if (!only_these(command, {}, message)) return misuse(message);
  Run run;
  CountRows rows;
  if (!read_count_rows(command, 2, rows, run)) return run;
  const std::size_t k = rows.row_lines.size();
  std::vector<double> successes(k);
  std::vector<double> totals(k);
  std::vector<double> proportions(k);
  double all_successes = 0.0;
  double grand_total = 0.0;
  for (std::size_t j = 0; j < k; ++j) {
    // The counts lie line after line, two to a group: group j has its successes at 2j and its
    // total at 2j + 1, so the third group is read from 4 and 5.
    successes[j] = static_cast<double>(rows.counts[2 * j]);
    totals[j] = static_cast<double>(rows.counts[2 * j + 1]);
    if (successes[j] > totals[j]) {
      return file_fault(rows.display_name,
                        {rows.row_lines[j], 1, "more successes than the total of the group"});
    }
  }
  std::vector<std::string>& problems = run.outcome.problems;
  if (k < 2) problems.push_back("one group: at least 2 ordered groups are needed");
  // The loop ends with the first problem, so at most one zero total is reported, and none after
  // the complaint about a single group. Past this point each total is a safe divisor.
  for (std::size_t j = 0; j < k && problems.empty(); ++j) {
    if (totals[j] == 0.0) {
      problems.push_back("the group on line " + std::to_string(rows.row_lines[j]) +
                         " has a total of 0");
    }
  }
  double statistic = std::nan("");
  double c1 = std::nan("");
  double c2 = std::nan("");
  if (problems.empty()) {
    for (std::size_t j = 0; j < k; ++j) {
      proportions[j] = successes[j] / totals[j];
      all_successes = all_successes + successes[j];
      grand_total = grand_total + totals[j];
    }
    const double pbar = all_successes / grand_total;
    // Both sums are of whole numbers and no group has more successes than its total, so the
    // quotient is exactly 0 or 1 when all cases agree. The cast then prints a bare 0 or 1.
    if (pbar == 0.0 || pbar == 1.0) {
      problems.push_back("an overall proportion of " + std::to_string(static_cast<int>(pbar)) +
                         ": the statistic is undefined");
    } else {
      // Pooling replaces the proportions in place, and the same vector is later written as the
      // fitted ones. With equal totals, 0.2, 0.5, 0.3 become 0.2, 0.4, 0.4. It must come before
      // the statistic, which is measured on the pooled values.
      pool_adjacent_violators<double>(proportions, totals);
      statistic = order_restriction_chisq<double>(proportions, totals, pbar);
      // Each index takes three neighbouring totals, so four groups give two: groups 1 to 3, then 2
      // to 4. For other numbers of groups both stay NaN.
      if (k == 3 || k == 4) c1 = bartholomew_index<double>(totals[0], totals[1], totals[2]);
      if (k == 4) c2 = bartholomew_index<double>(totals[1], totals[2], totals[3]);
    }
  }
  // A NaN statistic is the one sign, in each format, that there is nothing fitted to show.
  const bool made = !std::isnan(statistic);
  if (command.common.format == OutputFormat::json) {
    std::string out;
    onecommand::JsonWriter json(out);
    json.begin_object().member("analysis", "bartholomew").member("file", rows.display_name);
    json.member("groups", static_cast<std::int64_t>(k));
    json.key("fitted");
    if (made) {
      json.begin_inline_array();
      for (const double p : proportions) json.number(p);
      json.end_array();
    } else {
      json.null();
    }
    json.key("statistic").number(statistic).key("index_c1").number(c1).key("index_c2").number(c2);
    problems_json(json, problems);
    json.end_object().finish();
    run.outcome.result = out;
    return run;
  }
  run.outcome.result = figures_result(
      command, rows.display_name, {{"groups", static_cast<double>(k)}},
      {{"statistic", statistic}, {"index_c1", c1}, {"index_c2", c2}}, problems,
      [&](console::Unit& unit) {
        if (!made) return;
        HiddenFigures hidden;
        console::write_formatted(unit, table_formats::kOrderRestrictionResult,
                                 static_cast<float>(statistic));
        hidden.add(table_formats::kOrderRestrictionResult, {{"Chi-square statistic", statistic}});
        if (k == 3) {
          console::write_formatted(unit, table_formats::kIndexThreeColumns, static_cast<float>(c1));
          hidden.add(table_formats::kIndexThreeColumns, {{"Index", c1}});
        } else if (k == 4) {
          console::write_formatted(unit, table_formats::kIndicesFourColumns, static_cast<float>(c1),
                                   static_cast<float>(c2));
          hidden.add(table_formats::kIndicesFourColumns, {{"C1", c1}, {"C2", c2}});
        }
        console::write_formatted(unit, one_command_formats::kFittedProportions);
        std::vector<console::Value> values;
        std::vector<LineFigure> fitted;
        for (const double p : proportions) {
          values.emplace_back(static_cast<float>(p));
          // The size before the push gives the number, so the labels run from 1 in group order.
          fitted.push_back({"Fitted proportion " + std::to_string(fitted.size() + 1), p});
        }
        console::write_formatted(unit, one_command_formats::kFittedRow, values);
        hidden.add(one_command_formats::kFittedRow, fitted);
        hidden.write(unit);
      });
  return run;
}

}  // namespace mulberan::one_command
