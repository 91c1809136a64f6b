// sign_test_tails: the one-sided tails of the sign test, from the binomial
// terms that sign_test_p_value adds, in the same order, so that twice the
// smaller tail (at most 1) is the two-sided P-value exactly.
#include <algorithm>

#include "kervantis/kervantis.h"

namespace kervantis {

SignTestTails sign_test_tails(std::int32_t positives, std::int32_t m) {
  // P(X >= positives) = P(X <= m - positives) by symmetry.
  return {std::min(1.0f, sign_test_lower_sum(positives, m)),
          std::min(1.0f, sign_test_lower_sum(m - positives, m))};
}

}  // namespace kervantis
