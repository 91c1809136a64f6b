// two_sample_tests: the Wilcoxon-Mann-Whitney test and Pitman's randomization
// test for two independent samples, each line written with its exact
// two-sided P-value over all C(N, n1) splits, or the storage report in its
// place.
#include "kervantis/formats.h"
#include "kervantis/kervantis.h"

namespace kervantis {

void two_sample_tests(Observations& work_scores, Observations& scaled_observations, std::int32_t n1,
                      std::int32_t n2, std::int32_t n, Storage& storage_array,
                      std::int32_t storage_size, console::Unit& out_unit) {
  const TwoSampleExactResults results = two_sample_exact_tests(work_scores, scaled_observations, n1,
                                                               n2, n, storage_array, storage_size);
  write_exact_test_line(results.wilcoxon_mann_whitney, formats::kWilcoxonMannWhitney, out_unit);
  write_exact_test_line(results.pitman, formats::kPitman, out_unit);
}

}  // namespace kervantis
