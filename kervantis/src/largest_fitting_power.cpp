// largest_fitting_power: for a test whose distribution does not fit the
// storage, the largest power of 10 below the one used at which it would:
// each lower power tried in turn, the data scaled and the tests made as at
// the power used.
#include "kervantis/batch.h"

namespace kervantis {

bool largest_fitting_power(BatchState& s, std::int32_t which, std::int32_t& power) {
  RunState& run = s.run;
  for (std::int32_t k = s.power - 1; k >= lowest_power; --k) {
    scale_by_power(run.observations, run.scaled_observations, run.n, k);
    bool varied = false;  // a nonzero value (paired), two values that differ (two samples)
    for (std::int32_t i = 1; i <= run.n; ++i) {
      const float reference = run.problem_kind == paired_data ? 0.0f : run.scaled_observations(1);
      if (run.scaled_observations(i) != reference) varied = true;
    }
    if (!varied) return false;
    bool fits = false;
    if (run.problem_kind == paired_data) {
      const PairedExactResults r = paired_exact_tests(run.work_scores, run.scaled_observations,
                                                      run.n, run.storage_array, storage_size);
      fits = (which == 0 ? r.wilcoxon : r.pitman).fits;
    } else {
      const TwoSampleExactResults r =
          two_sample_exact_tests(run.work_scores, run.scaled_observations, run.n1, run.n2, run.n,
                                 run.storage_array, storage_size);
      fits = (which == 0 ? r.wilcoxon_mann_whitney : r.pitman).fits;
    }
    if (fits) {
      power = k;
      return true;
    }
  }
  return false;
}

}  // namespace kervantis
