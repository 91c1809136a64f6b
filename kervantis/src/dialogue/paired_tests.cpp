// paired_tests: the sign test, the Wilcoxon signed-rank test and Pitman's
// randomization test for paired data, each line written with its exact
// two-sided P-value, or the storage report in its place.
#include "kervantis/formats.h"
#include "kervantis/kervantis.h"

namespace kervantis {

void paired_tests(Observations& work_scores, Observations& scaled_observations, std::int32_t n,
                  Storage& storage_array, std::int32_t storage_size, console::Unit& out_unit) {
  const PairedExactResults results =
      paired_exact_tests(work_scores, scaled_observations, n, storage_array, storage_size);
  if (results.nonzero == 0) console::stop_with_message(formats::kAllZero);

  console::write_formatted(out_unit, formats::kSignTest, results.sign_test);
  write_exact_test_line(results.wilcoxon, formats::kWilcoxonSignedRank, out_unit);
  write_exact_test_line(results.pitman, formats::kPitman, out_unit);
}

}  // namespace kervantis
