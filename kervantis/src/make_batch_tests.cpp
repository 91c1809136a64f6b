// make_batch_tests: the batch run's figures: the power of 10, the scaling,
// the exact tests, the t-test, and a line for standard error for each problem
// the tests cannot handle.
#include <algorithm>
#include <string>
#include <string_view>

#include "kervantis/batch.h"
#include "whole_number.h"

namespace kervantis {
namespace {

const char* const test_names[2][2] = {
    {"Wilcoxon signed-rank test", "Pitman randomization test"},
    {"Wilcoxon-Mann-Whitney test", "Pitman randomization test"},
};

void add_problem(BatchState& s, const std::string& line) {
  s.problems += s.display_name + ": " + line + "\n";
}

// A name from the file as one problem line shows it: a line end or other
// control character of a quoted field becomes "?".
std::string on_one_line(std::string_view name) {
  std::string shown(name);
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return shown;
}

// The sum of all ranks as signed_ranks gives them, over the plain sum
// m (m + 1) / 2: 2 when the ranks are doubled, else 1.
double rank_scale(const Observations& ranks, std::int32_t m) {
  double total = 0.0;
  for (std::int32_t i = 1; i <= m; ++i) total += ranks(i) < 0.0f ? -ranks(i) : ranks(i);
  const double plain = static_cast<double>(m) * (m + 1) / 2.0;
  return total > plain ? 2.0 : 1.0;
}

// The storage report's figures and the largest power of 10 that would fit,
// for each test that does not fit.
void report_storage(BatchState& s, const ExactTestResult* results[2], std::int32_t design) {
  for (std::int32_t which = 0; which < 2; ++which) {
    if (results[which]->fits) continue;
    std::int32_t power = 0;
    s.has_largest_power[which] = largest_fitting_power(s, which, power);
    s.largest_power[which] = power;
    add_problem(s, std::string(test_names[design][which]) + ": the data set requires a storage " +
                       "array of " + std::to_string(results[which]->need) +
                       " elements, the array contains " +
                       std::to_string(results[which]->storage_size) + "; " +
                       (s.has_largest_power[which]
                            ? "the largest power of 10 that fits is " + std::to_string(power)
                            : "no power of 10 below " + std::to_string(s.power) + " fits"));
  }
}

}  // namespace

void make_batch_tests(BatchState& s) {
  RunState& run = s.run;
  s.power = s.request.power_given ? s.request.power : std::min(s.places, max_default_places);
  if (s.cases > max_observations) {
    add_problem(s, "too many observations: the file holds " + std::to_string(s.cases) +
                       " complete cases, the program is configured to handle " +
                       std::to_string(max_observations));
    return;
  }
  if (run.n == 0) {
    add_problem(s, "The file contains no complete case.");
    return;
  }
  if (run.problem_kind == two_samples && s.groups < 2) {
    add_problem(s, "Only one group: " + on_one_line(s.group_names[0]));
    return;
  }
  scale_by_power(run.observations, run.scaled_observations, run.n, s.power);

  if (run.problem_kind == paired_data) {
    s.paired = paired_exact_tests(run.work_scores, run.scaled_observations, run.n,
                                  run.storage_array, storage_size);
    const std::int32_t m = s.paired.nonzero;
    if (m == 0) {
      add_problem(s, "All observations are 0.");
      return;
    }
    s.tests_made = true;
    const SignTestTails tails = sign_test_tails(s.paired.positives, m);
    s.sign_lower_tail = tails.lower;
    s.sign_upper_tail = tails.upper;
    // The reported statistics: the signed-rank sum in plain (mid-)ranks, and
    // Pitman's sum of the plus-signed whole numbers.
    signed_ranks(run.work_scores, run.scaled_observations, m);
    s.rank_statistic = s.paired.wilcoxon.statistic / rank_scale(run.work_scores, m);
    s.scaled_statistic = s.paired.pitman.statistic;
    const ExactTestResult* results[2] = {&s.paired.wilcoxon, &s.paired.pitman};
    // The t-test reads the unscaled observations, which the search for a
    // fitting power leaves as they are.
    if (run.n <= 1) {
      add_problem(s, "Fewer than 2 observations.");
    } else {
      s.t_asked = true;
      const TStatistic t = one_sample_t_statistic(run.observations, run.n);
      s.t_made = t.made;
      s.t = t.t;
      s.df = t.df;
      s.t_p_value = t.p_value;
    }
    report_storage(s, results, 0);
    return;
  }

  // Two samples: the smallest scaled value, which the tests subtract, is
  // added back for sample 1's sums.
  float smallest = run.scaled_observations(1);
  for (std::int32_t i = 2; i <= run.n; ++i)
    smallest = std::min(smallest, run.scaled_observations(i));
  s.two_sample = two_sample_exact_tests(run.work_scores, run.scaled_observations, run.n1, run.n2,
                                        run.n, run.storage_array, storage_size);
  s.tests_made = true;
  // Sample 1's rank sum in plain mid-ranks of the pooled data: the tests
  // shifted the ranks so that the smallest is 0.
  signed_ranks(run.work_scores, run.scaled_observations, run.n);
  float lowest_rank = run.work_scores(1);
  for (std::int32_t i = 2; i <= run.n; ++i) lowest_rank = std::min(lowest_rank, run.work_scores(i));
  s.rank_statistic =
      (s.two_sample.wilcoxon_mann_whitney.statistic + static_cast<double>(run.n1) * lowest_rank) /
      rank_scale(run.work_scores, run.n);
  s.scaled_statistic =
      s.two_sample.pitman.statistic + static_cast<std::int64_t>(run.n1) * whole_part(smallest);
  const ExactTestResult* results[2] = {&s.two_sample.wilcoxon_mann_whitney, &s.two_sample.pitman};
  if (run.n <= 2 || run.n1 == 0 || run.n2 == 0) {
    add_problem(s, "Degenerate data set.");
  } else {
    s.t_asked = true;
    const TStatistic t = two_sample_t_statistic(run.observations, run.n1, run.n2);
    s.t_made = t.made;
    s.t = t.t;
    s.df = t.df;
    s.t_p_value = t.p_value;
  }
  report_storage(s, results, 1);
}

}  // namespace kervantis
