// shifted_sign_test: the sign test of whole numbers less a shift, the values
// equal to it left out, as the test at no shift leaves out the zeros.
#include <algorithm>

#include "kervantis/estimates.h"

namespace kervantis {

ExactTest<double> shifted_sign_test(std::span<const std::int64_t> sorted, std::int64_t unit,
                                    std::int64_t t) {
  // The values below and above t / unit.
  const auto below =
      static_cast<std::int64_t>(std::partition_point(sorted.begin(), sorted.end(),
                                                     [&](std::int64_t w) { return unit * w < t; }) -
                                sorted.begin());
  const auto at_most = static_cast<std::int64_t>(
      std::partition_point(sorted.begin(), sorted.end(),
                           [&](std::int64_t w) { return unit * w <= t; }) -
      sorted.begin());
  const std::int64_t positives = static_cast<std::int64_t>(sorted.size()) - at_most;
  const std::int64_t m = positives + below;
  ExactTest<double> r;
  r.fits = true;
  r.statistic = positives;
  if (m <= 52) {
    // Exact counts: the binomial coefficients by C(m, k + 1) = C(m, k) (m - k)
    // / (k + 1) in 64-bit whole numbers (C(52, 26) (52 - 26) < 2^64).
    std::uint64_t coefficient = 1;
    std::uint64_t lower = 0;
    std::uint64_t upper = 0;
    for (std::int64_t k = 0; k <= m; ++k) {
      if (k <= positives) lower += coefficient;
      if (k >= positives) upper += coefficient;
      coefficient =
          coefficient * static_cast<std::uint64_t>(m - k) / static_cast<std::uint64_t>(k + 1);
    }
    r.outcomes = static_cast<double>(std::uint64_t{1} << m);
    r.lower_count = static_cast<double>(lower);
    r.upper_count = static_cast<double>(upper);
    r.lower_tail = lower / r.outcomes;
    r.upper_tail = upper / r.outcomes;
  } else {
    const SignTest s = sign_test(positives, m);
    r.counts_in_range = false;
    r.lower_tail = s.lower_tail;
    r.upper_tail = s.upper_tail;
  }
  r.p_value = std::min(1.0, 2.0 * std::min(r.lower_tail, r.upper_tail));
  return r;
}

}  // namespace kervantis
