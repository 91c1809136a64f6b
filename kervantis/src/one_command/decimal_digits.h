// The digits of a number's decimal text by their decimal position, for the
// exact arithmetic on the texts of a CSV file.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "onecommand/decimal.h"

namespace kervantis {

// The digits of a decimal text, addressed by decimal position (0 units, -1
// tenths, ...).
class Digits {
 public:
  explicit Digits(const onecommand::DecimalNumber& n) : text_(n.mantissa), exponent_(n.exponent) {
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

  // The position of the highest digit written (it may be 0).
  std::int64_t highest() const { return exponent_ - fraction_ + count_ - 1; }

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

}  // namespace kervantis
