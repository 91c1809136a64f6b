// decimal_text: a whole number of units of 10^-power written as the exact
// decimal it stands for, so that a sum of scaled values reads in the units
// of the data.
#include <string>

#include "onecommand/decimal.h"

namespace onecommand {

std::string decimal_text(std::int64_t value, std::int32_t power) {
  const bool negative = value < 0;
  std::string digits = std::to_string(value);
  if (negative) digits.erase(0, 1);
  if (power <= 0) {
    if (value != 0) digits.append(static_cast<std::size_t>(-power), '0');
  } else {
    const auto places = static_cast<std::size_t>(power);
    if (digits.size() <= places) digits.insert(0, places - digits.size() + 1, '0');
    digits.insert(digits.size() - places, 1, '.');
    while (digits.back() == '0') digits.pop_back();
    if (digits.back() == '.') digits.pop_back();
  }
  return negative && digits != "0" ? "-" + digits : digits;
}

}  // namespace onecommand
