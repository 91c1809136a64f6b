// difference_places: the fewest decimal places that make the exact
// difference of two decimal numbers whole, from their decimal texts, so that
// the default power of 10 does not depend on how the values round in single
// precision.
#include <algorithm>
#include <optional>

#include "kervantis/one_command.h"
#include "one_command/decimal_digits.h"

namespace kervantis {
namespace {

constexpr std::int32_t capped_places = max_default_places + 1;

std::int32_t places_of(std::int64_t lowest) {
  return lowest >= 0 ? 0
                     : static_cast<std::int32_t>(std::min<std::int64_t>(-lowest, capped_places));
}

}  // namespace

std::int32_t difference_places(const DecimalNumber& a, const DecimalNumber& b) {
  const Digits da(a);
  const Digits db(b);
  const auto la = da.lowest();
  const auto lb = db.lowest();
  if (!la && !lb) return 0;
  if (!la) return places_of(*lb);
  if (!lb) return places_of(*la);
  const std::int64_t low = std::min(*la, *lb);
  if (low >= 0) return 0;
  // The digits of |a| - |b| (same signs) or |a| + |b| (opposite signs) from
  // the lowest position up: the first that is not 0 gives the places.
  const bool subtract = a.negative == b.negative;
  int carry = 0;
  for (std::int64_t q = low; q < 0; ++q) {
    int d = 0;
    if (subtract) {
      d = da.at(q) - db.at(q) - carry;
      carry = d < 0 ? 1 : 0;
      if (d < 0) d += 10;
    } else {
      d = da.at(q) + db.at(q) + carry;
      carry = d >= 10 ? 1 : 0;
      if (d >= 10) d -= 10;
    }
    if (d != 0) return places_of(q);
  }
  return 0;
}

}  // namespace kervantis
