// exact_scores: the scores each exact test of a run in one command counts,
// from the whole numbers of the cases: signed ranks or the values of the
// nonzero differences (paired data), ranks or values shifted so that the
// smallest is 0 (two samples).
#include <algorithm>
#include <limits>
#include <numeric>

#include "kervantis/one_command.h"

namespace kervantis {
namespace {

// a + b, at most whole_limit (both at least 0).
std::int64_t add_capped(std::int64_t a, std::int64_t b) { return std::min(a + b, whole_limit); }

// Scores with a common factor g count the same outcomes as the scores over
// g, with a table g times smaller: every sum, the statistic's too, is a
// multiple of g.
void divide_common_factor(std::span<std::int64_t> scores, std::int64_t& statistic) {
  std::int64_t g = 0;
  for (std::int64_t a : scores) g = std::gcd(g, a);
  if (g <= 1) return;
  for (std::int64_t& a : scores) a /= g;
  statistic /= g;
}

}  // namespace

std::uint64_t table_memory(std::int64_t need) {
  const auto elements = static_cast<std::uint64_t>(need);
  constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max() / sizeof(double);
  return elements > most ? std::numeric_limits<std::uint64_t>::max() : elements * sizeof(double);
}

ExactScores exact_scores(OneCommandRun& s, TestKind test) {
  ExactScores e;
  const bool rank_test = test != TestKind::pitman;
  if (s.paired) {
    std::size_t m = 0;
    for (std::int64_t w : s.whole) {
      if (w != 0) s.picked[m++] = w;
    }
    const std::span<const std::int64_t> values(s.picked.data(), m);
    std::span<const std::int64_t> signed_scores = values;
    std::int64_t scale = 1;
    if (rank_test) {
      scale = signed_mid_ranks(values, s.ranks, std::span<std::size_t>(s.sort_order.data(), m));
      signed_scores = std::span<const std::int64_t>(s.ranks.data(), m);
    }
    for (std::size_t i = 0; i < m; ++i) {
      const std::int64_t v = signed_scores[i];
      s.scores[i] = v < 0 ? -v : v;
      if (v > 0) e.statistic = add_capped(e.statistic, v);
    }
    e.rank_statistic = static_cast<double>(e.statistic) / static_cast<double>(scale);
    divide_common_factor(std::span<std::int64_t>(s.scores.data(), m), e.statistic);
    // Added smallest first, the sums counted grow slowly to the tail's: a
    // third fewer additions than in the data's order.
    std::sort(s.scores.begin(), s.scores.begin() + static_cast<std::ptrdiff_t>(m));
    e.scores = std::span<const std::int64_t>(s.scores.data(), m);
    e.need = signed_sum_need(e.scores, e.statistic, SumTable::tail);
    return e;
  }

  // Two samples: every sample-1 sum moves by the same amount when all values
  // do, so the smallest is made 0 and the sums, and the table, stay small.
  const std::size_t n = s.whole.size();
  const auto n1 = static_cast<std::size_t>(s.n1);
  const std::int64_t smallest = *std::min_element(s.whole.begin(), s.whole.end());
  for (std::size_t i = 0; i < n; ++i) {
    // The difference of two numbers of at most 2^62 in magnitude fits in 64
    // bits unsigned.
    const std::uint64_t shift =
        static_cast<std::uint64_t>(s.whole[i]) - static_cast<std::uint64_t>(smallest);
    s.picked[i] = static_cast<std::int64_t>(std::min<std::uint64_t>(shift, whole_limit));
  }
  if (rank_test) {
    const std::int64_t scale = signed_mid_ranks(s.picked, s.ranks, s.sort_order);
    const std::int64_t lowest = *std::min_element(s.ranks.begin(), s.ranks.end());
    for (std::size_t i = 0; i < n; ++i) s.scores[i] = s.ranks[i] - lowest;
    for (std::size_t i = 0; i < n1; ++i) e.statistic += s.scores[i];
    e.rank_statistic =
        (static_cast<double>(e.statistic) + static_cast<double>(n1) * static_cast<double>(lowest)) /
        static_cast<double>(scale);
  } else {
    for (std::size_t i = 0; i < n; ++i) s.scores[i] = s.picked[i];
    for (std::size_t i = 0; i < n1; ++i) e.statistic = add_capped(e.statistic, s.scores[i]);
  }
  divide_common_factor(s.scores, e.statistic);
  std::sort(s.scores.begin(), s.scores.end());
  e.scores = s.scores;
  e.need = split_sum_need(e.scores, s.n1, e.statistic, SumTable::tail);
  return e;
}

}  // namespace kervantis
