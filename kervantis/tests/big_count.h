// A whole number of any size for the tests' own exact counts (32-bit digits
// from the lowest), not the program's arithmetic: sums, products, the
// difference of a larger and a smaller, exact division by a small number,
// and the value rounded to double.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace kervantis::testing {

class BigCount {
 public:
  BigCount() = default;
  explicit BigCount(std::uint32_t v) {
    if (v != 0) digits_.push_back(v);
  }
  BigCount& operator+=(const BigCount& other) {
    if (digits_.size() < other.digits_.size()) digits_.resize(other.digits_.size(), 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < digits_.size(); ++i) {
      const std::uint64_t sum =
          carry + digits_[i] + (i < other.digits_.size() ? other.digits_[i] : 0u);
      digits_[i] = static_cast<std::uint32_t>(sum);
      carry = sum >> 32;
    }
    if (carry != 0) digits_.push_back(static_cast<std::uint32_t>(carry));
    return *this;
  }
  // this - other, other at most this.
  BigCount& operator-=(const BigCount& other) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < digits_.size(); ++i) {
      std::int64_t d = static_cast<std::int64_t>(digits_[i]) - borrow -
                       (i < other.digits_.size() ? static_cast<std::int64_t>(other.digits_[i]) : 0);
      borrow = d < 0 ? 1 : 0;
      digits_[i] = static_cast<std::uint32_t>(d + (borrow << 32));
    }
    trim();
    return *this;
  }
  friend BigCount operator*(const BigCount& a, const BigCount& b) {
    BigCount p;
    if (a.digits_.empty() || b.digits_.empty()) return p;
    p.digits_.assign(a.digits_.size() + b.digits_.size(), 0);
    for (std::size_t i = 0; i < a.digits_.size(); ++i) {
      std::uint64_t carry = 0;
      for (std::size_t j = 0; j < b.digits_.size(); ++j) {
        const std::uint64_t t =
            static_cast<std::uint64_t>(a.digits_[i]) * b.digits_[j] + p.digits_[i + j] + carry;
        p.digits_[i + j] = static_cast<std::uint32_t>(t);
        carry = t >> 32;
      }
      p.digits_[i + b.digits_.size()] = static_cast<std::uint32_t>(carry);
    }
    p.trim();
    return p;
  }
  // this x m / d, d dividing the product exactly.
  BigCount times_over(std::uint32_t m, std::uint32_t d) const {
    BigCount p = *this * BigCount(m);
    std::uint64_t rest = 0;
    for (std::size_t i = p.digits_.size(); i-- > 0;) {
      const std::uint64_t cur = (rest << 32) | p.digits_[i];
      p.digits_[i] = static_cast<std::uint32_t>(cur / d);
      rest = cur % d;
    }
    p.trim();
    return p;
  }
  bool operator==(const BigCount& other) const = default;
  // The value as mantissa x 2^exponent, the mantissa from the top 96 bits.
  double mantissa() const {
    double m = 0;
    for (std::size_t i = digits_.size(); i-- > low();) m = m * 4294967296.0 + digits_[i];
    return m;
  }
  int exponent() const { return 32 * static_cast<int>(low()); }
  double value() const { return std::ldexp(mantissa(), exponent()); }
  // this / other, correctly to about 2^-90 before the one rounding.
  double over(const BigCount& other) const {
    return std::ldexp(mantissa() / other.mantissa(), exponent() - other.exponent());
  }

 private:
  std::size_t low() const { return digits_.size() > 3 ? digits_.size() - 3 : 0; }
  void trim() {
    while (!digits_.empty() && digits_.back() == 0) digits_.pop_back();
  }
  std::vector<std::uint32_t> digits_;
};

// C(n, 0..k): each from the one before, times (n - j) over (j + 1).
inline std::vector<BigCount> binomial_row(std::int64_t n, std::int64_t k) {
  std::vector<BigCount> row(static_cast<std::size_t>(k) + 1);
  row[0] = BigCount(1);
  for (std::int64_t j = 0; j < k; ++j) {
    row[static_cast<std::size_t>(j) + 1] =
        j < n ? row[static_cast<std::size_t>(j)].times_over(static_cast<std::uint32_t>(n - j),
                                                            static_cast<std::uint32_t>(j + 1))
              : BigCount();
  }
  return row;
}

}  // namespace kervantis::testing
