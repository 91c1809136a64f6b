// Q(a, x) = erfc(eta sqrt(a/2)) / 2 + e^(-a eta^2/2) / sqrt(2 pi a) sum C_k(eta) / a^k:
// Temme (1979), the uniform asymptotic expansion, to its third coefficient C2.
#include <cmath>

#include "double_parts.h"

namespace probability::double_precision {
namespace {

// Near eta = 0 the closed forms of the coefficients cancel and their Taylor
// series are used instead (the coefficients d_kn of DiDonato and Morris,
// 1986, named as there). With C2 the next term is C3(eta)/a^3 of the
// factor: below 1e-15 of the tail for the shapes it is used for.
struct TemmeExpansion {
  static constexpr double two_pi = 6.28318530717958647693;
  static constexpr double c0_series_below = 1e-3;  // |eta| below: C0's series
  static constexpr double series_below = 0.1;      // |eta| below: C1's and C2's
  static constexpr double d00 = -1.0 / 3.0;
  static constexpr double d01 = 1.0 / 12.0;
  static constexpr double d02 = -2.0 / 135.0;
  static constexpr double d03 = 1.0 / 864.0;
  static constexpr double d10 = -1.0 / 540.0;
  static constexpr double d11 = -1.0 / 288.0;
  static constexpr double d12 = 1.0 / 378.0;
  static constexpr double d13 = -9.90226337448560e-04;
  static constexpr double d14 = 2.05761316872428e-04;
  static constexpr double d20 = 25.0 / 6048.0;
  static constexpr double d21 = -2.68132716049383e-03;
  static constexpr double d22 = 1.0 / 1296.0;
  static constexpr double d23 = 2.00938786008230e-06;
  static constexpr double d24 = -1.07366532263652e-04;
  // The coefficients of Stirling's series of Gamma*(a) in the recurrence
  // C_k = C_k-1'(eta) / eta + (-1)^k g_k / mu.
  static constexpr double g1 = 1.0 / 12.0;
  static constexpr double g2 = 1.0 / 288.0;
};

}  // namespace

double gamma_uniform_expansion(double a, double x, bool upper) {
  using K = TemmeExpansion;
  // a eta^2 / 2 = a (lambda - 1 - ln lambda) with lambda = x / a.
  const double half_a_eta2 = binomial_deviance(a, x);
  const double sign = x >= a ? 1.0 : -1.0;
  const double eta = sign * std::sqrt(2.0 * half_a_eta2 / a);
  const double mu = (x - a) / a;  // lambda - 1
  const double c0 = std::fabs(eta) < K::c0_series_below
                        ? K::d00 + eta * (K::d01 + eta * (K::d02 + eta * K::d03))
                        : 1.0 / mu - 1.0 / eta;
  double c1;
  double c2;
  if (std::fabs(eta) < K::series_below) {
    c1 = K::d10 + eta * (K::d11 + eta * (K::d12 + eta * (K::d13 + eta * K::d14)));
    c2 = K::d20 + eta * (K::d21 + eta * (K::d22 + eta * (K::d23 + eta * K::d24)));
  } else {
    const double e2 = eta * eta;
    const double m2 = mu * mu;
    c1 = 1.0 / (e2 * eta) - 1.0 / (m2 * mu) - 1.0 / m2 - K::g1 / mu;
    c2 = -3.0 / (e2 * e2 * eta) + 3.0 / (m2 * m2 * mu) + 5.0 / (m2 * m2) +
         (2.0 + K::g1) / (m2 * mu) + K::g1 / m2 + K::g2 / mu;
  }
  const double r = std::exp(-half_a_eta2) / std::sqrt(K::two_pi * a) * (c0 + (c1 + c2 / a) / a);
  const double root = sign * std::sqrt(half_a_eta2);  // eta sqrt(a / 2)
  if (upper) return 0.5 * std::erfc(root) + r;
  return 0.5 * std::erfc(-root) - r;
}

}  // namespace probability::double_precision
