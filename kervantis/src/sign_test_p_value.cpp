// sign_test_p_value: the two-sided P-value of the sign test with positives
// plus signs among m: twice the binomial(m, 1/2) tail at min(positives,
// m - positives), its terms from log_gamma.
#include <algorithm>
#include <cmath>

#include "kervantis/kervantis.h"
#include "probability/probability.h"

namespace kervantis {

float sign_test_p_value(std::int32_t positives, std::int32_t m) {
  const std::int32_t k = std::min(positives, m - positives);
  const float ln2 = std::log(2.0f);
  const float log_m_factorial = probability::log_gamma(static_cast<float>(m + 1));
  float p = 0.0f;
  for (std::int32_t j = 0; j <= k; ++j) {
    const float log_term = log_m_factorial - probability::log_gamma(static_cast<float>(j + 1)) -
                           probability::log_gamma(static_cast<float>(m + 1 - j)) -
                           static_cast<float>(m) * ln2;
    if (log_term > -78.0f) p = p + std::exp(log_term);
  }
  return std::min(1.0f, 2.0f * p);
}

}  // namespace kervantis
