// two_sample_tests: the Wilcoxon-Mann-Whitney test and Pitman's randomization
// test for two independent samples, each line written with its exact
// two-sided P-value over all C(N, n1) splits, or the storage report in its
// place.
#include "kervantis/formats.h"
#include "kervantis/kervantis.h"
#include "whole_number.h"

namespace kervantis {

void two_sample_tests(Observations& work_scores, Observations& scaled_observations, std::int32_t n1,
                      std::int32_t n2, std::int32_t n, Storage& storage_array,
                      std::int32_t storage_size, console::Unit& out_unit) {
  const TwoSampleExactResults results = two_sample_exact_tests(work_scores, scaled_observations, n1,
                                                               n2, n, storage_array, storage_size);
  const struct {
    const ExactTestResult& result;
    console::CheckedFormat<float> line;
  } tests[] = {{results.wilcoxon_mann_whitney, formats::kWilcoxonMannWhitney},
               {results.pitman, formats::kPitman}};
  for (const auto& test : tests) {
    if (test.result.fits) {
      console::write_formatted(out_unit, test.line, test.result.p_value);
    } else {
      report_limit(reported_count(test.result.need), test.result.storage_size, LimitReport::storage,
                   out_unit);
    }
  }
}

}  // namespace kervantis
