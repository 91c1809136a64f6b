// select_walsh_sum: the k-th smallest sum w_i + w_j, i <= j, of sorted whole
// numbers, without forming the n(n+1)/2 sums: a bisection over the value,
// each step counting the sums at most it in one linear pass (the two
// pointers of a sorted matrix search).
#include "kervantis/estimates.h"

namespace kervantis {

std::int64_t select_walsh_sum(std::span<const std::int64_t> sorted, std::int64_t k) {
  std::int64_t low = 2 * sorted.front();  // at most k sums lie below
  std::int64_t high = 2 * sorted.back();  // at least k sums lie at or below
  while (low < high) {
    const std::int64_t middle = low + (high - low) / 2;
    if (walsh_sums_at_most(sorted, middle) >= k) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return low;
}

}  // namespace kervantis
