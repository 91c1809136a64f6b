// tilted_figures: the conditional distribution of the total of the first
// cells at a common odds ratio psi = e^u, P(S = s) proportional to
// w(s) e^(u s): its mean, variance and tails with the derivatives of their
// logarithms, each sum taken relative to its largest term. The distribution
// is log-concave (a convolution of hypergeometric ones), so its largest
// term is found by bisection on the differences of the logarithms, and the
// sums run outward from it until the terms fall below e^-64 of it (all
// further ones are smaller still, and together below 1e-16 of the sums).
#include <algorithm>
#include <cmath>

#include "mulberan/exact_odds_ratio.h"

namespace mulberan {

namespace {

// The index of the largest term of log_weight(s) + u (s - k): the first s
// at which the next term is no larger.
std::size_t largest_term(std::span<const double> log_weight, double u) {
  std::size_t low = 0;
  std::size_t high = log_weight.size() - 1;
  while (low < high) {
    const std::size_t mid = low + (high - low) / 2;
    if (log_weight[mid + 1] - log_weight[mid] + u > 0.0) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  return low;
}

}  // namespace

TiltedFigures tilted_figures(std::span<const double> log_weight, std::size_t observed_index,
                             double u) {
  constexpr double negligible = -64.0;
  const auto offset = [observed_index](std::size_t s) {
    return static_cast<double>(s) - static_cast<double>(observed_index);
  };
  const std::size_t peak = largest_term(log_weight, u);
  const double largest = log_weight[peak] + u * offset(peak);
  // Sums of e^(term - largest), of it times s - k and times (s - k)^2, the
  // whole and over either tail.
  double total = 0.0;
  double first = 0.0;
  double second = 0.0;
  double less = 0.0;
  double less_first = 0.0;
  double greater = 0.0;
  double greater_first = 0.0;
  const auto add = [&](std::size_t s) {
    const double x = offset(s);
    const double exponent = log_weight[s] + u * x - largest;
    if (exponent < negligible) return false;
    const double term = std::exp(exponent);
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
    return true;
  };
  add(peak);
  for (std::size_t s = peak + 1; s < log_weight.size() && add(s); ++s) {
  }
  for (std::size_t s = peak; s > 0 && add(s - 1); --s) {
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
