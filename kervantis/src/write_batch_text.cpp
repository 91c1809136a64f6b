// write_batch_text: the batch run's text output: one line naming the file,
// the columns, n and the power of 10, then the lines the dialogue writes for
// the same data, from the same format texts, through a console.
#include <algorithm>
#include <sstream>
#include <string>

#include "kervantis/batch.h"
#include "kervantis/batch_formats.h"
#include "kervantis/formats.h"
#include "kervantis/kervantis.h"
#include "whole_number.h"

namespace kervantis {
namespace {

// Writes the one heading line, in the form the design calls for. The names pass through
// on_one_line first, so that a line break inside one cannot split the heading.
void write_heading(const BatchState& s, console::Unit& out) {
  const std::string n = std::to_string(s.cases);
  const std::string left_out = std::to_string(s.left_out);
  const std::string file_name = on_one_line(s.display_name);
  const std::string first_name = on_one_line(s.column_names[0]);
  const std::string second_name = on_one_line(s.column_names[1]);
  const std::string n1 = std::to_string(s.n1);
  const std::string n2 = std::to_string(s.n2);
  // These views borrow the named strings above, which therefore have to live until the line is
  // written.
  const std::string_view file = file_name;
  const std::string_view first = first_name;
  const std::string_view second = second_name;
  const bool some_left_out = s.left_out > 0;
  switch (s.request.design) {
    case Design::paired_columns:
      // The left-out count is an optional last argument: the same format is used either way, and
      // the count is passed only when it is above 0.
      if (some_left_out) {
        console::write_formatted(out, formats::kBatchPairedColumns, file, first, second,
                                 std::string_view(n), s.power, std::string_view(left_out));
      } else {
        console::write_formatted(out, formats::kBatchPairedColumns, file, first, second,
                                 std::string_view(n), s.power);
      }
      break;
    // Differences come from a single column, so no second name is passed.
    case Design::paired_differences:
      if (some_left_out) {
        console::write_formatted(out, formats::kBatchPairedDifferences, file, first,
                                 std::string_view(n), s.power, std::string_view(left_out));
      } else {
        console::write_formatted(out, formats::kBatchPairedDifferences, file, first,
                                 std::string_view(n), s.power);
      }
      break;
    case Design::two_samples:
      if (some_left_out) {
        console::write_formatted(out, formats::kBatchTwoSamples, file, first, second,
                                 std::string_view(n), std::string_view(n1), std::string_view(n2),
                                 s.power, std::string_view(left_out));
      } else {
        console::write_formatted(out, formats::kBatchTwoSamples, file, first, second,
                                 std::string_view(n), std::string_view(n1), std::string_view(n2),
                                 s.power);
      }
      break;
  }
}

// An exact test's P-value line, or the memory report in its place.
void write_exact_line(const BatchState& s, const BatchExactTest& test,
                      console::CheckedFormat<float> line, console::Unit& out) {
  // The order of the checks decides which line appears: a test that was stopped is reported as
  // stopped even if it fits, and the memory reports are reached only by a test that neither
  // finished nor was stopped.
  if (test.result.fits && !test.result.stopped) {
    console::write_formatted(out, line, static_cast<float>(test.result.p_value));
    return;
  }
  if (test.result.stopped) {
    const std::string seconds = number_text(s.request.common.max_time);
    console::write_formatted(out, formats::kBatchStopped, std::string_view(seconds));
    return;
  }
  // Checked ahead of the memory figures, because this line carries none.
  if (test.beyond_whole) {
    console::write_formatted(out, formats::kBatchBeyondWhole);
    return;
  }
  const std::string needed = memory_text(test.memory);
  if (test.not_given) {
    console::write_formatted(out, formats::kBatchMemoryNotGiven, std::string_view(needed));
    return;
  }
  // The remaining case sets the memory needed against the limit the request allows.
  const std::string allowed = memory_text(s.request.common.max_memory);
  console::write_formatted(out, formats::kBatchMemoryReport, std::string_view(needed),
                           std::string_view(allowed));
}

}  // namespace

// Replays the results already held in s and computes no test itself. The return value is whatever
// run_dialogue gives for the lines written.
int write_batch_text(const BatchState& s, std::ostream& out) {
  // The console requires an input stream, but nothing here asks a question, so an empty one
  // serves. It is declared before the console so that it outlives it.
  std::istringstream no_answers;
  console::Console console(no_answers, out, out, {}, false);
  return console::run_dialogue(console, [&s](console::Console& c) {
    console::Unit& unit = c.user();
    write_heading(s, unit);
    // Without tests the heading is the whole output.
    if (!s.tests_made) return;
    if (s.paired) {
      // The sign test's P-value is written directly, with none of the stopped or memory cases that
      // the exact tests go through.
      console::write_formatted(unit, formats::kSignTest, static_cast<float>(s.sign.p_value));
      write_exact_line(s, s.exact[0], formats::kWilcoxonSignedRank, unit);
    } else {
      // exact[0] holds the rank test of whichever design was run, so its format has to be chosen
      // by s.paired; exact[1] is Pitman's test for both.
      write_exact_line(s, s.exact[0], formats::kWilcoxonMannWhitney, unit);
    }
    write_exact_line(s, s.exact[1], formats::kPitman, unit);
    if (!s.t_asked) return;
    if (s.t.made) {
      console::write_formatted(unit, formats::kTStatistic, static_cast<float>(s.t.t),
                               reported_count(s.t.df), static_cast<float>(s.t.p_value));
    } else if (s.paired) {
      // A t-test that was asked for but not made gets the same line that one_sample_t_test or
      // two_sample_t_test writes when its sum of squares is 0.
      console::write_formatted(unit, formats::kAllValuesEqual);
    } else {
      console::write_formatted(unit, formats::kWithinGroupVarianceZero);
    }
  });
}

}  // namespace kervantis
