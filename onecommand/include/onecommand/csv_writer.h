// CSV output as RFC 4180 has it: a header row, one record a row, fields
// quoted where they must be, "." as the decimal point, LF line ends.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace onecommand {

// A text as a CSV field: quoted when it holds a comma, a quote, a line end
// or blanks at either end, a quote doubled inside; a byte that is not part
// of valid UTF-8 becomes U+FFFD, as in JSON. Nothing else is changed: a
// field that begins with "=", "+", "-" or "@" is kept as it is.
std::string csv_field(std::string_view text);

class CsvWriter {
 public:
  explicit CsvWriter(std::string& out) : out_(out) {}

  CsvWriter& text(std::string_view field);
  CsvWriter& number(double value);  // shortest round-trip text; empty when not finite
  CsvWriter& integer(std::int64_t value);
  CsvWriter& empty();  // a field that does not apply
  void end_row();

 private:
  void separate();

  std::string& out_;
  bool row_started_ = false;
};

}  // namespace onecommand
