// x^a y^b / B(a, b) written as sqrt(ab / 2 pi s) exp(-bd0(a, xs) - bd0(b, ys)
// + stirlerr(s) - stirlerr(a) - stirlerr(b)), s = a + b: Loader (2000).
#include <cmath>

#include "double_parts.h"

namespace probability::double_precision {
namespace {

struct BetaFactor {
  static constexpr double two_pi = 6.28318530717958647693;
};

}  // namespace

// No logarithm of the size of a or b is ever subtracted from another, so the
// factor keeps its relative accuracy at any d.f.
double beta_density_factor(double a, double b, double x, double y) {
  if (x <= 0.0 || y <= 0.0) return 0.0;
  const double s = a + b;
  const double exponent = -binomial_deviance(a, x * s) - binomial_deviance(b, y * s) +
                          stirling_error(s) - stirling_error(a) - stirling_error(b);
  return std::sqrt(a / BetaFactor::two_pi * (b / s)) * std::exp(exponent);
}

}  // namespace probability::double_precision
