// shifted_two_sample_test: the Wilcoxon-Mann-Whitney or Pitman test of
// sample 1 less a shift against sample 2, as the test at no shift treats its
// data: the mid-ranks of the pooled shifted values recomputed.
#include <algorithm>
#include <numeric>

#include "kervantis/estimates.h"
#include "kervantis/one_command.h"

namespace kervantis {

ExactTest<double> shifted_two_sample_test(std::span<const std::int64_t> whole, std::size_t n1,
                                          std::int64_t unit, std::int64_t t, bool rank,
                                          ShiftWork& work) {
  const std::size_t n = whole.size();
  work.hold(n);
  std::int64_t smallest = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::int64_t z = unit * whole[i] - (i < n1 ? t : 0);
    work.values[i] = z;
    smallest = i == 0 ? z : std::min(smallest, z);
  }
  // Every sample-1 sum moves alike when all values do: the smallest is 0.
  for (std::size_t i = 0; i < n; ++i) work.values[i] -= smallest;
  const std::span<std::int64_t> scores(work.scores.data(), n);
  std::int64_t statistic = 0;
  if (rank) {
    signed_mid_ranks(std::span<const std::int64_t>(work.values.data(), n), work.ranks,
                     std::span<std::size_t>(work.order.data(), n));
    const std::int64_t lowest = *std::min_element(work.ranks.begin(), work.ranks.begin() + n);
    for (std::size_t i = 0; i < n; ++i) scores[i] = work.ranks[i] - lowest;
  } else {
    for (std::size_t i = 0; i < n; ++i) scores[i] = std::min(work.values[i], whole_limit);
  }
  std::int64_t g = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (i < n1) statistic = std::min(statistic + scores[i], whole_limit);
    g = std::gcd(g, scores[i]);
  }
  if (g > 1) {
    for (std::int64_t& a : scores) a /= g;
    statistic /= g;
  }
  std::sort(scores.begin(), scores.end());
  const auto size1 = static_cast<std::int64_t>(n1);
  const std::int64_t need = split_sum_need(scores, size1, statistic, SumTable::tail);
  if (work.need_only) return not_fitting(need);
  if (time_is_up(work)) return {};
  // Few splits are visited, as the test at no shift counts them.
  if (split_sum_enumerates(static_cast<std::int64_t>(n), size1, need)) {
    return split_sum_enumerated(scores, size1, statistic);
  }
  std::span<double> table;
  if (!lend_shift_table(need, work, table)) return not_fitting(need);
  ExactTest<double> result = split_sum_tails<double>(
      scores, size1, statistic, table, std::span<std::int64_t>(work.prefix.data(), n + 1),
      SumTable::tail, best_vector_path(), TableStart::any, work.counting);
  return stopped_as_not_fitting(result, work);
}

}  // namespace kervantis
