// exact_p_values: the one-sided and two-sided exact P-values of an observed
// total of the first cells, each tail summed as itself (never as 1 less the
// other) so that a small one keeps its relative digits.
#include <algorithm>

#include "mulberan/exact_odds_ratio.h"

namespace mulberan {

ExactPValues exact_p_values(const FirstCellsDistribution& distribution, std::int64_t observed) {
  const std::vector<ScaledNumber>& w = distribution.weight;
  const auto k = static_cast<std::size_t>(observed - distribution.least);
  // Ties within a relative 1e-7 count as no more likely than the observed.
  const ScaledNumber bound = scaled_product(w[k], 1.0 + 1e-7);
  ScaledNumber total;
  ScaledNumber less;
  ScaledNumber greater;
  ScaledNumber two_sided;
  for (std::size_t s = 0; s < w.size(); ++s) {
    total = scaled_sum(total, w[s]);
    if (s <= k) less = scaled_sum(less, w[s]);
    if (s >= k) greater = scaled_sum(greater, w[s]);
    if (scaled_not_above(w[s], bound)) two_sided = scaled_sum(two_sided, w[s]);
  }
  ExactPValues p;
  p.less = std::min(1.0, scaled_ratio(less, total));
  p.greater = std::min(1.0, scaled_ratio(greater, total));
  p.two_sided = std::min(1.0, scaled_ratio(two_sided, total));
  p.log10_less = std::min(0.0, scaled_log10_ratio(less, total));
  p.log10_greater = std::min(0.0, scaled_log10_ratio(greater, total));
  p.log10_two_sided = std::min(0.0, scaled_log10_ratio(two_sided, total));
  return p;
}

}  // namespace mulberan
