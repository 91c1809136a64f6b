// select_difference: the k-th smallest difference x_i - y_j of two sorted
// lists, without forming the n1 n2 differences: a bisection over the value,
// each step counting the differences at most it in one linear pass.
#include "kervantis/estimates.h"

namespace kervantis {

std::int64_t select_difference(std::span<const std::int64_t> sorted_x,
                               std::span<const std::int64_t> sorted_y, std::int64_t k) {
  std::int64_t low = sorted_x.front() - sorted_y.back();
  std::int64_t high = sorted_x.back() - sorted_y.front();
  while (low < high) {
    const std::int64_t middle = low + (high - low) / 2;
    if (differences_at_most(sorted_x, sorted_y, middle) >= k) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return low;
}

}  // namespace kervantis
