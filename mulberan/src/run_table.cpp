// run_table: Pearson's chi-square test of independence in one command, on a
// CSV of counts or on two columns of raw data cross-tabulated, with the
// expected counts and, for 2 x 2, Yates's corrected statistic.
#include <cmath>

#include "exact_figures.h"
#include "hidden_figures.h"
#include "mulberan/one_command_formats.h"
#include "mulberan/table_formats.h"
#include "mulberan/table_statistics.h"
#include "one_command.h"
#include "onecommand/csv_writer.h"
#include "onecommand/json_writer.h"
#include "probability/double_precision.h"

namespace mulberan::one_command {

namespace {

namespace pd = probability::double_precision;

struct TableFigures {
  std::string display_name;
  std::vector<std::string> names;  // the columns cross-tabulated, if any
  std::vector<std::string> row_labels;
  std::vector<std::string> column_labels;
  std::int64_t left_out = 0;
  CountTable table;
  BasicContingencyTotals<double> totals;
  bool made = false;
  double pearson = 0.0;
  double df = 0.0;
  double p = 0.0;
  bool yates_made = false;
  double yates = 0.0;
  double yates_p = 0.0;
  TwoByTwoExact odds;  // under --exact, a 2 x 2 table's odds-ratio figures
};

std::string text_of(const TableFigures& t) {
  return dialogue_lines([&t](console::Unit& unit) {
    if (!t.made) return;
    const auto single = [](double v) { return static_cast<float>(v); };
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
    std::vector<console::Value> row(static_cast<std::size_t>(t.table.columns));
    for (std::int32_t i = 1; i <= t.table.rows; ++i) {
      for (std::int32_t j = 1; j <= t.table.columns; ++j) {
        row[static_cast<std::size_t>(j - 1)] = single(expected_count(t.totals, i, j));
      }
      console::write_formatted(unit, one_command_formats::kExpectedRow, row);
    }
    hidden.write(unit);  // the expected counts' G12.5 fields show every finite count
  });
}

void labels_json(onecommand::JsonWriter& json, const char* key,
                 const std::vector<std::string>& labels) {
  json.key(key).begin_inline_array();
  for (const std::string& label : labels) json.string(label);
  json.end_array();
}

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
  figure("pearson_chisq", t.made, t.pearson);
  figure("df", t.made, t.df);
  figure("p_value", t.made || t.odds.one_sided, t.odds.one_sided ? t.odds.one_sided_p : t.p);
  figure("yates_chisq", t.yates_made, t.yates);
  figure("yates_p_value", t.yates_made, t.yates_p);
  for (const auto& [name, v] : t.odds.figures) figure(name.c_str(), std::isfinite(v), v);
  json.key("expected");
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
  problems_json(json, problems);
  json.end_object().finish();
  return out;
}

// One record per statistic: test, statistic, d.f., P.
std::string csv_of(const TableFigures& t) {
  std::string out;
  onecommand::CsvWriter csv(out);
  csv.text("test").text("statistic").text("df").text("p_value").end_row();
  if (t.made) {
    csv.text("pearson").number(t.pearson).number(t.df).number(t.p).end_row();
    if (t.yates_made) csv.text("yates").number(t.yates).integer(1).number(t.yates_p).end_row();
  }
  // The exact figures: a P in p_value, an odds ratio in statistic.
  for (const auto& [name, v] : t.odds.figures) {
    if (name.starts_with("log10")) continue;
    csv.text(name);
    if (name.starts_with("p_")) {
      csv.empty().empty().number(v).end_row();
    } else {
      csv.number(v).empty().empty().end_row();
    }
  }
  return out;
}

std::string label_of(const std::vector<std::string>& labels, std::int32_t k, const char* kind) {
  if (!labels.empty())
    return std::string(kind) + " '" + labels[static_cast<std::size_t>(k - 1)] + "'";
  return std::string(kind) + " " + std::to_string(k);
}

}  // namespace

Run run_table(const Command& command) {
  TableFigures t;
  Run run;
  const std::string* rows_word = command.value("--rows");
  const std::string* columns_word = command.value("--columns");
  for (const auto& [option, value] : command.own) {
    if (option != "--rows" && option != "--columns" && option != "--exact" && option != "--level" &&
        option != "--alternative" && option != "--max-time" && option != "--threads") {
      return misuse("option '" + option + "' is not taken by table");
    }
  }
  if ((rows_word == nullptr) != (columns_word == nullptr)) {
    return misuse("--rows and --columns go together");
  }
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
      t.column_labels.assign(rows.header.begin() + (corner ? 1 : 0), rows.header.end());
    }
    t.table = CountTable(static_cast<std::int32_t>(rows.row_lines.size()), rows.columns);
    std::size_t at = 0;
    for (std::int32_t i = 1; i <= t.table.rows; ++i) {
      for (std::int32_t j = 1; j <= t.table.columns; ++j) {
        t.table.count(i, j) = rows.counts[at++];
        total += t.table.count(i, j);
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
    t.names = raw.names;
    t.left_out = raw.left_out;
    std::vector<std::int32_t> row_of;
    std::vector<std::int32_t> column_of;
    t.row_labels = levels_of(raw.values[0], row_of);
    t.column_labels = levels_of(raw.values[1], column_of);
    const std::uint64_t cells =
        static_cast<std::uint64_t>(t.row_labels.size()) * t.column_labels.size();
    if (cells * sizeof(std::int64_t) > command.common.max_memory) {
      run.outcome.problems.push_back("a table of " + std::to_string(t.row_labels.size()) + " x " +
                                     std::to_string(t.column_labels.size()) +
                                     " needs more memory than --max-memory allows");
    } else {
      t.table = CountTable(static_cast<std::int32_t>(t.row_labels.size()),
                           static_cast<std::int32_t>(t.column_labels.size()));
      for (std::size_t k = 0; k < row_of.size(); ++k) ++t.table.count(row_of[k], column_of[k]);
    }
  }

  std::vector<std::string>& problems = run.outcome.problems;
  if (problems.empty()) {
    t.totals = contingency_totals<double>(t.table, t.table.rows, t.table.columns);
    if (t.table.rows < 2 || t.table.columns < 2) {
      problems.push_back("a table of " + std::to_string(t.table.rows) + " x " +
                         std::to_string(t.table.columns) +
                         " has no d.f.: at least 2 rows and 2 columns are needed");
    } else if (has_zero_total(t.totals, t.table.rows, t.table.columns)) {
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
    } else {
      t.df = static_cast<double>(t.table.rows - 1) * static_cast<double>(t.table.columns - 1);
      if (t.df > max_chisq_df) {
        problems.push_back("a table of " + std::to_string(t.table.rows) + " x " +
                           std::to_string(t.table.columns) + " has more than 1e8 d.f.");
      } else {
        t.made = true;
        t.pearson = pearson_chisq(t.table, t.totals, t.table.rows, t.table.columns);
        t.p = pd::chisq_tail(t.pearson, t.df, true);
        if (t.table.rows == 2 && t.table.columns == 2) {
          t.yates_made = true;
          t.yates = yates_chisq(t.table, t.totals);
          t.yates_p = pd::chisq_tail(t.yates, 1.0, true);
        }
      }
    }
  }
  if (command.value("--exact") != nullptr) {
    t.odds = two_by_two_exact(t.table, command.common, problems);
  }
  switch (command.common.format) {
    case OutputFormat::text:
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
