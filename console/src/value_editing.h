// The editing of one value into its output field (I, F, G and A fields).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace console {

// The exact decimal value of a float, 0.d1 d2 ... dn x 10^exponent with d1 not
// zero (count == 0 for zero). A float's expansion is finite: at most 112
// significant digits.
struct DecimalDigits {
  std::array<char, 120> digits{};
  int count = 0;
  int exponent = 0;
  bool negative = false;
};

DecimalDigits exact_decimal(float value);

// Keeps the first keep significant digits, rounding half away from zero on the
// exact digits that follow (keep <= 0 may round up to a single 1).
void round_digits(DecimalDigits& number, int keep);

// Each appends a field of exactly width characters (text_field with width 0:
// as wide as the text).
void integer_field(std::string& out, std::int32_t value, int width);
void fixed_field(std::string& out, float value, int width, int decimals);
void general_field(std::string& out, float value, int width, int digits);
void text_field(std::string& out, std::string_view value, int width);

}  // namespace console
