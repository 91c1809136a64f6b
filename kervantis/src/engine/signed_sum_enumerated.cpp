// signed_sum_enumerated: the exact tails of the sum of the plus-signed
// scores from every one of the 2^m sign assignments, each counted once: the
// plus-signed sums of the first half of the magnitudes and of the second
// half, listed and sorted, and the pairs of a sum from each whose total is
// at most (at least) the statistic counted by one pass of two fingers
// (Horowitz and Sahni's split of a subset-sum enumeration). 2^(m/2) sums a
// half where the table would take a count for every sum of the magnitudes:
// a handful of values with many decimals is counted at once.
//   Horowitz, E. and Sahni, S. (1974), J. ACM 21, 277-292.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/exact_sums.h"
#include "kervantis/exact_tests.h"

namespace kervantis {
namespace {

// The plus-signed sums of every sign assignment of the magnitudes, sorted.
std::vector<std::int64_t> sorted_sums(std::span<const std::int64_t> magnitudes) {
  std::vector<std::int64_t> sums{0};
  sums.reserve(std::size_t{1} << magnitudes.size());
  for (std::int64_t a : magnitudes) {
    const std::size_t before = sums.size();
    for (std::size_t i = 0; i < before; ++i) sums.push_back(sums[i] + a);
  }
  std::sort(sums.begin(), sums.end());
  return sums;
}

// The pairs (x, y) of x in low and y in high, both ascending, with x + y at
// most bound.
std::int64_t pairs_at_most(const std::vector<std::int64_t>& low,
                           const std::vector<std::int64_t>& high, std::int64_t bound) {
  std::int64_t count = 0;
  std::size_t j = high.size();  // high[0..j-1] are those with x + high[.] <= bound
  for (std::int64_t x : low) {
    while (j > 0 && x + high[j - 1] > bound) --j;
    if (j == 0) break;
    count += static_cast<std::int64_t>(j);
  }
  return count;
}

}  // namespace

bool signed_sum_enumerates(std::span<const std::int64_t> magnitudes, std::int64_t need) {
  const auto m = static_cast<std::int64_t>(magnitudes.size());
  if (m > max_enumerated_scores) return false;
  const double listed = std::ldexp(1.0, static_cast<int>((m + 1) / 2));
  // Listing and sorting the halves' sums against a table's additions.
  const double visits = listed * (static_cast<double>(m) + 8.0);
  const double additions = static_cast<double>(m) * static_cast<double>(need) / 2.0;
  return visits < additions;
}

std::uint64_t signed_sum_enumeration_memory(std::size_t m) {
  return ((std::uint64_t{1} << (m / 2)) + (std::uint64_t{1} << ((m + 1) / 2))) *
         sizeof(std::int64_t);
}

ExactTest<double> signed_sum_enumerated(std::span<const std::int64_t> magnitudes,
                                        std::int64_t statistic) {
  ExactTest<double> result;
  result.fits = true;
  result.statistic = statistic;
  const std::size_t m = magnitudes.size();
  const std::vector<std::int64_t> first = sorted_sums(magnitudes.first(m / 2));
  const std::vector<std::int64_t> second = sorted_sums(magnitudes.subspan(m / 2));
  const std::int64_t at_most = pairs_at_most(first, second, statistic);
  const std::int64_t below = pairs_at_most(first, second, statistic - 1);
  const std::int64_t all = std::int64_t{1} << m;
  const auto low = static_cast<double>(at_most);
  const auto high = static_cast<double>(all - below);
  set_double_figures(result, low, high, static_cast<double>(all), static_cast<double>(all), 0);
  return result;
}

}  // namespace kervantis
