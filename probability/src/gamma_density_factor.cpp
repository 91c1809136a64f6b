// x^a e^-x / Gamma(a) written as sqrt(a / 2 pi) exp(-bd0(a, x) - stirlerr(a)),
// Loader (2000), so that no large logarithms cancel for large a.
#include <cmath>

#include "double_parts.h"

namespace probability::double_precision {
namespace {

struct GammaFactor {
  static constexpr double two_pi = 6.28318530717958647693;
};

}  // namespace

double gamma_density_factor(double a, double x) {
  if (x <= 0.0) return 0.0;
  return std::sqrt(a / GammaFactor::two_pi) *
         std::exp(-binomial_deviance(a, x) - stirling_error(a));
}

}  // namespace probability::double_precision
