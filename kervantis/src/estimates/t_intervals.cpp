// one_sample_t_interval and two_sample_t_interval: the mean (or difference
// of means) with the interval of Student's t, mean -/+ t(q, df) times its
// standard error, in double, from the values the t-test reads.
#include <cmath>
#include <limits>

#include "engine/t_arithmetic.h"
#include "kervantis/estimates.h"

namespace kervantis {
namespace {

// Builds the interval around a centre the caller has computed. A two-sided interval splits alpha
// between both ends, a one-sided one spends it all at its single finite end: at level 0.95 the
// quantile is taken at 0.025 or at 0.05.
TInterval about(double estimate, double standard_error, std::int64_t df, double level,
                Sides sides) {
  TInterval r;
  r.made = true;
  r.estimate = estimate;
  const double alpha = 1.0 - level;
  const double q = probability::double_precision::student_t_upper_quantile(
      sides == Sides::two ? alpha / 2.0 : alpha, static_cast<double>(df));
  const double reach = q * standard_error;
  constexpr double infinity = std::numeric_limits<double>::infinity();
  r.lower = sides == Sides::less ? -infinity : estimate - reach;
  r.upper = sides == Sides::greater ? infinity : estimate + reach;
  return r;
}

}  // namespace

// The interval of values scaled by 2^-exponent, scaled back.
TInterval scaled_back(TInterval r, int exponent) {
  // Scaling by a power of two leaves an infinite end infinite, so one-sided intervals pass through
  // unharmed.
  r.estimate = std::ldexp(r.estimate, exponent);
  r.lower = std::ldexp(r.lower, exponent);
  r.upper = std::ldexp(r.upper, exponent);
  return r;
}

TInterval one_sample_t_interval(std::span<const double> values, double level, Sides sides) {
  // The recursion ends once the scaled values give exponent 0.
  if (const int exponent = t_scale_exponent(values); exponent != 0) {
    const std::vector<double> scaled = scaled_by_power_of_two(values, exponent);
    return scaled_back(one_sample_t_interval(scaled, level, sides), exponent);
  }
  const auto n = static_cast<std::int64_t>(values.size());
  // Equal values are caught before the squares are summed, since a rounded mean could leave a tiny
  // sum above 0.
  if (n < 2 || equal_values(values)) return {};
  const double mean = mean_of(values);
  const double ss = add_squares_about(values, mean, 0.0);
  if (ss <= 0.0) return {};
  const std::int64_t df = n - 1;
  // For 1, 2, 3 the squares sum to 2, so the standard error is sqrt(2 / (2 x 3)), about 0.577.
  return about(mean, std::sqrt(ss / static_cast<double>(df * n)), df, level, sides);
}

TInterval two_sample_t_interval(std::span<const double> values, std::size_t n1, double level,
                                Sides sides) {
  if (const int exponent = t_scale_exponent(values); exponent != 0) {
    const std::vector<double> scaled = scaled_by_power_of_two(values, exponent);
    return scaled_back(two_sample_t_interval(scaled, n1, level, sides), exponent);
  }
  // n1 must not exceed the number of values.
  const std::span<const double> first = values.first(n1);
  const std::span<const double> second = values.subspan(n1);
  // Three values at least keep df at 1 or more.
  if (first.empty() || second.empty() || values.size() < 3) return {};
  if (equal_values(first) && equal_values(second)) return {};
  const double mean1 = mean_of(first);
  const double mean2 = mean_of(second);
  // The first sample's sum starts the second's, each about its own mean.
  const double ss = add_squares_about(second, mean2, add_squares_about(first, mean1, 0.0));
  if (ss <= 0.0) return {};
  const auto df = static_cast<std::int64_t>(values.size()) - 2;
  const double variance =
      (ss / static_cast<double>(df)) *
      (1.0 / static_cast<double>(first.size()) + 1.0 / static_cast<double>(second.size()));
  return about(mean1 - mean2, std::sqrt(variance), df, level, sides);
}

}  // namespace kervantis
