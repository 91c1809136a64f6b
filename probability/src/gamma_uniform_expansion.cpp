// Q(a, x) = erfc(eta sqrt(a/2)) / 2 + e^(-a eta^2/2) / sqrt(2 pi a) C0(eta):
// Temme (1979), the uniform asymptotic expansion, to its first coefficient.
#include <cmath>

#include "wide_range.h"

namespace probability::wide {
namespace {

// The expansion's next term is C1(eta) / a times the exponential factor, with
// C1(0) = -1/540: below 2e-11 for the shapes it is used for. Near eta = 0 the
// closed form of C0 cancels and its Taylor series is used instead.
struct TemmeExpansion {
  static constexpr double two_pi = 6.28318530717958647693;
  static constexpr double series_below = 1e-3;  // |eta| below: the series
  static constexpr double c00 = -1.0 / 3.0;
  static constexpr double c01 = 1.0 / 12.0;
  static constexpr double c02 = -2.0 / 135.0;
  static constexpr double c03 = 1.0 / 864.0;
};

}  // namespace

double gamma_uniform_expansion(double a, double x, bool upper) {
  using K = TemmeExpansion;
  // a eta^2 / 2 = a (lambda - 1 - ln lambda) with lambda = x / a.
  const double half_a_eta2 = binomial_deviance(a, x);
  const double sign = x >= a ? 1.0 : -1.0;
  const double eta = sign * std::sqrt(2.0 * half_a_eta2 / a);
  const double mu = (x - a) / a;  // lambda - 1
  const double c0 = std::fabs(eta) < K::series_below
                        ? K::c00 + eta * (K::c01 + eta * (K::c02 + eta * K::c03))
                        : 1.0 / mu - 1.0 / eta;
  const double r = std::exp(-half_a_eta2) / std::sqrt(K::two_pi * a) * c0;
  const double root = sign * std::sqrt(half_a_eta2);  // eta sqrt(a / 2)
  if (upper) return 0.5 * std::erfc(root) + r;
  return 0.5 * std::erfc(-root) - r;
}

}  // namespace probability::wide
