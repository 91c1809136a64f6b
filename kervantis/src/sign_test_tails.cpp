// sign_test_tails: the one-sided tails of the sign test, from the binomial
// terms that sign_test_p_value adds, in the same order, so that twice the
// smaller tail (at most 1) is the two-sided P-value exactly.
#include <algorithm>
#include <cmath>

#include "kervantis/batch.h"
#include "probability/probability.h"

namespace kervantis {
namespace {

// The binomial(m, 1/2) probabilities of 0..k plus signs, summed from 0.
float lower_sum(std::int32_t k, std::int32_t m) {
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

}  // namespace

SignTestTails sign_test_tails(std::int32_t positives, std::int32_t m) {
  // P(X >= positives) = P(X <= m - positives) by symmetry.
  return {std::min(1.0f, lower_sum(positives, m)), std::min(1.0f, lower_sum(m - positives, m))};
}

}  // namespace kervantis
