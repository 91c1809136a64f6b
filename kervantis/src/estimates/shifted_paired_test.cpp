// shifted_paired_test: the signed-rank or Pitman test of paired data less a
// shift, as the test at no shift treats its data: the differences equal to
// the shift left out, the mid-ranks of the others' magnitudes recomputed.
#include <algorithm>
#include <numeric>

#include "kervantis/estimates.h"
#include "kervantis/one_command.h"

namespace kervantis {

ExactTest<double> shifted_paired_test(std::span<const std::int64_t> whole, std::int64_t unit,
                                      std::int64_t t, bool rank, ShiftWork& work) {
  const std::size_t n = whole.size();
  work.hold(n);
  std::size_t m = 0;
  for (std::int64_t w : whole) {
    const std::int64_t z = unit * w - t;
    if (z != 0) work.values[m++] = z;
  }
  const std::span<const std::int64_t> values(work.values.data(), m);
  std::span<const std::int64_t> signed_scores = values;
  if (rank) {
    signed_mid_ranks(values, work.ranks, std::span<std::size_t>(work.order.data(), m));
    signed_scores = std::span<const std::int64_t>(work.ranks.data(), m);
  }
  std::int64_t statistic = 0;
  std::int64_t g = 0;
  for (std::size_t i = 0; i < m; ++i) {
    const std::int64_t v = signed_scores[i];
    work.scores[i] = v < 0 ? -v : v;
    g = std::gcd(g, work.scores[i]);
    if (v > 0) statistic = std::min(statistic + v, whole_limit);
  }
  // A common factor divides every sum, the statistic's too.
  if (g > 1) {
    for (std::size_t i = 0; i < m; ++i) work.scores[i] /= g;
    statistic /= g;
  }
  // Added smallest first, the sums counted grow slowly to the tail's: a
  // third fewer additions than in the data's order.
  std::sort(work.scores.begin(), work.scores.begin() + static_cast<std::ptrdiff_t>(m));
  const std::span<const std::int64_t> scores(work.scores.data(), m);
  const std::int64_t need = signed_sum_need(scores, statistic, SumTable::tail);
  if (work.need_only) return not_fitting(need);
  if (time_is_up(work)) return {};
  // Few sign assignments are visited, as the test at no shift counts them.
  if (signed_sum_enumerates(scores, need) &&
      signed_sum_enumeration_memory(scores.size()) <= work.max_memory) {
    return signed_sum_enumerated(scores, statistic);
  }
  std::span<double> table;
  if (!lend_shift_table(need, work, table)) return not_fitting(need);
  ExactTest<double> result = signed_sum_tails<double>(scores, statistic, table, SumTable::tail,
                                                      best_vector_path(), work.counting);
  return stopped_as_not_fitting(result, work);
}

}  // namespace kervantis
