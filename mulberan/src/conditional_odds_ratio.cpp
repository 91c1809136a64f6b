// conditional_odds_ratio: the conditional maximum-likelihood estimate of a
// common odds ratio, the psi at which the conditional mean of the total of
// the first cells equals its observed value (the likelihood's derivative in
// log psi is s - E(S), its slope -Var(S)).
#include <cmath>

#include "increasing_root.h"
#include "mulberan/exact_odds_ratio.h"

namespace mulberan {

double conditional_odds_ratio(std::span<const double> log_weight, std::size_t observed_index,
                              const onecommand::Deadline& deadline, bool& stopped) {
  if (observed_index == 0) return 0.0;
  if (observed_index + 1 == log_weight.size()) return HUGE_VAL;
  const auto mean = [&](double u) {
    const TiltedFigures t = tilted_figures(log_weight, observed_index, u);
    return std::pair<double, double>{t.mean, t.variance};
  };
  return std::exp(increasing_root(mean, deadline, stopped));
}

}  // namespace mulberan
