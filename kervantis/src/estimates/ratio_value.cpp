// ratio_value and ratio_text: a mean of whole numbers, numerator /
// denominator at a power of 10, as the nearest double (from 36 significant
// digits of its exact decimal expansion) and as a text of a number of
// places, rounded half away from 0.
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "kervantis/estimates.h"

namespace kervantis {
namespace {

using Wide = unsigned __int128;

std::string whole_digits(Wide value) {
  char reversed[48];
  std::size_t size = 0;
  do {
    reversed[size++] = static_cast<char>('0' + static_cast<int>(value % 10));
    value /= 10;
  } while (value != 0);
  return std::string(std::make_reverse_iterator(reversed + size),
                     std::make_reverse_iterator(reversed));
}

}  // namespace

double ratio_value(__int128 numerator, std::int64_t denominator, std::int32_t power) {
  const bool negative = numerator < 0;
  const Wide magnitude = negative ? -static_cast<Wide>(numerator) : static_cast<Wide>(numerator);
  const auto d = static_cast<Wide>(denominator);
  std::string text;
  if (negative) text.push_back('-');
  text.append(whole_digits(magnitude / d));
  text.push_back('.');
  Wide rest = magnitude % d;
  for (int k = 0; k < 36; ++k) {
    rest *= 10;
    text.push_back(static_cast<char>('0' + static_cast<int>(rest / d)));
    rest %= d;
  }
  text.push_back('e');
  text.append(std::to_string(-static_cast<std::int64_t>(power)));
  return std::strtod(text.c_str(), nullptr);
}

std::string ratio_text(__int128 numerator, std::int64_t denominator, std::int32_t power,
                       std::int32_t places) {
  const bool negative = numerator < 0;
  Wide magnitude = negative ? -static_cast<Wide>(numerator) : static_cast<Wide>(numerator);
  Wide d = static_cast<Wide>(denominator);
  // |value| x 10^places = magnitude x 10^(places - power) / d, rounded.
  constexpr Wide wide_limit = Wide{1} << 120;
  for (std::int32_t k = power; k < places; ++k) {
    if (magnitude >= wide_limit / 10) {
      char buffer[64];
      std::snprintf(buffer, sizeof buffer, "%.*f", places,
                    ratio_value(numerator, denominator, power));
      return buffer;
    }
    magnitude *= 10;
  }
  for (std::int32_t k = places; k < power; ++k) d *= 10;
  const Wide rounded = (2 * magnitude + d) / (2 * d);
  const std::string digits = whole_digits(rounded);
  const auto p = static_cast<std::size_t>(places);
  std::string text;
  if (negative && rounded != 0) text.push_back('-');
  if (places <= 0) return text.append(digits);
  if (digits.size() <= p) {
    text.append("0.");
    text.append(p - digits.size(), '0');
    return text.append(digits);
  }
  text.append(digits, 0, digits.size() - p);
  text.push_back('.');
  return text.append(digits, digits.size() - p, p);
}

}  // namespace kervantis
