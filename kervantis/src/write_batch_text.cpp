// write_batch_text: the batch run's text output: one line naming the file,
// the columns, n and the power of 10, then the lines the dialogue writes for
// the same data, from the same format texts, through a console.
#include <sstream>
#include <string>

#include "kervantis/batch.h"
#include "kervantis/batch_formats.h"
#include "kervantis/formats.h"
#include "whole_number.h"

namespace kervantis {
namespace {

// A name as one line shows it: a line end or other control character in a
// quoted header field becomes "?".
std::string on_one_line(std::string_view name) {
  std::string shown(name);
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return shown;
}

void write_heading(const BatchState& s, console::Unit& out) {
  const RunState& run = s.run;
  const std::int32_t n = reported_count(s.cases);
  const std::int32_t left_out = reported_count(s.left_out);
  const std::string file_name = on_one_line(s.display_name);
  const std::string first_name = on_one_line(s.column_names[0]);
  const std::string second_name = on_one_line(s.column_names[1]);
  const std::string_view file = file_name;
  const std::string_view first = first_name;
  const std::string_view second = second_name;
  switch (s.request.design) {
    case Design::paired_columns:
      if (left_out > 0) {
        console::write_formatted(out, formats::kBatchPairedColumns, file, first, second, n, s.power,
                                 left_out);
      } else {
        console::write_formatted(out, formats::kBatchPairedColumns, file, first, second, n,
                                 s.power);
      }
      break;
    case Design::paired_differences:
      if (left_out > 0) {
        console::write_formatted(out, formats::kBatchPairedDifferences, file, first, n, s.power,
                                 left_out);
      } else {
        console::write_formatted(out, formats::kBatchPairedDifferences, file, first, n, s.power);
      }
      break;
    case Design::two_samples:
      if (left_out > 0) {
        console::write_formatted(out, formats::kBatchTwoSamples, file, first, second, n, run.n1,
                                 run.n2, s.power, left_out);
      } else {
        console::write_formatted(out, formats::kBatchTwoSamples, file, first, second, n, run.n1,
                                 run.n2, s.power);
      }
      break;
  }
}

}  // namespace

int write_batch_text(const BatchState& s, std::ostream& out) {
  std::istringstream no_answers;
  console::Console console(no_answers, out, out, {}, false);
  return console::run_dialogue(console, [&s](console::Console& c) {
    console::Unit& unit = c.user();
    write_heading(s, unit);
    if (s.cases > max_observations) {
      report_limit(reported_count(s.cases), max_observations, LimitReport::observations, unit);
      return;
    }
    if (!s.tests_made) return;
    if (s.run.problem_kind == paired_data) {
      console::write_formatted(unit, formats::kSignTest, s.paired.sign_test);
      write_exact_test_line(s.paired.wilcoxon, formats::kWilcoxonSignedRank, unit);
      write_exact_test_line(s.paired.pitman, formats::kPitman, unit);
    } else {
      write_exact_test_line(s.two_sample.wilcoxon_mann_whitney, formats::kWilcoxonMannWhitney,
                            unit);
      write_exact_test_line(s.two_sample.pitman, formats::kPitman, unit);
    }
    if (!s.t_asked) return;
    if (s.t_made) {
      console::write_formatted(unit, formats::kTStatistic, s.t, s.df, s.t_p_value);
    } else if (s.run.problem_kind == paired_data) {
      console::write_formatted(unit, formats::kAllValuesEqual);
    } else {
      console::write_formatted(unit, formats::kWithinGroupVarianceZero);
    }
  });
}

}  // namespace kervantis
