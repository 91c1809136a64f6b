// Numbers as a CSV field writes them, and numbers written for the JSON and
// CSV outputs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace onecommand {

// A number as written in a field: its double value (correctly rounded from
// the text) and its decimal text,
// value = +-mantissa (digits, with at most one point) x 10^exponent. The
// mantissa views the field.
struct DecimalNumber {
  double value = 0.0;
  bool negative = false;
  std::string_view mantissa;
  std::int64_t exponent = 0;
};

enum class DecimalStatus : std::uint8_t { ok, not_a_number, out_of_range };

// A field as a number: optional sign, digits with an optional point (or comma
// when comma_is_point), an optional exponent E or e with optional sign,
// blanks around it allowed. Beyond the double range is out_of_range; below
// its smallest number the value is 0.
DecimalStatus parse_decimal(std::string_view field, bool comma_is_point, DecimalNumber& number);

// True when the field reads as a number.
bool is_number(std::string_view field, bool comma_is_point);

// value x 10^-power as an exact decimal text ("12.5", "-0.03", "4000").
std::string decimal_text(std::int64_t value, std::int32_t power);

// A decimal fraction as typed (digits with an optional point: a level such
// as 0.95 or .955) as the exact per cent it stands for ("95", "95.5").
std::string percent_text(std::string_view fraction);

// A real as the shortest text that reads back as the same double; "null"
// for a value that is not finite.
std::string number_text(double value);

}  // namespace onecommand
