// The pieces of the double-precision incomplete beta function. Internal to
// the probability library.
#pragma once

#include <cmath>

namespace probability::double_precision {

// I_x(a, b) for a large beside b and x near 1 (y = 1 - x given apart), by
// the asymptotic expansion of DiDonato and Morris (BGRAT).
double beta_large_shape(double a, double b, double x, double y);

}  // namespace probability::double_precision

namespace probability::double_precision {

// x = n/(n + t^2) and y = t^2/(n + t^2) of Student's t, each formed directly
// and without overflow for any t (through w = sqrt(n)/|t| or its inverse).
inline void student_t_beta_arguments(double t, double n, double& x, double& y) {
  const double root_n = std::sqrt(n);
  const double magnitude = std::fabs(t);
  if (magnitude >= root_n) {
    const double w = root_n / magnitude;
    const double w2 = w * w;
    x = w2 / (1.0 + w2);
    y = 1.0 / (1.0 + w2);
  } else {
    const double v = magnitude / root_n;
    const double v2 = v * v;
    x = 1.0 / (1.0 + v2);
    y = v2 / (1.0 + v2);
  }
}

}  // namespace probability::double_precision
