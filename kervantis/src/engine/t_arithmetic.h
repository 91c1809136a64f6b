// Steps of the t statistics in the arithmetic of each count type.
#pragma once

#include <cmath>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

#include "probability/double_precision.h"
#include "probability/probability.h"

namespace kervantis {

// Whether the values are all equal: then there is no variance, whatever the
// rounding of their mean makes of the sum of squares (ten times 0.1 gave one
// of 5.6e-16 in single precision, and t = 4.0e7).
template <class Real>
bool equal_values(std::span<const Real> values) {
  for (Real v : values) {
    if (!(v == values[0])) return false;
  }
  return true;
}

// The power of 2 near the largest magnitude of double values whose squares
// would overflow or vanish (beyond 2^400 or below 2^-400), by which they are
// scaled exactly before a t statistic (which the scale leaves as it is) and
// its interval; 0 for other values, and always in single precision, whose
// figures stay as they are.
template <class Real>
int t_scale_exponent(std::span<const Real> values) {
  if constexpr (!std::is_same_v<Real, double>) {
    return 0;
  } else {
    double largest = 0.0;
    for (double v : values) largest = std::fmax(largest, std::fabs(v));
    if (!(largest > 0x1p400 || (largest > 0.0 && largest < 0x1p-400))) return 0;
    if (!std::isfinite(largest)) return 0;
    int exponent = 0;
    std::frexp(largest, &exponent);
    return exponent;
  }
}

// The values times 2^-exponent, exactly (but for parts below the smallest
// double).
template <class Real>
std::vector<Real> scaled_by_power_of_two(std::span<const Real> values, int exponent) {
  std::vector<Real> scaled(values.begin(), values.end());
  for (Real& v : scaled) v = std::ldexp(v, -exponent);
  return scaled;
}

// The mean of the values, summed in order, in the arithmetic of Real.
template <class Real>
Real mean_of(std::span<const Real> values) {
  Real sum = 0;
  for (Real v : values) sum = sum + v;
  return sum / static_cast<Real>(values.size());
}

// ss plus the squared differences of the values from mean, added in order.
template <class Real>
Real add_squares_about(std::span<const Real> values, Real mean, Real ss) {
  for (Real v : values) {
    const Real d = v - mean;
    ss = ss + d * d;
  }
  return ss;
}

// P(|T| >= |t|) for Student's t with df degrees of freedom: twice the
// single-precision lower tail at -|t| (the dialogue's figure), or, in double,
// the regularized incomplete beta I_x(df/2, 1/2) at x = df / (df + t^2),
// with 1 - x = t^2 / (df + t^2) formed apart so that both keep their digits.
template <class Real>
Real student_t_p_value(Real t, std::int64_t df) {
  if constexpr (std::is_same_v<Real, float>) {
    return 2.0f * probability::student_t_tail(-std::fabs(t), static_cast<std::int32_t>(df));
  } else {
    const double nu = static_cast<double>(df);
    const double t2 = t * t;
    return probability::double_precision::incomplete_beta(0.5 * nu, 0.5, nu / (nu + t2),
                                                          t2 / (nu + t2));
  }
}

}  // namespace kervantis
