// paired_tests: the sign test, the Wilcoxon signed-rank test and Pitman's
// randomization test for paired data, each line written with its exact
// two-sided P-value, or the storage report in its place.
#include "kervantis/formats.h"
#include "kervantis/kervantis.h"
#include "whole_number.h"

namespace kervantis {

void paired_tests(Observations& work_scores, Observations& scaled_observations, std::int32_t n,
                  Storage& storage_array, std::int32_t storage_size, console::Unit& out_unit) {
  const PairedExactResults results =
      paired_exact_tests(work_scores, scaled_observations, n, storage_array, storage_size);
  if (results.nonzero == 0) console::stop_with_message(formats::kAllZero);

  console::write_formatted(out_unit, formats::kSignTest, results.sign_test);
  const struct {
    const ExactTestResult& result;
    console::CheckedFormat<float> line;
  } tests[] = {{results.wilcoxon, formats::kWilcoxonSignedRank},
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
