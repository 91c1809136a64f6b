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
  // The strict tails and the observed weight, each a sum of positive terms,
  // make the whole without a difference.
  ScaledNumber below;
  ScaledNumber above;
  ScaledNumber two_sided;
  for (std::size_t s = 0; s < w.size(); ++s) {
    if (s < k) below = scaled_sum(below, w[s]);
    if (s > k) above = scaled_sum(above, w[s]);
    if (scaled_not_above(w[s], bound)) two_sided = scaled_sum(two_sided, w[s]);
  }
  const ScaledNumber less = scaled_sum(below, w[k]);
  const ScaledNumber greater = scaled_sum(above, w[k]);
  const ScaledNumber total = scaled_sum(less, above);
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
