// two_sample_t: the pooled-variance t of two samples with its two-sided
// P-value, in the arithmetic of the count type: the dialogue's two-sample t
// line in single precision, a run in one command in double.
#include <cmath>

#include "engine/t_arithmetic.h"
#include "kervantis/exact_tests.h"

namespace kervantis {
template <class Real>
TFigures<Real> two_sample_t(std::span<const Real> values, std::size_t n1) {
  if (const int exponent = t_scale_exponent(values); exponent != 0) {
    const std::vector<Real> scaled = scaled_by_power_of_two(values, exponent);
    return two_sample_t<Real>(std::span<const Real>(scaled), n1);
  }
  TFigures<Real> r;
  const std::span<const Real> first = values.first(n1);
  const std::span<const Real> second = values.subspan(n1);
  // Samples each of equal values have no variance within them.
  if (equal_values(first) && equal_values(second)) return r;
  const auto n = static_cast<std::int64_t>(values.size());
  const Real mean1 = mean_of(first);
  const Real mean2 = mean_of(second);
  const Real ss = add_squares_about(second, mean2, add_squares_about(first, mean1, Real(0)));
  if (ss <= Real(0)) return r;
  r.made = true;
  r.df = n - 2;
  const Real variance =
      (ss / static_cast<Real>(r.df)) *
      (Real(1) / static_cast<Real>(first.size()) + Real(1) / static_cast<Real>(second.size()));
  r.t = (mean1 - mean2) / std::sqrt(variance);
  r.p_value = student_t_p_value(r.t, r.df);
  return r;
}

template TFigures<float> two_sample_t<float>(std::span<const float>, std::size_t);
template TFigures<double> two_sample_t<double>(std::span<const double>, std::size_t);

}  // namespace kervantis
