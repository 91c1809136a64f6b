// write_batch_json: the batch run as one JSON object: the inputs, each test's
// statistic, one-sided tails and two-sided P-value at full precision, and the
// problems the tests could not handle.
#include <string>

#include "kervantis/batch.h"
#include "onecommand/json_writer.h"

namespace kervantis {
namespace {

using onecommand::json_string;

// Appends one key and value, or nothing when the value is empty, so a figure that does not apply
// leaves no key. The value goes out as it stands and must already be JSON text: strings have to
// pass through json_string first, while a figure of "null" becomes a JSON null. first is shared by
// the calls for one object, and only a member really written clears it, so skipped members leave
// no stray comma.
void member(std::string& out, const char* key, const std::string& value, bool& first) {
  if (value.empty()) return;
  out += first ? "" : ", ";
  first = false;
  out += json_string(key) + ": " + value;
}

}  // namespace

void write_batch_json(const BatchState& s, std::string& out) {
  const bool two = s.request.design == Design::two_samples;
  out += "{\n";
  out += "  \"file\": " + json_string(s.display_name) + ",\n";
  out += std::string("  \"design\": ") + (two ? "\"two-sample\"" : "\"paired\"") + ",\n";
  out += "  \"columns\": [" + json_string(s.column_names[0]);
  // A run on paired differences reads a single column, so the array then has one name.
  if (s.request.design != Design::paired_differences) out += ", " + json_string(s.column_names[1]);
  out += "],\n";
  if (two) {
    out += "  \"groups\": [";
    for (std::int32_t g = 0; g < s.groups; ++g)
      out += (g > 0 ? ", " : "") + json_string(s.group_names[g]);
    out += "],\n";
  }
  out += "  \"n\": " + std::to_string(s.cases) + ",\n";
  if (two) {
    out += "  \"n1\": " + std::to_string(s.n1) + ",\n";
    out += "  \"n2\": " + std::to_string(s.n2) + ",\n";
  }
  out += "  \"power\": " + std::to_string(s.power) + ",\n";
  out += std::string("  \"power_default\": ") + (s.request.power_given ? "false" : "true") + ",\n";
  out += "  \"left_out\": " + std::to_string(s.left_out) + ",\n";
  out += "  \"max_memory\": " + std::to_string(s.request.common.max_memory) + ",\n";
  out += "  \"tests\": [";
  const std::vector<BatchTestRow> rows = batch_test_rows(s);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const BatchTestRow& r = rows[i];
    // The separator goes before each row except the first, so no comma trails the last one.
    out += i == 0 ? "\n    {" : ",\n    {";
    // Reset for each test, since every row is an object of its own.
    bool first = true;
    const bool t_test = r.test == TestKind::t;
    member(out, "test", json_string(test_key(r.test)), first);
    if (!t_test) member(out, "fits", r.fits ? "true" : "false", first);
    member(out, "statistic", r.statistic, first);
    member(out, "nonzero", r.nonzero, first);
    if (t_test) {
      // Unlike the other figures, a missing t, df or P-value is written as null and keeps its key,
      // so a reader finds all three in every t-test row. The note then follows if there is one.
      member(out, "t", r.t.empty() ? "null" : r.t, first);
      member(out, "df", r.df.empty() ? "null" : r.df, first);
      member(out, "p_value", r.p_value.empty() ? "null" : r.p_value, first);
      if (!r.note.empty()) member(out, "note", json_string(r.note), first);
    } else {
      member(out, "lower_count", r.lower_count, first);
      member(out, "upper_count", r.upper_count, first);
      member(out, "outcomes", r.outcomes, first);
      member(out, "lower_tail", r.lower_tail, first);
      member(out, "upper_tail", r.upper_tail, first);
      member(out, "p_value", r.p_value, first);
      member(out, "memory", r.memory, first);
      member(out, "largest_power", r.largest_power, first);
    }
    out += "}";
  }
  // With no rows the bracket closes on the same line, giving "tests": [].
  out += rows.empty() ? "],\n" : "\n  ],\n";
  out += "  \"problems\": [";
  for (std::size_t i = 0; i < s.problems.size(); ++i) {
    out += (i == 0 ? "" : ", ") + json_string(s.display_name + ": " + s.problems[i]);
  }
  out += "]\n}\n";
}

}  // namespace kervantis
