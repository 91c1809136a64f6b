// distance_p_value: the two-sided P-value of a two-sample exact test as
// P(|T - E T| >= |t - E T|): the outcomes at least as far from the mean of
// sample 1's sum as the statistic, on both sides. The distribution of two
// unequal samples' sums is not symmetric, so the other side is counted
// apart, from the statistic's mirror 2 E T - t.
#include <algorithm>
#include <new>

#include "kervantis/one_command.h"

namespace kervantis {

bool distance_p_value(OneCommandRun& s, OneCommandExactTest& test) {
  const ExactTest<double>& at = test.result;
  ExactScores e = exact_scores(s, test.kind);
  // E T = n1 S / N in the scores counted: compare N t with n1 S exactly.
  __int128 sum = 0;
  for (std::int64_t a : e.scores) sum += a;
  const auto n = static_cast<__int128>(e.scores.size());
  const __int128 twice_mean_n = 2 * static_cast<__int128>(s.n1) * sum;  // 2 N E T
  const __int128 t_n = n * e.statistic;
  if (2 * t_n == twice_mean_n) {
    test.distance_known = true;
    test.distance_p = 1.0;
    return true;
  }
  // The mirror 2 E T - t = (2 n1 S - N t) / N: the sums at least that far,
  // rounded outward to whole sums.
  const bool below = 2 * t_n < twice_mean_n;
  const __int128 mirror_n = twice_mean_n - t_n;
  __int128 mirror = mirror_n / n;
  if (below && mirror * n < mirror_n) ++mirror;   // ceiling
  if (!below && mirror * n > mirror_n) --mirror;  // floor
  const auto statistic = static_cast<std::int64_t>(mirror);
  const std::int64_t need = split_sum_need(e.scores, s.n1, statistic, SumTable::tail);
  if (table_memory(need) > s.request.common.max_memory) return false;
  std::span<double> table;
  try {
    table = s.table.lend(static_cast<std::size_t>(need), true);
  } catch (const std::bad_alloc&) {
    return false;
  }
  const ExactTest<double> other =
      split_sum_tails<double>(s.scores, s.n1, statistic, table, s.prefix, SumTable::tail,
                              best_vector_path(), TableStart::zero);
  test.distance_known = true;
  if (at.counts_in_range && other.counts_in_range && at.outcomes < 9007199254740992.0) {
    const double count =
        below ? at.lower_count + other.upper_count : at.upper_count + other.lower_count;
    test.distance_p = std::min(1.0, count / at.outcomes);
  } else {
    test.distance_p =
        std::min(1.0, below ? at.lower_tail + other.upper_tail : at.upper_tail + other.lower_tail);
  }
  return true;
}

}  // namespace kervantis
