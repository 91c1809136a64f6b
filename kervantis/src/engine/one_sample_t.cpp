// one_sample_t: Student's t of a zero mean with its two-sided P-value, in the
// arithmetic of the count type: the dialogue's one-sample t line in single
// precision, a run in one command in double.
#include <cmath>

#include "engine/t_arithmetic.h"
#include "kervantis/exact_tests.h"

namespace kervantis {

template <class Real>
TFigures<Real> one_sample_t(std::span<const Real> values) {
  if (const int exponent = t_scale_exponent(values); exponent != 0) {
    const std::vector<Real> scaled = scaled_by_power_of_two(values, exponent);
    return one_sample_t<Real>(std::span<const Real>(scaled));
  }
  TFigures<Real> r;
  const auto n = static_cast<std::int64_t>(values.size());
  if (equal_values(values)) return r;
  const Real mean = mean_of(values);
  const Real ss = add_squares_about(values, mean, Real(0));
  if (ss <= Real(0)) return r;
  r.made = true;
  r.df = n - 1;
  const Real standard_error = std::sqrt(ss / static_cast<Real>(r.df * n));
  r.t = mean / standard_error;
  r.p_value = student_t_p_value(r.t, r.df);
  return r;
}

template TFigures<float> one_sample_t<float>(std::span<const float>);
template TFigures<double> one_sample_t<double>(std::span<const double>);

}  // namespace kervantis
