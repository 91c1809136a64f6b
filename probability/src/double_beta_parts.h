// The pieces of the double-precision incomplete beta function. Internal to
// the probability library.
#pragma once

namespace probability::double_precision {

// I_x(a, b) for a large beside b and x near 1 (y = 1 - x given apart), by
// the asymptotic expansion of DiDonato and Morris (BGRAT).
double beta_large_shape(double a, double b, double x, double y);

}  // namespace probability::double_precision
