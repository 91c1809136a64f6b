// log_weights_about: the natural logarithms of the weights of the totals
// relative to the observed total's, log(m / m_s) + (e - e_s) log 2, small
// near the observed total where the estimate and interval draw their digits.
#include <cmath>

#include "mulberan/exact_odds_ratio.h"

namespace mulberan {

std::vector<double> log_weights_about(const FirstCellsDistribution& distribution,
                                      std::int64_t observed) {
  const std::vector<ScaledNumber>& w = distribution.weight;
  const ScaledNumber at = w[static_cast<std::size_t>(observed - distribution.least)];
  std::vector<double> log_weight(w.size());
  for (std::size_t s = 0; s < w.size(); ++s) {
    log_weight[s] = w[s].mantissa == 0.0 ? -HUGE_VAL
                                         : std::log(w[s].mantissa / at.mantissa) +
                                               static_cast<double>(w[s].exponent - at.exponent) *
                                                   0.69314718055994530942;
  }
  return log_weight;
}

}  // namespace mulberan
