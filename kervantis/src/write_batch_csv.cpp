// write_batch_csv: the batch run as CSV: a header, then one row for each
// test, the inputs repeated on every row.
#include <string>

#include "kervantis/batch.h"
#include "onecommand/csv_writer.h"

namespace kervantis {
using onecommand::csv_field;

// Appends to out without clearing it. The header's names and the pieces joined below must stay in
// the same order and number: 13 input fields, then 15 for the test.
void write_batch_csv(const BatchState& s, std::string& out) {
  const bool two = s.request.design == Design::two_samples;
  out +=
      "file,design,column_1,column_2,group_1,group_2,n,n1,n2,power,power_default,left_out,"
      "max_memory,test,fits,statistic,nonzero,t,df,lower_count,upper_count,outcomes,lower_tail,"
      "upper_tail,p_value,memory,largest_power,note\n";
  // Built once, since the inputs are the same for every test, and ended with a comma so that the
  // test's key can follow directly. Names go through csv_field because they may hold commas or
  // quotes. A field that the design lacks stays empty but keeps its comma, so later columns do not
  // shift.
  std::string inputs =
      csv_field(s.display_name) + "," + (two ? "two-sample" : "paired") + "," +
      csv_field(s.column_names[0]) + "," +
      (s.request.design == Design::paired_differences ? "" : csv_field(s.column_names[1])) + "," +
      (two ? csv_field(s.group_names[0]) : "") + "," + (two ? csv_field(s.group_names[1]) : "") +
      "," + std::to_string(s.cases) + "," + (two ? std::to_string(s.n1) : "") + "," +
      (two ? std::to_string(s.n2) : "") + "," + std::to_string(s.power) + "," +
      (s.request.power_given ? "false" : "true") + "," + std::to_string(s.left_out) + "," +
      std::to_string(s.request.common.max_memory) + ",";
  // Figures that do not apply, or counts past the range of double, are
  // empty fields.
  auto field = [](const std::string& figure) { return figure == "null" ? std::string() : figure; };
  for (const BatchTestRow& r : batch_test_rows(s)) {
    const bool t_test = r.test == TestKind::t;
    // The fits field is left empty for the t-test, whatever r.fits holds, as only the exact tests
    // depend on storage.
    out += inputs + std::string(test_key(r.test)) + "," +
           (t_test   ? ""
            : r.fits ? "true"
                     : "false") +
           "," + field(r.statistic) + "," + r.nonzero + "," + r.t + "," + r.df + "," +
           field(r.lower_count) + "," + field(r.upper_count) + "," + field(r.outcomes) + "," +
           field(r.lower_tail) + "," + field(r.upper_tail) + "," + field(r.p_value) + "," +
           r.memory + "," + field(r.largest_power) + "," + csv_field(r.note) + "\n";
  }
}

}  // namespace kervantis
