// walsh_sums_at_most: how many sums w_i + w_j, i <= j, of sorted whole numbers
// are at most s, in one pass of two pointers over the sorted values.
#include "kervantis/estimates.h"

namespace kervantis {
// Sums w_i + w_j, i <= j, at most s.
std::int64_t walsh_sums_at_most(std::span<const std::int64_t> a, std::int64_t s) {
  std::int64_t count = 0;
  auto j = static_cast<std::int64_t>(a.size()) - 1;
  for (std::int64_t i = 0; i <= j; ++i) {
    while (j >= i && a[i] + a[j] > s) --j;
    if (j >= i) count += j - i + 1;
  }
  return count;
}
}  // namespace kervantis
