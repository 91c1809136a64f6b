// exact_odds_ratio_interval: the exact conditional interval for a common odds
// ratio: its ends are the psi at which one tail of the conditional
// distribution of the total of the first cells equals the level's share,
// each solved on log P against log psi (both tails are monotone in psi).
#include <cmath>

#include "increasing_root.h"
#include "mulberan/exact_odds_ratio.h"

namespace mulberan {

std::array<double, 2> exact_odds_ratio_interval(std::span<const double> log_weight,
                                                std::size_t observed_index, double level,
                                                onecommand::Alternative alternative,
                                                const onecommand::Deadline& deadline,
                                                bool& stopped) {
  using onecommand::Alternative;
  const double share = alternative == Alternative::two_sided ? (1.0 - level) / 2.0 : 1.0 - level;
  const double log_share = std::log(share);
  std::array<double, 2> ends = {0.0, HUGE_VAL};
  // The lower end: P(S >= s) rises with psi to share.
  if (alternative != Alternative::less && observed_index > 0) {
    const auto upper_tail = [&](double u) {
      const TiltedFigures t = tilted_figures(log_weight, observed_index, u);
      return std::pair<double, double>{t.log_greater - log_share, t.slope_greater};
    };
    ends[0] = std::exp(increasing_root(upper_tail, deadline, stopped));
  }
  // The upper end: P(S <= s) falls with psi to share.
  if (alternative != Alternative::greater && observed_index + 1 < log_weight.size() && !stopped) {
    const auto lower_tail = [&](double u) {
      const TiltedFigures t = tilted_figures(log_weight, observed_index, u);
      return std::pair<double, double>{log_share - t.log_less, -t.slope_less};
    };
    ends[1] = std::exp(increasing_root(lower_tail, deadline, stopped));
  }
  return ends;
}

}  // namespace mulberan
