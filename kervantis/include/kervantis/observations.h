// KERVANTIS's fixed tables of single-precision reals, numbered from 1 as the
// statistics are written, and the exact tests' arithmetic on them: what the
// dialogue counts with, apart from its console. The engine underneath is
// exact_tests.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "console/numbered_array.h"
#include "kervantis/exact_tests.h"

namespace kervantis {

// Capacities of the program's tables.
inline constexpr std::int32_t max_observations = 100;
inline constexpr std::int32_t storage_size = 36000;

// A fixed block of single-precision reals indexed from 1, as the statistics
// are written: element i of the block is values(i), i = 1..N.
template <std::size_t N>
using RealArray = console::NumberedArray<float, N>;

using Observations = RealArray<static_cast<std::size_t>(max_observations)>;
using Storage = RealArray<static_cast<std::size_t>(storage_size)>;

// 10 raised to the whole power k in single precision, by repeated squaring
// (1 / 10^|k| for negative k); not finite from k = 39 on.
float power_of_ten(std::int32_t k);

// scaled(i) = observations(i) * 10^k rounded half away from zero, i = 1..n:
// the whole numbers the exact tests count sums of.
void scale_by_power(const Observations& observations, Observations& scaled_observations,
                    std::int32_t n, std::int32_t k);

// Shell sorts of values(1..n), the second moving companions with their keys.
void sort_ascending(Observations& values, std::int32_t n);
void sort_keyed(Observations& keys, Observations& companions, std::int32_t n);

// Signed mid-ranks of the magnitudes of values(1..m), doubled when some
// mid-rank is not a whole number. The magnitudes are compared as they are,
// however large.
void signed_ranks(Observations& ranks, const Observations& values, std::int32_t m);

// ---- The exact tests' arithmetic ----------------------------------------------
// The engine is exact_tests.h; these are its single-precision calls on the
// dialogue's tables. They write nothing, allocate nothing and keep nothing
// between calls; the dialogue procedures below write their results.

// Storage need of the signed-sum distribution of scores(1..m): 1 plus the sum
// of the whole magnitudes (each counted at most as 10^15).
std::int64_t signed_sum_need(const Observations& scores, std::int32_t m);

// Exact two-sided test of the sum of the positive scores among scores(1..m)
// over all 2^m sign assignments. On return storage_array(s + 1), s = 0..need-1,
// holds the number of assignments whose plus-signed scores sum to s.
ExactTestResult signed_sum_tails(const Observations& scores, std::int32_t m, Storage& storage_array,
                                 std::int32_t storage_size, VectorPath path = best_vector_path());

// Storage need of the split-sum distribution of scores(1..n1+n2), whole numbers
// none negative, in any order: (min(n1, n2) + 3) (1 + the sum of the n1
// largest + the largest).
std::int64_t split_sum_need(const Observations& scores, std::int32_t n1, std::int32_t n2);

// Exact two-sided test of the sum of sample 1's scores, scores(1..n1) against
// scores(n1+1..n1+n2), whole numbers none negative, over all C(N, n1) splits.
// Sorts scores. On return storage_array(r), r = 1..1 + the sum of the n1
// largest scores, holds the number of samples 1 whose scores sum to r - 1.
ExactTestResult split_sum_tails(Observations& scores, std::int32_t n1, std::int32_t n2,
                                Storage& storage_array, std::int32_t storage_size,
                                VectorPath path = best_vector_path());

// P(X <= k) for X binomial(m, 1/2), its terms from log_gamma summed from 0.
float sign_test_lower_sum(std::int32_t k, std::int32_t m);

// Two-sided P-value of the sign test: positives plus signs among m nonzero
// values, twice the binomial(m, 1/2) tail at min(positives, m - positives).
float sign_test_p_value(std::int32_t positives, std::int32_t m);

// Student's t of a zero mean (n >= 2), and the pooled-variance t of two
// samples (n1, n2 >= 1, n1 + n2 >= 3), with the arithmetic of the dialogue's
// t-tests; made = false when the values (or each sample) are all equal.
using TStatistic = TFigures<float>;
inline TStatistic one_sample_t_statistic(const Observations& observations, std::int32_t n) {
  return one_sample_t<float>({&observations(1), static_cast<std::size_t>(n)});
}
inline TStatistic two_sample_t_statistic(const Observations& observations, std::int32_t n1,
                                         std::int32_t n2) {
  return two_sample_t<float>({&observations(1), static_cast<std::size_t>(n1 + n2)},
                             static_cast<std::size_t>(n1));
}

// The paired tests' results on scaled_observations(1..n). nonzero = 0 means
// every value was 0 and no test was made.
struct PairedExactResults {
  std::int32_t nonzero = 0;  // M, the values left after dropping zeros
  std::int32_t positives = 0;
  float sign_test = 0.0f;    // sign test P-value
  ExactTestResult wilcoxon;  // Wilcoxon signed-rank test
  ExactTestResult pitman;    // Pitman's randomization test
};

// Drops the zeros of scaled_observations(1..n) (the nonzero values move to the
// front in order) and makes the sign, Wilcoxon signed-rank and Pitman tests.
PairedExactResults paired_exact_tests(Observations& work_scores, Observations& scaled_observations,
                                      std::int32_t n, Storage& storage_array,
                                      std::int32_t storage_size,
                                      VectorPath path = best_vector_path());

// The two-sample tests' results.
struct TwoSampleExactResults {
  ExactTestResult wilcoxon_mann_whitney;
  ExactTestResult pitman;
};

// Shifts scaled_observations(1..n) so that the smallest is 0 and makes the
// Wilcoxon-Mann-Whitney and Pitman tests of sample 1 (1..n1) against sample 2.
TwoSampleExactResults two_sample_exact_tests(Observations& work_scores,
                                             Observations& scaled_observations, std::int32_t n1,
                                             std::int32_t n2, std::int32_t n,
                                             Storage& storage_array, std::int32_t storage_size,
                                             VectorPath path = best_vector_path());

}  // namespace kervantis
