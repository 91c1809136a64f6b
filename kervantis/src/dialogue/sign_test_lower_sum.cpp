// sign_test_lower_sum: the binomial(m, 1/2) probability of k or fewer plus
// signs, its terms exp(ln m! - ln j! - ln (m - j)! - m ln 2) from log_gamma,
// summed from j = 0 (terms below e^-78 are dropped as too small to count).
#include <cmath>

#include "kervantis/observations.h"
#include "probability/probability.h"

namespace kervantis {

float sign_test_lower_sum(std::int32_t k, std::int32_t m) {
  const float ln2 = std::log(2.0f);
  const float log_m_factorial = probability::log_gamma(static_cast<float>(m + 1));
  float p = 0.0f;
  for (std::int32_t j = 0; j <= k; ++j) {
    const float log_term = log_m_factorial - probability::log_gamma(static_cast<float>(j + 1)) -
                           probability::log_gamma(static_cast<float>(m + 1 - j)) -
                           static_cast<float>(m) * ln2;
    if (log_term > -78.0f) p = p + std::exp(log_term);
  }
  return p;
}

}  // namespace kervantis
