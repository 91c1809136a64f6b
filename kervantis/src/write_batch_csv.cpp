// write_batch_csv: the batch run as CSV: a header, then one row for each
// test, the inputs repeated on every row.
#include <string>

#include "kervantis/batch.h"
#include "onecommand/csv_writer.h"

namespace kervantis {
using onecommand::csv_field;

void write_batch_csv(const BatchState& s, std::string& out) {
  const bool two = s.request.design == Design::two_samples;
  out +=
      "file,design,column_1,column_2,group_1,group_2,n,n1,n2,power,power_default,left_out,"
      "test,fits,statistic,nonzero,t,df,lower_count,upper_count,outcomes,lower_tail,upper_tail,"
      "p_value,need,storage_size,largest_power,note\n";
  std::string inputs =
      csv_field(s.display_name) + "," + (two ? "two-sample" : "paired") + "," +
      csv_field(s.column_names[0]) + "," +
      (s.request.design == Design::paired_differences ? "" : csv_field(s.column_names[1])) + "," +
      (two ? csv_field(s.group_names[0]) : "") + "," + (two ? csv_field(s.group_names[1]) : "") +
      "," + std::to_string(s.cases) + "," + (two ? std::to_string(s.run.n1) : "") + "," +
      (two ? std::to_string(s.run.n2) : "") + "," + std::to_string(s.power) + "," +
      (s.request.power_given ? "false" : "true") + "," + std::to_string(s.left_out) + ",";
  for (const BatchTestRow& r : batch_test_rows(s)) {
    const std::string largest = r.largest_power == "null" ? "" : r.largest_power;
    out += inputs + r.test + "," +
           (r.test == "t" ? ""
            : r.fits      ? "true"
                          : "false") +
           "," + r.statistic + "," + r.nonzero + "," + r.t + "," + r.df + "," + r.lower_count +
           "," + r.upper_count + "," + r.outcomes + "," + r.lower_tail + "," + r.upper_tail + "," +
           r.p_value + "," + r.need + "," + r.storage_size + "," + largest + "," +
           csv_field(r.note) + "\n";
  }
}

}  // namespace kervantis
