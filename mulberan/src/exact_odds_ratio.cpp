// exact_odds_ratio: the whole exact conditional inference on a common odds
// ratio over 2 x 2 strata: the distribution of the total of the first cells,
// its P-values, the conditional maximum-likelihood estimate and the exact
// interval.
#include "mulberan/exact_odds_ratio.h"

#include <cmath>

namespace mulberan {

ExactOddsRatio exact_odds_ratio(std::span<const Stratum2x2> strata, double level,
                                onecommand::Alternative alternative,
                                const onecommand::Deadline& deadline, std::uint64_t max_bytes) {
  ExactOddsRatio r;
  for (const Stratum2x2& s : strata) r.observed += s.a;
  FirstCellsDistribution distribution;
  r.stop = first_cells_distribution(strata, deadline, max_bytes, distribution);
  if (r.stop != ExactStop::none) return r;
  r.p = exact_p_values(distribution, r.observed);
  r.p_made = true;
  const double nan = std::nan("");
  r.single_outcome = distribution.weight.size() == 1;
  if (r.single_outcome) {
    r.estimate = nan;
    r.interval = {nan, nan};
    return r;
  }
  const std::vector<double> log_weight = log_weights_about(distribution, r.observed);
  const auto k = static_cast<std::size_t>(r.observed - distribution.least);
  bool stopped = false;
  r.estimate = conditional_odds_ratio(log_weight, k, deadline, stopped);
  if (!stopped) {
    r.interval = exact_odds_ratio_interval(log_weight, k, level, alternative, deadline, stopped);
  }
  if (stopped) {
    r.stop = ExactStop::time;
    r.estimate = nan;
    r.interval = {nan, nan};
    return r;
  }
  r.odds_ratio_made = true;
  return r;
}

}  // namespace mulberan
