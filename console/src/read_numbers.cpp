// The reading of numbers: whole numbers and reals in the forms a typed
// answer or a data file may give them, correctly rounded to single precision.
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "reading.h"

namespace console {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// An optional sign and decimal digits, nothing else, in 32 bits.
bool parse_integer(std::string_view text, std::int32_t& value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i >= text.size()) return false;
  std::int64_t v = 0;
  for (; i < text.size(); ++i) {
    if (!is_digit(text[i])) return false;
    v = v * 10 + (text[i] - '0');
    if (v > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return false;
  }
  if (negative) v = -v;
  if (v > std::numeric_limits<std::int32_t>::max()) return false;
  value = static_cast<std::int32_t>(v);
  return true;
}

// A real in the forms the answers allow: sign, digits with an optional point,
// an optional exponent (E, e, D or d with optional sign and digits; with
// minus_exponent also a minus sign directly after the digits, as 1.5-3; a plus
// sign there is no exponent and fails, so 1.5+3 is not 1500). Without a
// point, implied_decimals digits are taken as decimals. Correctly rounded to
// single precision; a value beyond the single-precision range fails, one
// below its smallest number becomes zero.
bool parse_real(std::string_view text, float& value, bool minus_exponent, int implied_decimals) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t mantissa_start = i;
  std::size_t point = std::string_view::npos;
  int digits = 0;
  for (; i < text.size(); ++i) {
    if (is_digit(text[i])) {
      ++digits;
    } else if (text[i] == '.' && point == std::string_view::npos) {
      point = i;
    } else {
      break;
    }
  }
  if (digits == 0) return false;
  const std::string_view mantissa = text.substr(mantissa_start, i - mantissa_start);
  long exponent = 0;
  if (i < text.size()) {
    const char c = text[i];
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
      ++i;
    } else if (!(minus_exponent && c == '-')) {
      return false;
    }
    bool exponent_negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) exponent_negative = text[i++] == '-';
    if (i >= text.size()) return false;
    for (; i < text.size(); ++i) {
      if (!is_digit(text[i])) return false;
      if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
    }
    if (exponent_negative) exponent = -exponent;
  }
  if (point == std::string_view::npos) exponent -= implied_decimals;

  // The canonical form "[-]digits[.digits]e<exponent>" for the conversion.
  std::string canonical;
  canonical.reserve(mantissa.size() + 12);
  if (negative) canonical.push_back('-');
  canonical.append(mantissa);
  if (canonical.back() == '.') canonical.push_back('0');
  if (canonical.front() == '.' || (negative && canonical[1] == '.')) {
    canonical.insert(negative ? 1 : 0, 1, '0');
  }
  canonical.push_back('e');
  canonical.append(std::to_string(exponent));
  float result = 0.0f;
  const auto [end, error] =
      std::from_chars(canonical.data(), canonical.data() + canonical.size(), result);
  if (error == std::errc::result_out_of_range) {
    // Decide between beyond the largest and below the smallest by the decimal
    // position of the first nonzero digit.
    long lead = 0;
    bool found = false;
    long position = point == std::string_view::npos ? static_cast<long>(mantissa.size())
                                                    : static_cast<long>(point - mantissa_start);
    for (char c : mantissa) {
      if (c == '.') continue;
      --position;
      if (c != '0') {
        lead = position;
        found = true;
        break;
      }
    }
    if (!found || lead + exponent < 0) {
      value = negative ? -0.0f : 0.0f;
      return true;
    }
    return false;
  }
  if (error != std::errc() || end != canonical.data() + canonical.size() ||
      !std::isfinite(result)) {
    return false;
  }
  value = result;
  return true;
}

}  // namespace console
