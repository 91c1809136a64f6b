// binomial_coefficient: C(n, k) exactly, in a whole number of as many 32-bit
// digits as it takes, then rounded to a double's 53 bits with its power of 2
// apart, so that a number of splits beyond the range of double keeps its
// digits.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/exact_sums.h"

namespace kervantis {

ScaledNumber binomial_coefficient(std::int64_t n, std::int64_t k) {
  k = std::min(k, n - k);
  // C(n - k + i, i) for i = 0..k, each step whole: times (n - k + i), then
  // exactly divided by i. Digits from the lowest.
  std::vector<std::uint32_t> digits{1};
  for (std::int64_t i = 1; i <= k; ++i) {
    const auto factor = static_cast<std::uint64_t>(n - k + i);
    std::uint64_t carry = 0;
    for (std::uint32_t& d : digits) {
      const std::uint64_t product = d * factor + carry;
      d = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    while (carry != 0) {
      digits.push_back(static_cast<std::uint32_t>(carry));
      carry >>= 32;
    }
    const auto divisor = static_cast<std::uint64_t>(i);
    std::uint64_t remainder = 0;
    for (std::size_t j = digits.size(); j-- > 0;) {
      const std::uint64_t part = (remainder << 32) | digits[j];
      digits[j] = static_cast<std::uint32_t>(part / divisor);
      remainder = part % divisor;
    }
    while (digits.size() > 1 && digits.back() == 0) digits.pop_back();
  }
  // The top three digits (96 bits) carry more than a double holds; those
  // below shift the value by less than 2^-64 of it.
  ScaledNumber r;
  const std::size_t top = digits.size();
  for (std::size_t j = top; j-- > (top >= 3 ? top - 3 : 0);) {
    r.mantissa = r.mantissa * 4294967296.0 + digits[j];
  }
  r.exponent = 32 * static_cast<std::int64_t>(top >= 3 ? top - 3 : 0);
  return r;
}

}  // namespace kervantis
