// parse_decimal: a CSV field read as a number, keeping its decimal text so
// that values can be worked with exactly in decimal; is_number.
#include <charconv>
#include <cmath>
#include <string>

#include "onecommand/decimal.h"

namespace onecommand {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The canonical text as a double, correctly rounded; false when it lies
// beyond the largest finite double. Below the smallest it is 0, decided by the
// position of the first digit of the mantissa that is not 0.
bool convert(const std::string& canonical, std::string_view mantissa, std::int64_t exponent,
             bool negative, double& out) {
  double value = 0;
  const auto [end, error] =
      std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
  if (error == std::errc::result_out_of_range) {
    std::int64_t position = 0;
    for (char c : mantissa) {
      if (c == '.' || c == ',') break;
      ++position;
    }
    bool found = false;
    for (char c : mantissa) {
      if (c == '.' || c == ',') continue;
      --position;
      if (c != '0') {
        found = true;
        break;
      }
    }
    if (found && position + exponent >= 0) return false;
    out = negative ? -0.0 : 0.0;
    return true;
  }
  if (error != std::errc() || end != canonical.data() + canonical.size() || !std::isfinite(value)) {
    return false;
  }
  out = value;
  return true;
}

}  // namespace

DecimalStatus parse_decimal(std::string_view field, bool comma_is_point, DecimalNumber& number) {
  std::size_t from = 0;
  std::size_t to = field.size();
  while (from < to && is_blank(field[from])) ++from;
  while (to > from && is_blank(field[to - 1])) --to;
  const std::string_view text = field.substr(from, to - from);

  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t mantissa_start = i;
  bool point = false;
  std::size_t digits = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (is_digit(c)) {
      ++digits;
    } else if (!point && (c == '.' || (comma_is_point && c == ','))) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return DecimalStatus::not_a_number;
  const std::string_view mantissa = text.substr(mantissa_start, i - mantissa_start);
  std::int64_t exponent = 0;
  if (i < text.size()) {
    if (text[i] != 'e' && text[i] != 'E') return DecimalStatus::not_a_number;
    ++i;
    bool exponent_negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) exponent_negative = text[i++] == '-';
    if (i >= text.size()) return DecimalStatus::not_a_number;
    for (; i < text.size(); ++i) {
      if (!is_digit(text[i])) return DecimalStatus::not_a_number;
      // Beyond a million the exponent can only mean out of range or 0.
      if (exponent < 1'000'000) exponent = exponent * 10 + (text[i] - '0');
    }
    if (exponent_negative) exponent = -exponent;
  }

  // The canonical form "[-]digits[.digits]e<exponent>", converted with
  // correct rounding to double.
  std::string canonical;
  canonical.reserve(mantissa.size() + 24);
  if (negative) canonical.push_back('-');
  if (mantissa.front() == '.' || mantissa.front() == ',') canonical.push_back('0');
  for (char c : mantissa) canonical.push_back(c == ',' ? '.' : c);
  if (canonical.back() == '.') canonical.push_back('0');
  canonical.push_back('e');
  canonical.append(std::to_string(exponent));
  double value = 0.0;
  if (!convert(canonical, mantissa, exponent, negative, value)) return DecimalStatus::out_of_range;
  number.value = value;
  number.negative = negative;
  number.mantissa = mantissa;
  number.exponent = exponent;
  return DecimalStatus::ok;
}

bool is_number(std::string_view field, bool comma_is_point) {
  DecimalNumber ignored;
  return parse_decimal(field, comma_is_point, ignored) == DecimalStatus::ok;
}

}  // namespace onecommand
