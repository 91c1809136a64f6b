// difference_places: the fewest decimal places that make the exact
// difference of two decimal numbers whole, from their decimal texts, so that
// the default power of 10 does not depend on how the values round in single
// precision.
#include <algorithm>
#include <optional>

#include "kervantis/batch.h"

namespace kervantis {
namespace {

constexpr std::int32_t capped_places = max_default_places + 1;

// The digits of a decimal text, addressed by decimal position (0 units, -1
// tenths, ...).
class Digits {
 public:
  explicit Digits(const DecimalNumber& n) : text_(n.mantissa), exponent_(n.exponent) {
    point_ = text_.size();
    for (std::size_t i = 0; i < text_.size(); ++i) {
      if (text_[i] == '.' || text_[i] == ',') point_ = i;
    }
    count_ = static_cast<std::int64_t>(text_.size()) - (point_ < text_.size() ? 1 : 0);
    fraction_ = point_ < text_.size() ? static_cast<std::int64_t>(text_.size() - point_ - 1) : 0;
  }

  int at(std::int64_t position) const {
    const std::int64_t j = (count_ - 1) - (position + fraction_ - exponent_);
    if (j < 0 || j >= count_) return 0;
    const auto index = static_cast<std::size_t>(j) + (static_cast<std::size_t>(j) < point_ ? 0 : 1);
    return text_[index] - '0';
  }

  // The position of the lowest digit that is not 0; none for the number 0.
  std::optional<std::int64_t> lowest() const {
    std::int64_t position = exponent_ - fraction_;
    for (std::size_t i = text_.size(); i-- > 0;) {
      if (text_[i] == '.' || text_[i] == ',') continue;
      if (text_[i] != '0') return position;
      ++position;
    }
    return std::nullopt;
  }

 private:
  std::string_view text_;
  std::int64_t exponent_;
  std::size_t point_ = 0;
  std::int64_t count_ = 0;
  std::int64_t fraction_ = 0;
};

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
