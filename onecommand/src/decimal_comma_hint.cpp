// decimal_comma_hint: the hint added to a field that is not a number where
// the comma is not the decimal point, but that reads as one where it is (a
// quoted "5,1" in a comma-separated file).
#include "onecommand/csv_input.h"
#include "onecommand/decimal.h"

namespace onecommand {

std::string decimal_comma_hint(std::string_view field, bool comma_is_point) {
  if (comma_is_point || field.find(',') == std::string_view::npos) return "";
  if (!is_number(field, true)) return "";
  return " (with a decimal comma, give --decimal-comma)";
}

}  // namespace onecommand
