// scale_by_power: the data multiplied by a whole power of 10 and rounded half
// away from zero, so that the exact tests count sums of whole numbers. The
// dialogue and a CSV run both scale here, so they test the same numbers.
#include <cmath>

#include "kervantis/observations.h"

namespace kervantis {

void scale_by_power(const Observations& observations, Observations& scaled_observations,
                    std::int32_t n, std::int32_t k) {
  const float f = power_of_ten(k);
  for (std::int32_t i = 1; i <= n; ++i) {
    const float s = observations(i) >= 0.0f ? 0.5f : -0.5f;
    scaled_observations(i) = std::trunc(observations(i) * f + s);
  }
}

}  // namespace kervantis
