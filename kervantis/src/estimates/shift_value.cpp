// shift_value and shift_text: a shift held exactly, a whole number of steps
// of 1/unit (unit 1, 2 or 4) of the data's whole numbers at a power of 10, as
// the nearest double and as a decimal text.
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

#include "kervantis/estimates.h"

namespace kervantis {
namespace {

// value x 10^-power as a decimal text with exactly max(0, power) places.
std::string fixed_decimal(__int128 value, std::int32_t power) {
  const bool negative = value < 0;
  unsigned __int128 magnitude =
      negative ? -static_cast<unsigned __int128>(value) : static_cast<unsigned __int128>(value);
  char reversed[48];
  std::size_t size = 0;
  do {
    reversed[size++] = static_cast<char>('0' + static_cast<int>(magnitude % 10));
    magnitude /= 10;
  } while (magnitude != 0);
  std::string digits(std::make_reverse_iterator(reversed + size),
                     std::make_reverse_iterator(reversed));
  if (power <= 0) {
    digits.append(static_cast<std::size_t>(-power), '0');
  } else {
    const auto places = static_cast<std::size_t>(power);
    if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
    digits.insert(digits.size() - places, 1, '.');
  }
  bool zero = true;
  for (char c : digits) zero = zero && (c == '0' || c == '.');
  return (negative && !zero ? "-" : "") + digits;
}

// value / unit x 10^-power = value (100 / unit) x 10^-(power + 2): exact.
__int128 in_hundredths(std::int64_t value, std::int64_t unit) {
  return static_cast<__int128>(value) * (100 / unit);
}

}  // namespace

double shift_value(std::int64_t value, std::int64_t unit, std::int32_t power) {
  const std::string text = fixed_decimal(in_hundredths(value, unit), 0) + "e" +
                           std::to_string(-(static_cast<std::int64_t>(power) + 2));
  return std::strtod(text.c_str(), nullptr);
}

std::string shift_text(std::int64_t value, std::int64_t unit, std::int32_t power,
                       std::int32_t places) {
  // The exact value has at most power + 2 places: pad or round to places.
  const __int128 hundredths = in_hundredths(value, unit);
  const std::int32_t exact_places = power + 2;
  if (places >= exact_places) {
    // Exact already (an exact_places below 0 is a whole number with zeros
    // written after it): the missing places as zeros.
    std::string text = fixed_decimal(hundredths, exact_places);
    const std::int32_t written = std::max(exact_places, 0);
    if (places > written) {
      if (written == 0) text.push_back('.');
      text.append(static_cast<std::size_t>(places - written), '0');
    }
    return text;
  }
  return ratio_text(hundredths, 1, exact_places, places);
}

}  // namespace kervantis
