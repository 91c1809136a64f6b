// percent_text: a level typed as a decimal fraction written as the per cent
// it stands for, exactly as typed (0.57 is 57, not 56.99999999999999, the
// double 100 x 0.57).
#include <string>

#include "onecommand/decimal.h"

namespace onecommand {

std::string percent_text(std::string_view fraction) {
  if (fraction.starts_with('+')) fraction.remove_prefix(1);
  const std::size_t point = fraction.find('.');
  std::string whole(fraction.substr(0, point));
  std::string places =
      point == std::string_view::npos ? "" : std::string(fraction.substr(point + 1));
  places.resize(std::max<std::size_t>(places.size(), 2), '0');
  whole += places.substr(0, 2);
  places.erase(0, 2);
  const std::size_t first = whole.find_first_not_of('0');
  whole = first == std::string::npos ? "0" : whole.substr(first);
  while (!places.empty() && places.back() == '0') places.pop_back();
  return places.empty() ? whole : whole + "." + places;
}

}  // namespace onecommand
