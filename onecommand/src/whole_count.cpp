// whole_count: a CSV field as a whole count from 0 to 2^53, judged on its
// decimal text, so that a text whose double only rounds to a whole number is
// refused.
#include <cmath>
#include <string>

#include "onecommand/csv_input.h"
#include "onecommand/decimal.h"

namespace onecommand {
namespace {

// The whole number a decimal's digits and exponent make, exactly, when it is
// one from 0 to 2^53; -1 for a fraction or a larger number, even one that
// rounds to a whole double (3.0000000000000001, 9007199254740993).
std::int64_t exact_whole_count(const DecimalNumber& number) {
  std::string digits;
  std::int64_t power = number.exponent;
  bool after_point = false;
  for (const char c : number.mantissa) {
    if (c == '.' || c == ',') {
      after_point = true;
    } else {
      digits.push_back(c);
      if (after_point) --power;
    }
  }
  while (!digits.empty() && digits.back() == '0') {
    digits.pop_back();
    ++power;
  }
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return 0;
  digits.erase(0, first);
  // 2^53 has 16 digits.
  if (power < 0 || static_cast<std::int64_t>(digits.size()) + power > 16) return -1;
  std::int64_t whole = 0;
  for (const char c : digits) whole = 10 * whole + (c - '0');
  for (std::int64_t k = 0; k < power; ++k) whole *= 10;
  return whole <= max_whole_count ? whole : -1;
}

}  // namespace

bool whole_count(const CsvRecords& records, std::size_t field, bool comma_is_point,
                 std::int64_t& count, InputError& error) {
  const std::string_view text = records.field(field);
  DecimalNumber number;
  const DecimalStatus status = parse_decimal(text, comma_is_point, number);
  if (status != DecimalStatus::ok || number.value < 0.0 ||
      number.value != std::floor(number.value) ||
      number.value > static_cast<double>(max_whole_count) || exact_whole_count(number) < 0) {
    error = {records.line_of(field), records.column_of(field),
             "not a whole count from 0 to 2^53: " + shown(text) +
                 decimal_comma_hint(text, comma_is_point)};
    return false;
  }
  count = static_cast<std::int64_t>(number.value);
  return true;
}

}  // namespace onecommand
