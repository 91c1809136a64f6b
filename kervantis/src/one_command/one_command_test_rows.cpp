// one_command_test_rows: the figures of each test made, named, in the order of the
// dialogue's lines, for the JSON and CSV outputs: one list a test, which
// both writers read, so that a figure is added in one place.
#include <array>
#include <string>

#include "kervantis/formats.h"
#include "kervantis/one_command.h"

namespace kervantis {
namespace {

using Kind = NamedFigure::Kind;

// Turns a finished run into one list of named figures for each test, each value already written as
// text with a kind beside it. The builder keeps only a reference to the row it appends to, so the
// order of the calls is the order of the figures, and a row must be complete before it is copied
// into the result. The sign test comes first, then the exact tests, then the t-test, and a shared
// helper appends the estimate, interval, level and alternative.
class Figures {
 public:
  explicit Figures(OneCommandTestRow& row) : row_(row) {}
  Figures& number(std::string_view name, std::string text) {
    row_.figures.push_back({name, Kind::number, std::move(text), {}});
    return *this;
  }
  Figures& text(std::string_view name, std::string text) {
    row_.figures.push_back({name, Kind::text, std::move(text), {}});
    return *this;
  }
  Figures& truth(std::string_view name, bool value) {
    row_.figures.push_back({name, Kind::truth, value ? "true" : "false", {}});
    return *this;
  }
  Figures& interval(std::string_view name, std::string lower, std::string upper) {
    row_.figures.push_back({name, Kind::interval, std::move(lower), std::move(upper)});
    return *this;
  }

 private:
  OneCommandTestRow& row_;
};

// The estimate, the interval, the level and the alternative of a test.
void add_estimate(const OneCommandRun& s, const TestEstimate& e, Figures& figures) {
  figures.number("estimate", e.made ? number_text(e.estimate) : "null");
  // An open end is passed as an empty string, so a one-sided interval from 2.5 upward has a lower
  // text and an empty upper one. With no interval at all the same name holds a number figure,
  // null.
  if (e.interval_made) {
    figures.interval("interval", e.lower_bounded ? number_text(e.lower) : "",
                     e.upper_bounded ? number_text(e.upper) : "");
  } else {
    figures.number("interval", "null");
  }
  figures.number("level", number_text(s.request.common.level_value));
  figures.text("alternative",
               std::string(onecommand::alternative_name(s.request.common.alternative)));
}

OneCommandTestRow exact_row(const OneCommandRun& s, const OneCommandExactTest& test) {
  const ExactTest<double>& r = test.result;
  OneCommandTestRow row;
  row.test = test.kind;
  Figures figures(row);
  figures.truth("fits", r.fits);
  // A test that does not fit ends here with no statistic or p-value. Its memory is left out when
  // the whole numbers themselves went beyond their limit.
  if (!r.fits) {
    if (!test.beyond_whole) figures.number("memory", std::to_string(test.memory));
    figures.number("largest_power",
                   test.has_largest_power ? std::to_string(test.largest_power) : "null");
    return row;
  }
  if (r.stopped) {  // within the memory, stopped at --max-time: no figures
    // These names repeat those of the full row below, so a figure added there needs its null here
    // too. Level, alternative and memory are not given for a stopped test.
    for (std::string_view name : {"statistic", "lower_count", "upper_count", "outcomes",
                                  "lower_tail", "upper_tail", "p_value", "estimate", "interval"}) {
      figures.number(name, "null");
    }
    return row;
  }
  // The Pitman sum is written as a decimal by way of the power the cases were scaled with; the
  // other tests give their rank statistic.
  if (test.kind == TestKind::pitman) {
    figures.number("statistic",
                   test.pitman_sum_known ? decimal_text(test.pitman_sum, s.power) : "null");
  } else {
    figures.number("statistic", number_text(test.rank_statistic));
  }
  // Counts out of range become null, while the tails and the p-value are still given.
  figures.number("lower_count", r.counts_in_range ? number_text(r.lower_count) : "null")
      .number("upper_count", r.counts_in_range ? number_text(r.upper_count) : "null")
      .number("outcomes", r.counts_in_range ? number_text(r.outcomes) : "null")
      .number("lower_tail", number_text(r.lower_tail))
      .number("upper_tail", number_text(r.upper_tail))
      .number("p_value", number_text(reported_p_value(s, test)));
  add_estimate(s, test.estimate, figures);
  figures.number("memory", std::to_string(test.memory));
  return row;
}

}  // namespace

// The names cover those used in the rows, except that interval is replaced by lower and upper. The
// array is static, so the returned span stays valid after the call.
std::span<const std::string_view> one_command_csv_columns() {
  static constexpr std::array<std::string_view, 19> columns = {
      "fits",        "statistic",   "nonzero",       "t",          "df",
      "lower_count", "upper_count", "outcomes",      "lower_tail", "upper_tail",
      "p_value",     "memory",      "largest_power", "note",       "estimate",
      "lower",       "upper",       "level",         "alternative"};
  return columns;
}

std::vector<OneCommandTestRow> one_command_test_rows(const OneCommandRun& s) {
  std::vector<OneCommandTestRow> rows;
  if (!s.tests_made) return rows;
  // Only paired cases have a sign test. It has no table to fit into memory, so fits is always true
  // and no memory figure is given.
  if (s.paired) {
    OneCommandTestRow sign;
    sign.test = TestKind::sign;
    Figures figures(sign);
    figures.truth("fits", true)
        .number("statistic", std::to_string(s.positives))
        .number("nonzero", std::to_string(s.nonzero))
        .number("lower_tail", number_text(s.sign.lower_tail))
        .number("upper_tail", number_text(s.sign.upper_tail))
        .number("p_value", number_text(reported_p_value(s.sign.lower_tail, s.sign.upper_tail,
                                                        s.sign.p_value, s.sides)));
    add_estimate(s, s.sign_estimate, figures);
    rows.push_back(sign);
  }
  for (const OneCommandExactTest& test : s.exact) rows.push_back(exact_row(s, test));
  if (s.t_asked) {
    OneCommandTestRow t;
    t.test = TestKind::t;
    Figures figures(t);
    if (s.t.made) {
      figures.number("t", number_text(s.t.t))
          .number("df", std::to_string(s.t.df))
          .number("p_value", number_text(t_p_value(s.t.t, s.t.df, s.sides)));
    } else {
      // The three names stay in the row as null when no t-test could be made.
      figures.number("t", "null").number("df", "null").number("p_value", "null");
    }
    add_estimate(s, s.t_estimate, figures);
    if (!s.t.made) {
      figures.text("note", s.paired ? "All data values equal.  No t-test."
                                    : "Within group variance zero.  No t-test.");
    }
    rows.push_back(t);
  }
  return rows;
}

}  // namespace kervantis
