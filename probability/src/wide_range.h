// Names of the double-precision pieces kept for callers outside this library
// that used them before the one double-precision set (double_precision.h):
// each is the same procedure under its older name.
#pragma once

#include "double_parts.h"
#include "probability/double_precision.h"

namespace probability::wide {

inline double regularized_beta(double a, double b, double x, double y) {
  return double_precision::incomplete_beta(a, b, x, y);
}

inline double binomial_deviance(double x, double m) {
  return double_precision::binomial_deviance(x, m);
}

inline double binomial_deviance(double x, double m, double x_minus_m) {
  return double_precision::binomial_deviance(x, m, x_minus_m);
}

inline double stirling_error(double z) { return double_precision::stirling_error(z); }

}  // namespace probability::wide
