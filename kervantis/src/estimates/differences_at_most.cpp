// differences_at_most: how many differences x_i - y_j of two sorted lists are
// at most s, in one pass of two pointers over the lists.
#include "kervantis/estimates.h"

namespace kervantis {
// Differences x_i - y_j at most s: for each x_i, the y_j of at least x_i - s.
std::int64_t differences_at_most(std::span<const std::int64_t> x, std::span<const std::int64_t> y,
                                 std::int64_t s) {
  std::int64_t count = 0;
  std::size_t j = 0;  // the first y_j at least x_i - s
  for (std::int64_t xi : x) {
    while (j < y.size() && y[j] < xi - s) ++j;
    count += static_cast<std::int64_t>(y.size() - j);
  }
  return count;
}
}  // namespace kervantis
