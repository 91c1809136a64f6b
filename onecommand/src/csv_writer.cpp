// csv_field and CsvWriter: the rows of a CSV result.
#include "onecommand/csv_writer.h"

#include <cmath>
#include <string>

#include "onecommand/json_writer.h"
#include "onecommand/shown_text.h"

namespace onecommand {

std::string csv_field(std::string_view given) {
  const std::string text = valid_utf8(given);
  const bool quote = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                     (!text.empty() && (text.front() == ' ' || text.back() == ' ' ||
                                        text.front() == '\t' || text.back() == '\t'));
  // An empty text returns unquoted, so text("") writes the same as empty().
  if (!quote) return text;
  std::string out = "\"";
  for (char c : text) {
    // The extra quote goes in front of the original: a"b becomes "a""b".
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

// Every field method calls this before appending, so a comma precedes each field but the row's
// first.
void CsvWriter::separate() {
  if (row_started_) out_.push_back(',');
  row_started_ = true;
}

CsvWriter& CsvWriter::text(std::string_view field) {
  separate();
  out_ += csv_field(field);
  return *this;
}

CsvWriter& CsvWriter::number(double value) {
  separate();
  // json_number would give "null" here; the separator is already out, so skipping the value keeps
  // later columns in place.
  if (std::isfinite(value)) out_ += json_number(value);
  return *this;
}

CsvWriter& CsvWriter::integer(std::int64_t value) {
  separate();
  out_ += std::to_string(value);
  return *this;
}

CsvWriter& CsvWriter::empty() {
  separate();
  return *this;
}

void CsvWriter::end_row() {
  out_.push_back('\n');
  // Without this reset the next row would begin with a comma.
  row_started_ = false;
}

}  // namespace onecommand
