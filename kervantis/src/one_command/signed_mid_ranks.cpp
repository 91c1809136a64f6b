// signed_mid_ranks: the Wilcoxon tests' scores for a run in one command:
// signed mid-ranks of whole-number magnitudes, by one sort, at any size.
#include <algorithm>
#include <numeric>

#include "kervantis/one_command.h"

namespace kervantis {

std::int64_t signed_mid_ranks(std::span<const std::int64_t> values, std::span<std::int64_t> ranks,
                              std::span<std::size_t> order) {
  auto magnitude = [&values](std::size_t i) { return values[i] < 0 ? -values[i] : values[i]; };
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(),
            [&](std::size_t i, std::size_t j) { return magnitude(i) < magnitude(j); });
  bool all_even = true;
  for (std::size_t first = 0; first < order.size();) {
    std::size_t last = first;  // the tied magnitudes take sorted places first..last
    while (last + 1 < order.size() && magnitude(order[last + 1]) == magnitude(order[first])) {
      ++last;
    }
    // Twice the mid-rank of places first + 1 .. last + 1.
    const auto doubled = static_cast<std::int64_t>(first + last + 2);
    all_even = all_even && doubled % 2 == 0;
    for (std::size_t p = first; p <= last; ++p) {
      ranks[order[p]] = values[order[p]] < 0 ? -doubled : doubled;
    }
    first = last + 1;
  }
  if (!all_even) return 2;
  for (std::int64_t& r : ranks.first(values.size())) r /= 2;
  return 1;
}

}  // namespace kervantis
