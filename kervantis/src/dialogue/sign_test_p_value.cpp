// sign_test_p_value: the two-sided P-value of the sign test with positives
// plus signs among m: twice the binomial(m, 1/2) tail at min(positives,
// m - positives), at most 1.
#include <algorithm>

#include "kervantis/observations.h"

namespace kervantis {

float sign_test_p_value(std::int32_t positives, std::int32_t m) {
  const std::int32_t k = std::min(positives, m - positives);
  return std::min(1.0f, 2.0f * sign_test_lower_sum(k, m));
}

}  // namespace kervantis
