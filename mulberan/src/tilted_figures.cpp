// tilted_figures: the conditional distribution of the total of the first
// cells at a common odds ratio psi = e^u, P(S = s) proportional to
// w(s) e^(u s): its mean, variance and tails with the derivatives of their
// logarithms, each sum taken relative to its largest term.
#include <algorithm>
#include <cmath>

#include "mulberan/exact_odds_ratio.h"

namespace mulberan {

TiltedFigures tilted_figures(std::span<const double> log_weight, std::size_t observed_index,
                             double u) {
  const auto offset = [observed_index](std::size_t s) {
    return static_cast<double>(s) - static_cast<double>(observed_index);
  };
  double largest = -HUGE_VAL;
  for (std::size_t s = 0; s < log_weight.size(); ++s) {
    largest = std::max(largest, log_weight[s] + u * offset(s));
  }
  // Sums of e^(term - largest), of it times s - k and times (s - k)^2, the
  // whole and over either tail.
  double total = 0.0;
  double first = 0.0;
  double second = 0.0;
  double less = 0.0;
  double less_first = 0.0;
  double greater = 0.0;
  double greater_first = 0.0;
  for (std::size_t s = 0; s < log_weight.size(); ++s) {
    const double x = offset(s);
    const double term = std::exp(log_weight[s] + u * x - largest);
    total += term;
    first += term * x;
    second += term * x * x;
    if (s <= observed_index) {
      less += term;
      less_first += term * x;
    }
    if (s >= observed_index) {
      greater += term;
      greater_first += term * x;
    }
  }
  TiltedFigures t;
  t.mean = first / total;
  t.variance = std::max(0.0, second / total - t.mean * t.mean);
  t.log_less = std::log(less) - std::log(total);
  t.log_greater = std::log(greater) - std::log(total);
  t.slope_less = less > 0.0 ? less_first / less - t.mean : 0.0;
  t.slope_greater = greater > 0.0 ? greater_first / greater - t.mean : 0.0;
  return t;
}

}  // namespace mulberan
