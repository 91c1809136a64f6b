// run_table: Pearson's chi-square test of independence in one command, on a
// CSV of counts or on two columns of raw data cross-tabulated, with the
// expected counts and, for 2 x 2, Yates's corrected statistic; with --exact,
// the exact test of independence beside them.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "exact_figures.h"
#include "hidden_figures.h"
#include "mulberan/exact_table_test.h"
#include "mulberan/one_command_formats.h"
#include "mulberan/table_formats.h"
#include "mulberan/table_statistics.h"
#include "named_figures.h"
#include "one_command.h"
#include "onecommand/csv_writer.h"
#include "onecommand/deadline.h"
#include "onecommand/json_writer.h"
#include "probability/double_precision.h"

namespace mulberan::one_command {

namespace {

namespace pd = probability::double_precision;

// A row's or column's label, or its number when the file gives none.
std::string label_text(const std::vector<std::string>& labels, std::int32_t k) {
  // k counts from 1. An empty list fails the test for every such k, so without labels row 3
  // becomes "3".
  if (static_cast<std::size_t>(k) <= labels.size()) return labels[static_cast<std::size_t>(k - 1)];
  return std::to_string(k);
}

// All that the three output forms need. run_table fills it step by step, then text_of, json_of and
// csv_of read it without changing it. The flags made and yates_made tell whether the figures after
// them are results or just their initial zeros.
struct TableFigures {
  std::string display_name;
  std::vector<std::string> names;  // the columns cross-tabulated, if any
  std::vector<std::string> row_labels;
  std::vector<std::string> column_labels;
  std::int64_t left_out = 0;
  CountTable table;
  BasicContingencyTotals<double> totals;
  // Covers pearson, df and p together. df alone can be set while this is false, when the table has
  // too many degrees of freedom.
  bool made = false;
  double pearson = 0.0;
  double df = 0.0;
  double p = 0.0;
  bool yates_made = false;
  double yates = 0.0;
  double yates_p = 0.0;
  bool raw = false;    // cross-tabulated from raw data
  bool exact = false;  // --exact asked for
  // The exact figures, NaN where not made: the P-value and its log to
  // base 10 (given however small P is).
  NamedFigures exact_figures;
  TwoByTwoExact odds;  // under --exact, a 2 x 2 table's odds-ratio figures
};

// The observed counts with their labels and margins, for raw data: a column
// of row labels, then one column a level, each as wide as its widest entry.
void write_observed(std::string& out, const TableFigures& t) {
  // Unlike label_text this has no fallback to a number: cross-tabulated data has a label for each
  // level.
  const auto label = [](const std::vector<std::string>& labels, std::int32_t k) {
    return labels[static_cast<std::size_t>(k - 1)];
  };
  // One flat list, which the layout below cuts into lines of columns + 2 cells: label, counts,
  // total. Each line must therefore push exactly that many, the empty corner included.
  std::vector<std::string> cells;  // row by row, margins included
  const std::int32_t rows = t.table.rows;
  const std::int32_t columns = t.table.columns;
  // One element more than there are columns, so that j can index from 1 as in the table; element 0
  // is unused.
  std::vector<std::int64_t> column_total(static_cast<std::size_t>(columns) + 1, 0);
  cells.emplace_back("");
  for (std::int32_t j = 1; j <= columns; ++j) cells.push_back(label(t.column_labels, j));
  cells.emplace_back("Total");
  for (std::int32_t i = 1; i <= rows; ++i) {
    cells.push_back(label(t.row_labels, i));
    std::int64_t row_total = 0;
    for (std::int32_t j = 1; j <= columns; ++j) {
      cells.push_back(std::to_string(t.table.count(i, j)));
      row_total += t.table.count(i, j);
      column_total[static_cast<std::size_t>(j)] += t.table.count(i, j);
    }
    cells.push_back(std::to_string(row_total));
  }
  cells.emplace_back("Total");
  std::int64_t grand = 0;
  for (std::int32_t j = 1; j <= columns; ++j) {
    cells.push_back(std::to_string(column_total[static_cast<std::size_t>(j)]));
    grand += column_total[static_cast<std::size_t>(j)];
  }
  cells.push_back(std::to_string(grand));
  const std::size_t width = static_cast<std::size_t>(columns) + 2;
  std::vector<std::size_t> widths(width, 0);
  for (std::size_t k = 0; k < cells.size(); ++k) {
    // k % width is the cell's column. A 2 x 3 table has width 5 and 4 lines, 20 cells in all, and
    // cell 7 is in column 2 of the second line.
    widths[k % width] = std::max(widths[k % width], cells[k].size());
  }
  out += "\n  Observed counts (rows: " + t.names[0] + ", columns: " + t.names[1] + "; " +
         std::to_string(t.left_out) + (t.left_out == 1 ? " case" : " cases") +
         " left out for a missing value):\n";
  for (std::size_t k = 0; k < cells.size(); ++k) {
    const std::size_t column = k % width;
    if (column == 0) {
      // Labels are padded on the right and every other column on the left, so the digits of the
      // counts line up at their ends.
      out += "  " + cells[k] + std::string(widths[0] - cells[k].size(), ' ');
    } else {
      out += "  " + std::string(widths[column] - cells[k].size(), ' ') + cells[k];
    }
    if (column + 1 == width) out += '\n';
  }
}

// The exact test's lines, after the dialogue's, plainly apart.
void write_exact(std::string& out, const TableFigures& t) {
  // Read by position: run_table puts P first and its log10 second before any output is made.
  const double p = t.exact_figures[0].second;
  const double log10_p = t.exact_figures[1].second;
  // NaN stands both for a test not asked for and for one that stopped early; neither prints a line
  // here.
  if (std::isnan(p)) return;
  char line[160];
  std::snprintf(line, sizeof line,
                "\n  Exact test of independence (tables no more probable than the observed):\n"
                "  P-value = %.10g  (log10 P = %.6f)\n",
                p, log10_p);
  out += line;
}

// Writes the chi-square part through the dialogue's formats, then appends the observed counts and
// the exact test as plain text. The early return leaves just the callback, so those two parts
// still follow when chi-square was not made.
std::string text_of(const TableFigures& t) {
  std::string out = dialogue_lines([&t](console::Unit& unit) {
    if (!t.made) return;
    const auto single = [](double v) { return static_cast<float>(v); };
    // Up to 999 d.f. the dialogue's own format serves; above that the wide one does. The hidden
    // figures below repeat this test so that they refer to the format actually written, and the
    // two conditions must change together.
    if (t.df <= 999) {
      console::write_formatted(unit, table_formats::kPearsonResult, single(t.pearson),
                               static_cast<std::int32_t>(t.df), single(t.p));
    } else {
      console::write_formatted(unit, one_command_formats::kPearsonResultWide, single(t.pearson),
                               static_cast<std::int32_t>(t.df), single(t.p));
    }
    HiddenFigures hidden;
    hidden.add(t.df <= 999 ? console::FormatText(table_formats::kPearsonResult)
                           : console::FormatText(one_command_formats::kPearsonResultWide),
               {{"Pearson chi-square", t.pearson}, {"d.f.", t.df}, {"P-value", t.p}});
    if (t.yates_made) {
      console::write_formatted(unit, table_formats::kYatesResult, single(t.yates),
                               single(t.yates_p));
      hidden.add(table_formats::kYatesResult,
                 {{"Yates's corrected chi-square", t.yates}, {"P-value (Yates)", t.yates_p}});
    }
    console::write_formatted(unit, one_command_formats::kExpectedCounts);
    // One buffer serves all the rows: each pass of the inner loop overwrites every element before
    // the row is written.
    std::vector<console::Value> row(static_cast<std::size_t>(t.table.columns));
    for (std::int32_t i = 1; i <= t.table.rows; ++i) {
      for (std::int32_t j = 1; j <= t.table.columns; ++j) {
        row[static_cast<std::size_t>(j - 1)] = single(expected_count(t.totals, i, j));
      }
      console::write_formatted(unit, one_command_formats::kExpectedRow, row);
    }
    // The figures were collected beside their formats but are written here, after the expected
    // counts, so they don't break up the table.
    hidden.write(unit);  // the expected counts' G12.5 fields show every finite count
  });
  // A file of counts has no column names for the heading, hence the raw test. No rows means the
  // table was never built, as when it would pass the memory limit.
  if (t.raw && t.table.rows > 0) write_observed(out, t);
  write_exact(out, t);
  return out;
}

// With no labels this still writes the key, with an empty array.
void labels_json(onecommand::JsonWriter& json, const char* key,
                 const std::vector<std::string>& labels) {
  json.key(key).begin_inline_array();
  for (const std::string& label : labels) json.string(label);
  json.end_array();
}

// Members appear in the order of the calls. A chi-square figure that was not made is written as
// null rather than dropped, so its key can be relied on; "columns", "alternative" and the
// odds-ratio figures depend on the input and options.
std::string json_of(const TableFigures& t, const std::vector<std::string>& problems) {
  std::string out;
  onecommand::JsonWriter json(out);
  json.begin_object().member("analysis", "table").member("file", t.display_name);
  if (!t.names.empty()) labels_json(json, "columns", t.names);
  json.member("table_rows", t.table.rows).member("table_columns", t.table.columns);
  json.member("left_out", t.left_out);
  labels_json(json, "row_labels", t.row_labels);
  labels_json(json, "column_labels", t.column_labels);
  json.member("yates_correction", "continuity");
  const auto figure = [&json](const char* key, bool made, double v) {
    json.key(key);
    if (made) {
      json.number(v);
    } else {
      json.null();
    }
  };
  if (t.odds.given) json.member("alternative", onecommand::alternative_name(t.odds.alternative));
  figure("pearson_chisq", t.made, t.pearson);
  figure("df", t.made, t.df);
  // Under a one-sided alternative this key holds the one-sided exact P, even where chi-square was
  // not made. It is then not the P of pearson_chisq; the CSV's pearson record keeps that one.
  figure("p_value", t.made || t.odds.one_sided, t.odds.one_sided ? t.odds.one_sided_p : t.p);
  figure("yates_chisq", t.yates_made, t.yates);
  figure("yates_p_value", t.yates_made, t.yates_p);
  json.key("observed").begin_array();
  for (std::int32_t i = 1; i <= t.table.rows; ++i) {
    json.begin_inline_array();
    for (std::int32_t j = 1; j <= t.table.columns; ++j) json.integer(t.table.count(i, j));
    json.end_array();
  }
  json.end_array();
  json.key("expected");
  // The expected counts go with chi-square: null where it was not made, while the observed counts
  // above are written regardless.
  if (t.made) {
    json.begin_array();
    for (std::int32_t i = 1; i <= t.table.rows; ++i) {
      json.begin_inline_array();
      for (std::int32_t j = 1; j <= t.table.columns; ++j)
        json.number(expected_count(t.totals, i, j));
      json.end_array();
    }
    json.end_array();
  } else {
    json.null();
  }
  json.member("exact", t.exact);
  for (const auto& [name, value] : t.exact_figures) figure(name.c_str(), !std::isnan(value), value);
  // Tests for finite where the line above tests for NaN, because an odds ratio or an end of its
  // interval can be infinite, and JSON has no number for that.
  for (const auto& [name, v] : t.odds.figures) figure(name.c_str(), std::isfinite(v), v);
  problems_json(json, problems);
  json.end_object().finish();
  return out;
}

// One record per statistic (test, statistic, d.f., P, log10 P), then one per
// observed count (its row's and column's labels, the count).
std::string csv_of(const TableFigures& t) {
  std::string out;
  onecommand::CsvWriter csv(out);
  // Sets the eight fields that every record below must fill, with empty() holding the place of
  // those that don't apply.
  csv.text("test").text("statistic").text("df").text("p_value").text("log10_p_value");
  csv.text("row").text("column").text("count").end_row();
  const auto figures = [&csv](const char* test, double statistic, double df, double p) {
    // Four fields, an empty log10 and three empty label and count fields make the eight.
    csv.text(test).number(statistic).number(df).number(p).empty();
    csv.empty().empty().empty().end_row();
  };
  if (t.made) {
    figures("pearson", t.pearson, t.df, t.p);
    if (t.yates_made) figures("yates", t.yates, 1.0, t.yates_p);
  }
  if (!std::isnan(t.exact_figures[0].second)) {
    csv.text("exact").empty().empty().number(t.exact_figures[0].second);
    csv.number(t.exact_figures[1].second).empty().empty().empty().end_row();
  }
  for (std::int32_t i = 1; i <= t.table.rows; ++i) {
    for (std::int32_t j = 1; j <= t.table.columns; ++j) {
      csv.text("observed").empty().empty().empty().empty();
      csv.text(label_text(t.row_labels, i)).text(label_text(t.column_labels, j));
      csv.integer(t.table.count(i, j)).end_row();
    }
  }
  // A 2 x 2 table's exact figures: a P in p_value with its log10, an odds
  // ratio or an end of its interval in statistic.
  for (const auto& [name, v] : t.odds.figures) {
    // A log10 figure gets no record of its own; it is joined to its P below.
    if (name.starts_with("log10")) continue;
    csv.text(name);
    if (name.starts_with("p_")) {
      double log10_p = std::nan("");
      for (const auto& [other, w] : t.odds.figures) {
        // The partner is found by name: a figure p_x takes the value of log10_p_x. Without a
        // partner the field is given NaN.
        if (other == "log10_" + name) log10_p = w;
      }
      csv.empty().empty().number(v).number(log10_p);
    } else {
      csv.number(v).empty().empty().empty();
    }
    csv.empty().empty().empty().end_row();
  }
  return out;
}

// "row 'label'", or "row 3" when the file gives no labels.
std::string label_of(const std::vector<std::string>& labels, std::int32_t k, const char* kind) {
  // Here the fallback depends on the list being empty, not on its length, so a list with entries
  // must reach k, which counts from 1.
  if (!labels.empty())
    return std::string(kind) + " '" + labels[static_cast<std::size_t>(k - 1)] + "'";
  return std::string(kind) + " " + std::to_string(k);
}

// A size as --max-memory takes it: 512M, 2G, or bytes.
std::string size_text(std::uint64_t bytes) {
  const char* const suffixes[] = {"G", "M", "K"};
  const int shifts[] = {30, 20, 10};
  for (int k = 0; k < 3; ++k) {
    const std::uint64_t unit = std::uint64_t{1} << shifts[k];
    // The largest unit that divides exactly wins, so nothing is rounded: 1610612736 is no whole
    // number of G and becomes "1536M", while 1000 fits no unit and stays in bytes. 0 divides by
    // all and gives "0G".
    if (bytes % unit == 0) return std::to_string(bytes / unit) + suffixes[k];
  }
  return std::to_string(bytes);
}

}  // namespace

// Runs in a fixed order: check the options, build the table from either kind of input, make
// chi-square, make the exact test if asked, and write the chosen format. Misuse and file faults
// return at once without a result. Later obstacles are added to the problems, and the result is
// still written with whatever figures were made.
Run run_table(const Command& command) {
  // The bound of --max-time on the run's exact computations, from its start.
  const onecommand::Deadline deadline(command.common.max_time);
  TableFigures t;
  Run run;
  const std::string* rows_word = command.value("--rows");
  const std::string* columns_word = command.value("--columns");
  std::string message;
  if (!only_these(
          command,
          {"--rows", "--columns", "--exact", "--level", "--alternative", "--max-time", "--threads"},
          message)) {
    return misuse(message);
  }
  // True when exactly one of the two is given; with neither, the file is read as a table of
  // counts.
  if ((rows_word == nullptr) != (columns_word == nullptr)) {
    return misuse("--rows and --columns go together");
  }
  t.exact = command.value("--exact") != nullptr;
  // Looks at the setting, not at whether the option was given, so an explicit two-sided
  // alternative passes without --exact, unlike in run_mcnemar.
  const bool one_sided = command.common.alternative != onecommand::Alternative::two_sided;
  if (one_sided && !t.exact) return misuse("--alternative goes with --exact");
  // Both entries must exist even without --exact, since the text and CSV writers read positions 0
  // and 1 unasked.
  t.exact_figures = {{"exact_p_value", std::nan("")}, {"exact_log10_p_value", std::nan("")}};
  std::int64_t total = 0;
  InputError error;
  if (rows_word == nullptr) {
    CountRows rows;
    if (!read_count_rows(command, 0, rows, run)) return run;
    t.display_name = rows.display_name;
    t.row_labels = rows.labels;
    if (!rows.header.empty()) {
      // The header's corner over the labels, when it has one, is not a column.
      const bool corner = rows.header.size() > static_cast<std::size_t>(rows.columns);
      // With 3 columns of counts, a header of 4 names loses its first and one of 3 is kept whole.
      t.column_labels.assign(rows.header.begin() + (corner ? 1 : 0), rows.header.end());
    }
    t.table = CountTable(static_cast<std::int32_t>(rows.row_lines.size()), rows.columns);
    std::size_t at = 0;
    for (std::int32_t i = 1; i <= t.table.rows; ++i) {
      for (std::int32_t j = 1; j <= t.table.columns; ++j) {
        // The counts come row by row in one list, so the row loop must stay outside the column
        // loop for at to match i and j.
        t.table.count(i, j) = rows.counts[at++];
        total += t.table.count(i, j);
        // Checked after each cell, not at the end, so the sum stops growing once past the limit
        // and the fault can name the line of the row where that happened.
        if (total > max_table_total) {
          return file_fault(t.display_name, {rows.row_lines[static_cast<std::size_t>(i - 1)], 1,
                                             "the counts add up to more than 2^62"});
        }
      }
    }
  } else {
    RawColumns raw;
    const std::string words[] = {*rows_word, *columns_word};
    if (!read_raw_columns(command, words, raw, run)) return run;
    t.display_name = raw.display_name;
    t.raw = true;
    t.names = raw.names;
    t.left_out = raw.left_out;
    std::vector<std::int32_t> row_of;
    std::vector<std::int32_t> column_of;
    // Rows and columns are numbered apart, each from 1 in its own order, because they are two
    // different variables; the same word in both may get different codes.
    t.row_labels = levels_of(raw.values[0], row_of);
    t.column_labels = levels_of(raw.values[1], column_of);
    const std::uint64_t cells =
        static_cast<std::uint64_t>(t.row_labels.size()) * t.column_labels.size();
    // Tested before anything is allocated. The product is taken in 64 bits because 100000 x 100000
    // levels make 10^10 cells, beyond 32 bits. Past the limit the table stays empty, but the
    // labels are kept and the result is still written.
    if (cells * sizeof(std::int64_t) > command.common.max_memory) {
      run.outcome.problems.push_back("a table of " + std::to_string(t.row_labels.size()) + " x " +
                                     std::to_string(t.column_labels.size()) +
                                     " needs more memory than --max-memory allows");
    } else {
      t.table = CountTable(static_cast<std::int32_t>(t.row_labels.size()),
                           static_cast<std::int32_t>(t.column_labels.size()));
      // Case k adds one to the cell of its row code and column code, both counted from 1 as the
      // table's indices are.
      for (std::size_t k = 0; k < row_of.size(); ++k) ++t.table.count(row_of[k], column_of[k]);
    }
  }

  // A reference, so each problem added below lands directly in the run that is returned.
  std::vector<std::string>& problems = run.outcome.problems;
  // Must be taken now, before the chi-square step can add problems of its own: the exact test
  // depends on the table having been built, not on chi-square having worked.
  const bool built = problems.empty();
  // This has to wait until the data are read, since the size of the table is not known sooner.
  if (built && one_sided && !(t.table.rows == 2 && t.table.columns == 2)) {
    return misuse("--alternative " +
                  std::string(onecommand::alternative_name(command.common.alternative)) +
                  " is for a 2 x 2 table, not one of " + std::to_string(t.table.rows) + " x " +
                  std::to_string(t.table.columns));
  }
  if (built) {
    t.totals = contingency_totals<double>(t.table, t.table.rows, t.table.columns);
    if (t.table.rows < 1 || t.table.columns < 1) {
      problems.push_back("a table of " + std::to_string(t.table.rows) + " x " +
                         std::to_string(t.table.columns) + " holds no counts");
    } else if (has_zero_total(t.totals, t.table.rows, t.table.columns)) {
      // The test on problems ends both loops at the first zero total. If row 2 and column 1 are
      // both empty, only row 2 is reported. Chi-square is not made in either case, as it would
      // divide by an expected count of 0.
      for (std::int32_t i = 1; i <= t.table.rows && problems.empty(); ++i) {
        if (t.totals.row[static_cast<std::size_t>(i)] == 0) {
          problems.push_back(label_of(t.row_labels, i, "row") +
                             " has a total of 0: its expected counts are 0");
        }
      }
      for (std::int32_t j = 1; j <= t.table.columns && problems.empty(); ++j) {
        if (t.totals.column[static_cast<std::size_t>(j)] == 0) {
          problems.push_back(label_of(t.column_labels, j, "column") +
                             " has a total of 0: its expected counts are 0");
        }
      }
    } else if (t.table.rows == 1 || t.table.columns == 1) {
      // One row or one column: every expected count is the observed one, so
      // chi-square is 0 with 0 d.f. and P = 1, as the dialogue gives them.
      t.made = true;
      t.pearson = 0.0;
      t.df = 0.0;
      t.p = 1.0;
    } else {
      // Each factor becomes a double before multiplying, so a large table can't overflow 32 bits.
      // A 3 x 4 table gives 2 x 3 = 6.
      t.df = static_cast<double>(t.table.rows - 1) * static_cast<double>(t.table.columns - 1);
      if (t.df > max_chisq_df) {
        problems.push_back("a table of " + std::to_string(t.table.rows) + " x " +
                           std::to_string(t.table.columns) + " has more than 1e8 d.f.");
      } else {
        t.made = true;
        t.pearson = pearson_chisq(t.table, t.totals, t.table.rows, t.table.columns);
        t.p = pd::chisq_tail(t.pearson, t.df, true);
        // Yates's correction is made for 2 x 2 alone, where d.f. is 1; that is why the tail here
        // and the CSV record use a fixed 1.
        if (t.table.rows == 2 && t.table.columns == 2) {
          t.yates_made = true;
          t.yates = yates_chisq(t.table, t.totals);
          t.yates_p = pd::chisq_tail(t.yates, 1.0, true);
        }
      }
    }
  }
  if (built && t.exact) {
    // The exact test needs no expected counts: a zero row or column changes
    // no table's probability, and it is made where chi-square is not.
    ExactTableBounds bounds;
    bounds.max_memory = command.common.max_memory;
    bounds.threads = onecommand::threads_to_use(command.common);
    const ExactTableTest exact = exact_table_test(t.table, bounds, deadline);
    // Just the first case fills in the exact figures. The others leave them NaN and add a problem,
    // and the chi-square results already made are kept.
    switch (exact.stop) {
      case ExactTableStop::none:
        t.exact_figures[0].second = exact.p_value;
        t.exact_figures[1].second = exact.log10_p_value;
        break;
      case ExactTableStop::time:
        problems.push_back(deadline.stopped("the exact test"));
        break;
      case ExactTableStop::memory:
        problems.push_back("the exact test needs more memory than --max-memory allows (" +
                           size_text(command.common.max_memory) + ")");
        break;
      case ExactTableStop::precision:
        problems.push_back(
            "the exact test could not settle its P-value to 1e-10: tables within rounding of the "
            "observed probability times 1 + 1e-7 weigh too much");
        break;
    }
    // Gets the same deadline as the test above, so time spent there counts against this step too,
    // and it can add its own problems to the list.
    t.odds = two_by_two_exact(t.table, command.common, deadline, problems);
  }
  switch (command.common.format) {
    case OutputFormat::text:
      // The odds-ratio lines are a second dialogue block joined on after text_of, so they come
      // last, below the exact test.
      run.outcome.result = text_of(t) + dialogue_lines([&](console::Unit& unit) {
                             write_two_by_two_lines(unit, t.odds, command.common);
                           });
      break;
    case OutputFormat::json:
      run.outcome.result = json_of(t, problems);
      break;
    case OutputFormat::csv:
      run.outcome.result = csv_of(t);
      break;
  }
  return run;
}

}  // namespace mulberan::one_command
