// ln Gamma(z) - (z - 1/2) ln z + z - ln sqrt(2 pi): the Stirling series
// 1/(12z) - 1/(360z^3) + ... for large z, as in Loader (2000), stirlerr.
#include <cmath>

#include "double_parts.h"

namespace probability::double_precision {
namespace {

struct StirlingError {
  static constexpr double series_from = 15.0;
  static constexpr double ln_sqrt_2pi = 0.91893853320467274178;
  static constexpr double s0 = 1.0 / 12.0;
  static constexpr double s1 = 1.0 / 360.0;
  static constexpr double s2 = 1.0 / 1260.0;
  static constexpr double s3 = 1.0 / 1680.0;
  static constexpr double s4 = 1.0 / 1188.0;
};

}  // namespace

// From 15 on the five-term series is good to 2e-16; below, the few units of
// ln Gamma from the standard library lose nothing to the subtraction.
double stirling_error(double z) {
  using K = StirlingError;
  if (z >= K::series_from) {
    const double w = 1.0 / (z * z);
    return (K::s0 - (K::s1 - (K::s2 - (K::s3 - K::s4 * w) * w) * w) * w) / z;
  }
  return std::lgamma(z) - (z - 0.5) * std::log(z) + z - K::ln_sqrt_2pi;
}

}  // namespace probability::double_precision
