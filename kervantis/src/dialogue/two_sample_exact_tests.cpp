// two_sample_exact_tests: the Wilcoxon-Mann-Whitney test and Pitman's
// randomization test for two independent samples, their results handed back.
#include <algorithm>

#include "kervantis/observations.h"

namespace kervantis {

TwoSampleExactResults two_sample_exact_tests(Observations& work_scores,
                                             Observations& scaled_observations, std::int32_t n1,
                                             std::int32_t n2, std::int32_t n,
                                             Storage& storage_array, std::int32_t storage_size,
                                             VectorPath path) {
  // Shift the data so that the smallest value is 0: every sample-1 sum moves
  // by the same amount, and the sums, and the storage, stay small.
  if (n > 0) {
    float smallest = scaled_observations(1);
    for (std::int32_t i = 2; i <= n; ++i) smallest = std::min(smallest, scaled_observations(i));
    for (std::int32_t i = 1; i <= n; ++i) {
      scaled_observations(i) = scaled_observations(i) - smallest;
    }
  }

  TwoSampleExactResults results;
  signed_ranks(work_scores, scaled_observations, n);
  if (n > 0) {
    float smallest = work_scores(1);
    for (std::int32_t i = 2; i <= n; ++i) smallest = std::min(smallest, work_scores(i));
    for (std::int32_t i = 1; i <= n; ++i) work_scores(i) = work_scores(i) - smallest;
  }
  results.wilcoxon_mann_whitney =
      split_sum_tails(work_scores, n1, n2, storage_array, storage_size, path);

  for (std::int32_t i = 1; i <= n; ++i) work_scores(i) = scaled_observations(i);
  results.pitman = split_sum_tails(work_scores, n1, n2, storage_array, storage_size, path);
  return results;
}

}  // namespace kervantis
