// write_one_command_text: the text output of a run in one command: one line naming the file,
// the columns, n and the power of 10, then the lines the dialogue writes for
// the same data, from the same format texts, through a console.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "dialogue/whole_number.h"
#include "kervantis/formats.h"
#include "kervantis/kervantis.h"
#include "kervantis/one_command.h"
#include "kervantis/one_command_formats.h"
#include "onecommand/hidden_figures.h"
#include "onecommand/shown_text.h"

namespace kervantis {
namespace {

// Writes a run as text through a console unit: the heading, one line for each test, then the
// figures those lines could not show and the estimates. The entry point runs this order inside
// run_dialogue and returns its status. The helpers only read the run; s.paired chooses between the
// tests for paired data and those for two samples, while exact[0] holds the rank test of either
// design and exact[1] Pitman's. P-values are worked out from the stored results at the moment of
// writing, by the same calls for the test lines and for the hidden figures.
void write_heading(const OneCommandRun& s, console::Unit& out) {
  const std::string n = std::to_string(s.cases);
  const std::string left_out = std::to_string(s.left_out);
  const std::string file_name = onecommand::on_one_line(s.display_name);
  const std::string first_name = onecommand::shown_name(s.column_names[0]);
  const std::string second_name = onecommand::shown_name(s.column_names[1]);
  const std::string n1 = std::to_string(s.n1);
  const std::string n2 = std::to_string(s.n2);
  // These views point into the strings above, which have to live until the line is written.
  const std::string_view file = file_name;
  const std::string_view first = first_name;
  const std::string_view second = second_name;
  // The count of cases left out is the last argument of each heading format and is passed only
  // when above zero, so one format serves both forms of the line.
  const bool some_left_out = s.left_out > 0;
  switch (s.request.design) {
    case Design::paired_columns:
      if (some_left_out) {
        console::write_formatted(out, formats::kOneCommandPairedColumns, file, first, second,
                                 std::string_view(n), s.power, std::string_view(left_out));
      } else {
        console::write_formatted(out, formats::kOneCommandPairedColumns, file, first, second,
                                 std::string_view(n), s.power);
      }
      break;
    case Design::paired_differences:
      if (some_left_out) {
        console::write_formatted(out, formats::kOneCommandPairedDifferences, file, first,
                                 std::string_view(n), s.power, std::string_view(left_out));
      } else {
        console::write_formatted(out, formats::kOneCommandPairedDifferences, file, first,
                                 std::string_view(n), s.power);
      }
      break;
    case Design::two_samples:
      if (some_left_out) {
        console::write_formatted(out, formats::kOneCommandTwoSamples, file, first, second,
                                 std::string_view(n), std::string_view(n1), std::string_view(n2),
                                 s.power, std::string_view(left_out));
      } else {
        console::write_formatted(out, formats::kOneCommandTwoSamples, file, first, second,
                                 std::string_view(n), std::string_view(n1), std::string_view(n2),
                                 s.power);
      }
      break;
  }
}

// An exact test's P-value line, or the memory report in its place.
void write_exact_line(const OneCommandRun& s, const OneCommandExactTest& test,
                      console::CheckedFormat<float> line, console::Unit& out) {
  // A table that fits is not enough: a test that was stopped has no P-value line and goes on to
  // the reasons below.
  if (test.result.fits && !test.result.stopped) {
    const double p = reported_p_value(s, test);
    // NaN marks a P-value that cannot be reported for the sides asked; it gets a line of its own,
    // as a number field could not say so.
    if (std::isnan(p)) {
      console::write_formatted(out, formats::kBatchDistanceRefused);
    } else {
      console::write_formatted(out, line, static_cast<float>(p));
    }
    return;
  }
  // Tested before the memory reasons, so a stopped test is reported as stopped whatever its other
  // marks say.
  if (test.result.stopped) {
    const std::string seconds = number_text(s.request.common.max_time);
    console::write_formatted(out, formats::kOneCommandStopped, std::string_view(seconds));
    return;
  }
  // Has to come before the memory lines, which would otherwise name a needed size for this test
  // too.
  if (test.beyond_whole) {
    console::write_formatted(out, formats::kOneCommandBeyondWhole);
    return;
  }
  const std::string needed = memory_text(test.memory);
  if (test.not_given) {
    console::write_formatted(out, formats::kOneCommandMemoryNotGiven, std::string_view(needed));
    return;
  }
  // The room is what is left of the limit after the cases, not the limit itself: with a limit of
  // 100, 30 used and a program allowance of 20, the cases take 10 of it and 90 is shown.
  const std::string allowed = memory_text(table_room(s.budget));
  console::write_formatted(out, formats::kOneCommandMemoryReport, std::string_view(needed),
                           std::string_view(allowed));
}

// One test's estimate and interval as a line: "NAME: estimate E, 95%
// interval L to U", -inf and +inf for unbounded ends.
std::string estimate_line(const OneCommandRun& s, std::string_view name, const TestEstimate& e) {
  std::string line(name);
  line += ": ";
  if (!e.made) return line + "no estimate";
  line += "estimate " + e.estimate_text + ", ";
  // The estimate stays on the line when no interval follows it, as in "Sign test: estimate 1.5, no
  // interval".
  if (!e.interval_made) return line + (e.none_accepted ? "no shift accepted" : "no interval");
  const LevelFraction level = level_fraction(s.request.common.level, s.request.common.level_value);
  // For a denominator that is a power of ten, its digits less one are the decimal places of the
  // level, and two fewer are those of the percentage: 975/1000 has 3 places, so 1 remains and 97.5
  // is written; 95/100 has 2, so 0 remain and 95 is written. This keeps the level free of binary
  // rounding.
  const std::string percent =
      level.exact ? decimal_text(
                        level.numerator,
                        static_cast<std::int32_t>(std::to_string(level.denominator).size() - 1) - 2)
                  : number_text(100.0 * level.value);
  line += percent + "% " + (s.sides == Sides::two ? "" : "one-sided ") + "interval ";
  line += (e.lower_bounded ? e.lower_text : std::string("-inf")) + " to ";
  line += e.upper_bounded ? e.upper_text : std::string("+inf");
  return line;
}

// The figures the dialogue's fields show as zeros or as asterisks, each to
// 4 significant digits, after those lines (the fields of the lines'
// formats: F7.4 P-values, the t line's G11.4 and I3).
void write_hidden_figures(const OneCommandRun& s, console::Unit& out) {
  // These have to agree with the fields in the formats of the test lines; otherwise a hidden
  // figure would be missed or a visible one repeated.
  constexpr onecommand::EditField p_field = onecommand::edit_field("F7.4");
  constexpr onecommand::EditField t_field = onecommand::edit_field("G11.4");
  constexpr onecommand::EditField df_field = onecommand::edit_field("I3");
  std::vector<std::string> lines;
  auto p_value = [&lines, p_field](std::string_view name, double p) {
    // A P-value of 0.00003 prints as 0.0000 in F7.4 and so gets a line here; one the field shows,
    // or NaN, gets none.
    if (std::isnan(p) ||
        onecommand::single_field_shows(p, p_field) == onecommand::FieldShows::figure) {
      return;
    }
    lines.push_back(std::string(name) + ": " + onecommand::hidden_figure_line("P-value", p));
  };
  auto exact = [&](std::string_view name, const OneCommandExactTest& test) {
    if (test.result.fits) p_value(name, reported_p_value(s, test));
  };
  if (s.paired) {
    p_value("Sign test",
            reported_p_value(s.sign.lower_tail, s.sign.upper_tail, s.sign.p_value, s.sides));
    exact("Wilcoxon signed-rank test", s.exact[0]);
  } else {
    exact("Wilcoxon-Mann-Whitney test", s.exact[0]);
  }
  exact("Pitman randomization test", s.exact[1]);
  if (s.t_asked && s.t.made) {
    const std::string name = "Student's t-statistic: ";
    // The statistic, its degrees of freedom and its P-value are judged separately, so one t line
    // can lead to as many as three lines here.
    if (onecommand::single_field_shows(s.t.t, t_field) != onecommand::FieldShows::figure) {
      lines.push_back(name + onecommand::hidden_figure_line("t", s.t.t));
    }
    // Three columns hold at most 999; 1000 would print as asterisks.
    if (onecommand::field_hides(static_cast<double>(s.t.df), df_field)) {
      lines.push_back(name + "d.f. " + std::to_string(s.t.df));
    }
    p_value("Student's t-statistic", t_p_value(s.t.t, s.t.df, s.sides));
  }
  for (std::size_t k = 0; k < lines.size(); ++k) {
    // The first line opens the block with the start format and the others follow with the plain
    // one; with no hidden figures nothing is written.
    if (k == 0) {
      console::write_formatted(out, formats::kOneCommandEstimatesStart, std::string_view(lines[k]));
    } else {
      console::write_formatted(out, formats::kOneCommandEstimateLine, std::string_view(lines[k]));
    }
  }
}

void write_estimates(const OneCommandRun& s, console::Unit& out) {
  // The hidden figures form a block of their own, so the first estimate below uses the start
  // format again.
  write_hidden_figures(s, out);
  bool first = true;
  auto line = [&](std::string_view name, const TestEstimate& e) {
    const std::string text = estimate_line(s, name, e);
    if (first) {
      console::write_formatted(out, formats::kOneCommandEstimatesStart, std::string_view(text));
    } else {
      console::write_formatted(out, formats::kOneCommandEstimateLine, std::string_view(text));
    }
    first = false;
  };
  if (s.paired) {
    line("Sign test", s.sign_estimate);
    line("Wilcoxon signed-rank", s.exact[0].estimate);
  } else {
    line("Wilcoxon-Mann-Whitney", s.exact[0].estimate);
  }
  line("Pitman randomization", s.exact[1].estimate);
  // Written even when no t could be made, as estimate_line has words for a missing estimate.
  if (s.t_asked) line(s.paired ? "Student's t" : "Pooled t", s.t_estimate);
}

}  // namespace

int write_one_command_text(const OneCommandRun& s, std::ostream& out) {
  std::istringstream no_answers;
  // The console reads from an empty stream, so nothing here can wait for an answer.
  console::Console console(no_answers, out, out, {}, false);
  return console::run_dialogue(console, [&s](console::Console& c) {
    console::Unit& unit = c.user();
    write_heading(s, unit);
    // Without tests the result fields hold nothing to report, so the heading stands alone.
    if (!s.tests_made) return;
    if (s.paired) {
      console::write_formatted(unit, formats::kSignTest,
                               static_cast<float>(reported_p_value(
                                   s.sign.lower_tail, s.sign.upper_tail, s.sign.p_value, s.sides)));
      write_exact_line(s, s.exact[0], formats::kWilcoxonSignedRank, unit);
    } else {
      write_exact_line(s, s.exact[0], formats::kWilcoxonMannWhitney, unit);
    }
    write_exact_line(s, s.exact[1], formats::kPitman, unit);
    // The estimates end the output on both paths; this return only passes over the t line.
    if (!s.t_asked) {
      write_estimates(s, unit);
      return;
    }
    if (s.t.made) {
      console::write_formatted(unit, formats::kTStatistic, static_cast<float>(s.t.t),
                               reported_count(s.t.df),
                               static_cast<float>(t_p_value(s.t.t, s.t.df, s.sides)));
    } else if (s.paired) {
      // No t was made, so the line gives the reason that fits the design in place of a statistic.
      console::write_formatted(unit, formats::kAllValuesEqual);
    } else {
      console::write_formatted(unit, formats::kWithinGroupVarianceZero);
    }
    write_estimates(s, unit);
  });
}

}  // namespace kervantis
