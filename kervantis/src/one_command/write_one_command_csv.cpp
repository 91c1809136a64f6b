// write_one_command_csv: a run in one command as CSV: a header, then one row for each
// test, the inputs repeated on every row, each test's named figures in the
// columns of one_command_csv_columns.
#include <string>

#include "kervantis/one_command.h"
#include "onecommand/csv_writer.h"

namespace kervantis {

void write_one_command_csv(const OneCommandRun& s, std::string& out) {
  const bool two = s.request.design == Design::two_samples;
  onecommand::CsvWriter csv(out);
  for (std::string_view name :
       {"file", "design", "column_1", "column_2", "group_1", "group_2", "n", "n1", "n2", "power",
        "power_default", "left_out", "max_memory", "test"}) {
    csv.text(name);
  }
  for (std::string_view name : one_command_csv_columns()) csv.text(name);
  csv.end_row();
  // Figures that do not apply, null figures and unbounded ends are empty
  // fields.
  auto field = [&csv](const std::string& text) {
    if (text == "null") {
      csv.empty();
    } else {
      csv.text(text);
    }
  };
  for (const OneCommandTestRow& row : one_command_test_rows(s)) {
    csv.text(s.display_name).text(two ? "two-sample" : "paired").text(s.column_names[0]);
    field(s.request.design == Design::paired_differences ? "" : s.column_names[1]);
    field(two ? s.group_names[0] : "");
    field(two ? s.group_names[1] : "");
    csv.integer(s.cases);
    field(two ? std::to_string(s.n1) : "");
    field(two ? std::to_string(s.n2) : "");
    csv.integer(s.power)
        .text(s.request.power_given ? "false" : "true")
        .integer(s.left_out)
        .text(std::to_string(s.request.common.max_memory))
        .text(test_key(row.test));
    for (std::string_view column : one_command_csv_columns()) {
      const bool end = column == "lower" || column == "upper";
      const std::string_view name = end ? std::string_view("interval") : column;
      const NamedFigure* found = nullptr;
      for (const NamedFigure& f : row.figures) {
        if (f.name == name) found = &f;
      }
      if (found == nullptr || (row.test == TestKind::t && column == "fits")) {
        csv.empty();
      } else if (found->kind == NamedFigure::Kind::interval) {
        field(column == "lower" ? found->value : found->upper);
      } else {
        field(found->value);
      }
    }
    csv.end_row();
  }
}

}  // namespace kervantis
