// The standard normal quantile in double precision: the start of Abramowitz
// and Stegun 26.2.23 (error below 4.5e-4), then safeguarded Newton steps on
// the logarithm of the tail, or of erf(z / sqrt 2) = 1 - 2q in the middle,
// where 1 - 2q is exact and a quantile near 0 keeps its relative digits.
#include <cmath>

#include "increasing_root.h"
#include "probability/double_precision.h"

namespace probability::double_precision {
namespace {

// Abramowitz and Stegun 26.2.23, the rational approximation in
// t = sqrt(-2 ln q) of the upper quantile, constants as printed there.
struct RationalStart {
  static constexpr double c0 = 2.515517;
  static constexpr double c1 = 0.802853;
  static constexpr double c2 = 0.010328;
  static constexpr double d1 = 1.432788;
  static constexpr double d2 = 0.189269;
  static constexpr double d3 = 0.001308;
};

constexpr double root_two = 1.41421356237309504880;
constexpr double one_over_root_two_pi = 0.39894228040143267794;

double density(double z) { return one_over_root_two_pi * std::exp(-0.5 * z * z); }

}  // namespace

double normal_upper_quantile(double q) {
  using K = RationalStart;
  if (!(q > 0.0 && q < 1.0)) return std::nan("");
  if (q == 0.5) return 0.0;
  if (q > 0.5) return -normal_upper_quantile(1.0 - q);  // 1 - q is exact here
  const double t = std::sqrt(-2.0 * std::log(q));
  const double start =
      t - (K::c0 + t * (K::c1 + t * K::c2)) / (1.0 + t * (K::d1 + t * (K::d2 + t * K::d3)));
  if (q < 0.25) {
    // ln q - ln Q(z), increasing in z.
    const double log_q = std::log(q);
    return increasing_root(
        [log_q](double z) {
          const double tail = normal_tail(z, true);
          return RootStep{log_q - std::log(tail), density(z) / tail};
        },
        start, 0.0);
  }
  // ln erf(z / sqrt 2) - ln(1 - 2q), increasing in z > 0, from (1/2 - q) sqrt(2 pi),
  // which lies below the root: the density falls away from 0.
  const double log_middle = std::log(1.0 - 2.0 * q);
  return increasing_root(
      [log_middle](double z) {
        const double middle = std::erf(z / root_two);
        return RootStep{std::log(middle) - log_middle, 2.0 * density(z) / middle};
      },
      (0.5 - q) / one_over_root_two_pi, 0.0);
}

}  // namespace probability::double_precision
