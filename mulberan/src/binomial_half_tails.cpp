// binomial_half_tails: the tails of the binomial distribution at p = 1/2.
// The smaller tail is summed term by term, C(n, x + 1) = C(n, x) (n - x) /
// (x + 1), in numbers with a wide exponent and multiplied by 2^-n exactly,
// so that it keeps its relative digits below the double range; the larger
// tail is 1 less the smaller one plus the term they share. Tails of more
// terms come from the regularized incomplete beta function,
// P(X >= b) = I_1/2(b, n - b + 1).
#include <algorithm>
#include <cmath>

#include "mulberan/exact_binomial.h"
#include "mulberan/exact_odds_ratio.h"
#include "probability/double_precision.h"

namespace mulberan {

BinomialHalfTails binomial_half_tails(std::int64_t b, std::int64_t n) {
  BinomialHalfTails t;
  if (n == 0) return t;
  const bool lower_is_smaller = b <= n - b;
  const std::int64_t k = lower_is_smaller ? b : n - b;
  double small = 0.0;
  double large = 0.0;
  double log10_small = 0.0;
  double log10_large = 0.0;
  if (k <= max_summed_binomial_terms) {
    ScaledNumber term = scaled_number(1.0);
    ScaledNumber sum = term;
    for (std::int64_t x = 0; x < k; ++x) {
      term = scaled_product(term, static_cast<double>(n - x) / static_cast<double>(x + 1));
      sum = scaled_sum(sum, term);
    }
    const ScaledNumber whole = {0.5, n + 1};  // 2^n
    small = scaled_ratio(sum, whole);
    log10_small = scaled_log10_ratio(sum, whole);
    large = std::min(1.0, 1.0 - small + scaled_ratio(term, whole));
    log10_large = std::log10(large);
  } else {
    namespace pd = probability::double_precision;
    const auto nb = static_cast<double>(n - k);
    const auto kb = static_cast<double>(k);
    small = pd::incomplete_beta(nb, kb + 1.0, 0.5, 0.5);
    large = k == 0 ? 1.0 : pd::incomplete_beta(kb, nb + 1.0, 0.5, 0.5);
    log10_small = std::log10(small);
    log10_large = std::log10(large);
  }
  t.less = lower_is_smaller ? small : large;
  t.greater = lower_is_smaller ? large : small;
  t.log10_less = lower_is_smaller ? log10_small : log10_large;
  t.log10_greater = lower_is_smaller ? log10_large : log10_small;
  t.two_sided = std::min(1.0, 2.0 * small);
  t.log10_two_sided = std::min(0.0, log10_small + 0.30102999566398119521);
  return t;
}

}  // namespace mulberan
