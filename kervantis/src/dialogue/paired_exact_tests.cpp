// paired_exact_tests: the sign test, the Wilcoxon signed-rank test and
// Pitman's randomization test for paired data, their results handed back.
#include "kervantis/observations.h"

namespace kervantis {

// Overwrites both arrays: scaled_observations is packed down to its nonzero values, and
// work_scores holds first the signed ranks, then the values themselves.
PairedExactResults paired_exact_tests(Observations& work_scores, Observations& scaled_observations,
                                      std::int32_t n, Storage& storage_array,
                                      std::int32_t storage_size, VectorPath path) {
  PairedExactResults results;
  std::int32_t m = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (scaled_observations(i) != 0.0f) {
      ++m;
      // Packing in place is sound because m never passes i: 3, 0, -2 becomes 3, -2 with m = 2, and
      // the old third element is no longer read.
      scaled_observations(m) = scaled_observations(i);
    }
  }
  results.nonzero = m;
  if (m == 0) return results;

  for (std::int32_t i = 1; i <= m; ++i) {
    if (scaled_observations(i) > 0.0f) ++results.positives;
  }
  results.sign_test = sign_test_p_value(results.positives, m);

  signed_ranks(work_scores, scaled_observations, m);
  results.wilcoxon = signed_sum_tails(work_scores, m, storage_array, storage_size, path);

  // Replaces the ranks, so this must follow the Wilcoxon call.
  for (std::int32_t i = 1; i <= m; ++i) work_scores(i) = scaled_observations(i);
  results.pitman = signed_sum_tails(work_scores, m, storage_array, storage_size, path);
  return results;
}

}  // namespace kervantis
