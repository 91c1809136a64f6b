// guess_rank_test_ends: where the normal approximation of a rank test puts
// the ends of its interval, the first shifts the searches for the exact ends
// try.
#include <algorithm>
#include <cmath>

#include "kervantis/estimates.h"

namespace kervantis {
namespace {

// The sum of g^3 - g over the groups of equal values of a sorted list.
double tie_sum(std::span<const std::int64_t> sorted) {
  double sum = 0.0;
  for (std::size_t i = 0; i < sorted.size();) {
    std::size_t j = i;
    while (j < sorted.size() && sorted[j] == sorted[i]) ++j;
    const auto g = static_cast<double>(j - i);
    sum += g * g * g - g;
    i = j;
  }
  return sum;
}

}  // namespace

void guess_rank_test_ends(ShiftGrid& grid, const ShiftBreakpoints& breakpoints,
                          std::span<const std::int64_t> sorted_x,
                          std::span<const std::int64_t> sorted_y, double z) {
  // Between two breakpoints the values tie only where they are equal (no
  // difference is 0 and no x less the shift equals a y), so the variance of
  // the ranks is the same in every gap.
  double variance = 0.0;
  const auto n1 = static_cast<double>(sorted_x.size());
  if (sorted_y.empty()) {
    // The number of Walsh averages above the shift is the sum of the ranks of
    // the positive differences: (sum of the squared mid-ranks) / 4.
    variance = (n1 * (n1 + 1.0) * (2.0 * n1 + 1.0) / 6.0 - tie_sum(sorted_x) / 12.0) / 4.0;
  } else {
    // The number of differences above the shift is sample 1's rank sum less
    // n1 (n1 + 1) / 2.
    const auto n2 = static_cast<double>(sorted_y.size());
    const double n = n1 + n2;
    variance = n1 * n2 * (n + 1.0) / 12.0 -
               n1 * n2 * (tie_sum(sorted_x) + tie_sum(sorted_y)) / (12.0 * n * (n - 1.0));
  }
  const auto count = static_cast<double>(breakpoints.count());
  if (!(variance > 0.0) || !std::isfinite(z) || count < 1.0) return;
  // The lower end is where the count above the shift reaches its upper
  // bound, count / 2 + z sd: the breakpoint of rank count / 2 - z sd.
  const double rank = count / 2.0 - z * std::sqrt(variance);
  auto at_rank = [&](double k) {
    const auto whole = static_cast<std::int64_t>(std::clamp(std::round(k), 1.0, count));
    return static_cast<double>(breakpoints.select(whole));
  };
  grid.guess_lower = at_rank(rank);
  grid.guess_upper = at_rank(count + 1.0 - rank);
}

}  // namespace kervantis
