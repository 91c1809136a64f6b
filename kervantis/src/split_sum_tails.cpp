// split_sum_tails: the exact tails of the sum of sample 1's scores over all
// C(N, n1) splits of the data, from a table of subsets counted by size and
// sum in the table lent. The steps: the subsets of the smaller sample's size
// counted by sum (count_subsets), laid out by sample 1's sum (lay_out), and
// the tails beyond the statistic summed from those counts.
#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include "add_counts.h"
#include "exact_sums.h"
#include "kervantis/exact_tests.h"
#include "probability/probability.h"

namespace kervantis {
namespace {

// The count table: one column for each subset size k = 0..nmin, column k
// holding the subsets of size k by sum, the sums prefix(k)..prefix(k) + width
// - 1 (prefix(k), the sum of the k smallest scores, the least a subset of k
// can sum to). The width is top - prefix(nmin): a subset of size k that can
// still matter must take nmin - k of the later scores, at least prefix(nmin)
// - prefix(k) more, and end below top. Every count keeps its element from
// the first score to the last, so nothing is moved or cleared on the way; the
// table starts at 0 but for the empty subset.
template <class Real>
class SubsetTable {
 public:
  SubsetTable(Real* counts, std::int64_t width, std::span<const std::int64_t> prefix,
              std::int64_t nmin)
      : counts_(counts), width_(width), prefix_(prefix), nmin_(nmin) {}

  // Column k's counts: element j is the number of subsets of size k whose sum
  // is prefix(k) + j.
  Real* column(std::int64_t k) const { return counts_ + k * width_; }
  std::int64_t lowest(std::int64_t k) const { return prefix_[static_cast<std::size_t>(k)]; }
  std::int64_t width() const { return width_; }

  // Every element of the columns: to clear them, or for a change of scale.
  std::span<Real> all() const { return {counts_, static_cast<std::size_t>((nmin_ + 1) * width_)}; }

 private:
  Real* counts_;
  std::int64_t width_;
  std::span<const std::int64_t> prefix_;
  std::int64_t nmin_;
};

// The elements a table of subsets of size nmin summing below top takes, the
// nmin smallest scores summing to lowest (at most top - 1).
std::int64_t subset_table_size(std::int64_t nmin, std::int64_t top, std::int64_t lowest) {
  const std::int64_t width = top - lowest;
  return width > need_limit / (nmin + 1) ? need_limit : (nmin + 1) * width;
}

// Scores added in one pass down the sizes: see count_subsets.
constexpr std::int64_t scores_a_pass = 4;

// The subsets of size nmin of the sorted scores a(1..n), counted by their sum
// below top in the table, whose columns are 0 on entry: each score i added
// into the sizes k + 1 that can take it, from the subsets of size k,
// downward over k, so that each column is read before it receives the one
// below. A few scores share one pass down the columns, score i + 1 a step
// behind score i (adding size k + 1 into k + 2 as score i adds k into k +
// 1): then each count still gets the additions of one score after another,
// as with a pass a score, while the few columns a step touches stay in the
// processor's cache from one score to the next.
template <class Real>
void count_subsets(std::span<const std::int64_t> a, std::int64_t nmin, std::int64_t top,
                   std::span<const std::int64_t> prefix, const SubsetTable<Real>& table,
                   CountScale<Real>& scale, VectorPath path) {
  const auto n = static_cast<std::int64_t>(a.size());
  auto running = [&prefix](std::int64_t i) { return prefix[static_cast<std::size_t>(i)]; };
  // Score i joins subsets of size k = 0..i - 1 that, with it, can still be
  // completed to nmin from the n - i scores after it.
  auto largest_k = [nmin](std::int64_t i) { return std::min(i - 1, nmin - 1); };
  auto smallest_k = [nmin, n](std::int64_t i) {
    return std::max<std::int64_t>(0, nmin - 1 - (n - i));
  };
  // Score i adds the subsets of size k into size k + 1. The subset of size
  // k + 1 must still take nmin - k - 1 of the scores to come, at least the
  // smallest of them: its sum can matter only up to top - 1 less those, and
  // the additions above that bound are not made. Nor are those from sums size
  // k cannot reach among the first i - 1 scores (above the sum of its k
  // largest): adding 0 leaves a count as it is.
  auto add_score = [&](std::int64_t i, std::int64_t k) {
    const std::int64_t a_i = a[static_cast<std::size_t>(i - 1)];
    const std::int64_t still_needed = nmin - k - 1;
    const std::int64_t bound = top - 1 - (running(i + still_needed) - running(i));
    const std::int64_t from = table.lowest(k);
    const std::int64_t to = std::min(bound - a_i, running(i - 1) - running(i - 1 - k));
    if (to < from) return;
    add_counts_down(path, table.column(k + 1) + (from + a_i - table.lowest(k + 1)), table.column(k),
                    to - from + 1);
  };
  table.column(0)[0] = Real(1);  // the empty subset
  for (std::int64_t first = 1; first <= n; first += scores_a_pass) {
    const std::int64_t scores = std::min(scores_a_pass, n - first + 1);
    if (scale.due(first + scores - 1)) scale.rescale(table.all());
    // At step k, score first + b adds size k + b into k + b + 1.
    std::int64_t high = std::numeric_limits<std::int64_t>::min();
    std::int64_t low = std::numeric_limits<std::int64_t>::max();
    for (std::int64_t b = 0; b < scores; ++b) {
      high = std::max(high, largest_k(first + b) - b);
      low = std::min(low, smallest_k(first + b) - b);
    }
    for (std::int64_t k = high; k >= low; --k) {
      for (std::int64_t b = 0; b < scores; ++b) {
        const std::int64_t i = first + b;
        if (k + b >= smallest_k(i) && k + b <= largest_k(i)) add_score(i, k + b);
      }
    }
  }
}

// The column of subsets of size nmin laid out by sample 1's sum:
// distribution[s] is the number of samples 1 whose sum is s, s = 0..top-1.
template <class Real>
void lay_out(const SubsetTable<Real>& table, std::int64_t nmin, bool sample1_smaller,
             std::int64_t top, Real* distribution) {
  const std::int64_t base = table.lowest(nmin);
  const std::int64_t kept = table.width();  // the sums base..top - 1
  const Real* counts = table.column(nmin);
  if (sample1_smaller) {
    std::fill(distribution, distribution + base, Real(0));
    std::copy(counts, counts + kept, distribution + base);
  } else {
    // The column counts samples 2; sample 1's sum is the total less theirs,
    // and the total less base is top - 1, so sum base + r of sample 2 belongs
    // at top - 1 - r. No sample 2 sums to less than base either: the sums
    // below top - kept count 0.
    std::fill(distribution, distribution + (top - kept), Real(0));
    for (std::int64_t r = 0; r < kept; ++r) distribution[top - 1 - r] = counts[r];
  }
}

// The smaller tail of the sum U of the smaller sample's scores (sample 1's
// when n1 <= n2, else sample 2's): the tail below it, or the tail above it
// taken as the tail below of the scores reflected, a -> largest - a, whose
// sum is nmin largest - U. last_sum is U, or the reflected U.
struct SmallerTail {
  bool reflected = false;
  std::int64_t smaller_sum = 0;  // U, the smaller sample's sum of scores
  std::int64_t last_sum = 0;     // the highest sum the tail counts
  std::int64_t lowest = 0;       // the least sum of nmin scores (reflected, if so)
};

SmallerTail smaller_tail(std::span<const std::int64_t> sorted, std::int64_t n1,
                         std::int64_t statistic) {
  const auto n = static_cast<std::int64_t>(sorted.size());
  const std::int64_t nmin = std::min(n1, n - n1);
  std::int64_t total = 0;
  for (std::int64_t a : sorted) total = std::min(total + a, need_limit);
  SmallerTail t;
  t.smaller_sum = n1 <= n - n1 ? statistic : total - statistic;
  // Below the mean nmin total / n, the lower tail is the smaller one.
  const double mean =
      static_cast<double>(nmin) * static_cast<double>(total) / static_cast<double>(n);
  t.reflected = static_cast<double>(t.smaller_sum) > mean;
  const std::int64_t largest = sorted.empty() ? 0 : std::min(sorted.back(), whole_number_bound);
  // The nmin smallest scores, or the nmin largest reflected; in 128 bits, as
  // nmin times a score may pass 64.
  __int128 lowest = 0;
  for (std::int64_t i = 0; i < nmin; ++i) {
    const std::int64_t a = sorted[static_cast<std::size_t>(t.reflected ? n - 1 - i : i)];
    lowest += t.reflected ? largest - std::min(a, whole_number_bound) : a;
  }
  const __int128 last = t.reflected ? __int128{nmin} * largest - t.smaller_sum : t.smaller_sum;
  t.last_sum = static_cast<std::int64_t>(std::min<__int128>(last, need_limit));
  t.lowest = static_cast<std::int64_t>(std::min<__int128>(lowest, t.last_sum));
  return t;
}

}  // namespace

std::int64_t split_sum_need(std::span<const std::int64_t> sorted_scores, std::int64_t n1,
                            std::int64_t statistic, SumTable extent) {
  const auto n = static_cast<std::int64_t>(sorted_scores.size());
  if (n <= 0) return 0;
  auto score = [&sorted_scores](std::int64_t i) {
    return std::min(sorted_scores[static_cast<std::size_t>(i - 1)], whole_number_bound);
  };
  const std::int64_t nmin = std::min(n1, n - n1);
  if (extent == SumTable::tail) {
    const SmallerTail tail = smaller_tail(sorted_scores, n1, statistic);
    return subset_table_size(nmin, tail.last_sum + 1, tail.lowest);
  }
  const std::int64_t columns = nmin + 3;
  std::int64_t rows = 1;
  for (std::int64_t i = n - n1 + 1; i <= n; ++i) rows = std::min(rows + score(i), need_limit);
  rows = std::min(rows + score(n), need_limit);
  return rows > need_limit / columns ? need_limit : columns * rows;
}

namespace {

// The running sums of the sorted scores, prefix[i] = a(1) + ... + a(i).
void running_sums(std::span<const std::int64_t> sorted, std::span<std::int64_t> prefix) {
  prefix[0] = 0;
  for (std::size_t i = 1; i <= sorted.size(); ++i) prefix[i] = prefix[i - 1] + sorted[i - 1];
}

// The whole distribution of sample 1's sum, laid out in the table's first
// elements, and its tails as the dialogue forms them (single precision) or
// compensated with the number of splits from the counts (double).
template <class Real>
void whole_distribution_tails(std::span<const std::int64_t> sorted_scores, std::int64_t n1,
                              std::int64_t statistic, std::span<Real> table_space,
                              std::span<std::int64_t> prefix, VectorPath path, TableStart start,
                              ExactTest<Real>& result) {
  const auto n = static_cast<std::int64_t>(sorted_scores.size());
  const std::int64_t n2 = n - n1;
  const std::int64_t nmin = std::min(n1, n2);
  std::int64_t top = 1;  // no sample 1 sums to top or more
  for (std::int64_t i = n - n1; i < n; ++i) top += sorted_scores[static_cast<std::size_t>(i)];
  running_sums(sorted_scores, prefix);

  // The distribution takes the first top elements at the end; the columns
  // follow it, nmin + 1 of at most top elements: within need, (nmin + 3) top.
  Real* distribution = table_space.data();
  const std::span<const std::int64_t> sums = prefix.first(static_cast<std::size_t>(n + 1));
  const std::int64_t lowest = sums[static_cast<std::size_t>(nmin)];
  const SubsetTable<Real> table(distribution + top, top - lowest, sums, nmin);
  if (start == TableStart::any) std::ranges::fill(table.all(), Real(0));
  CountScale<Real> scale;
  count_subsets(sorted_scores, nmin, top, sums, table, scale, path);
  lay_out(table, nmin, n1 <= n2, top, distribution);

  const std::int64_t s1 = statistic;
  if constexpr (std::is_same_v<Real, float>) {
    // The dialogue's figures: the counts summed in double, the number of
    // splits from the single-precision log-gamma.
    double low = 0.0;
    for (std::int64_t s = 0; s <= s1; ++s) low += distribution[s];
    double high = 0.0;
    for (std::int64_t s = s1; s < top; ++s) high += distribution[s];
    const float extreme = static_cast<float>(2.0 * std::min(low, high));
    const float splits = std::exp(probability::log_gamma(static_cast<float>(n + 1)) -
                                  probability::log_gamma(static_cast<float>(n1 + 1)) -
                                  probability::log_gamma(static_cast<float>(n2 + 1)));
    result.lower_count = low;
    result.upper_count = high;
    result.outcomes = splits;
    result.lower_tail = std::min(1.0f, static_cast<float>(low) / splits);
    result.upper_tail = std::min(1.0f, static_cast<float>(high) / splits);
    result.p_value = std::min(1.0f, extreme / splits);
  } else {
    // The number of splits is the sum of all the counts, summed in the same
    // order as the lower tail, so that no tail count exceeds it.
    CompensatedSum lower;
    CompensatedSum all;
    for (std::int64_t s = 0; s < top; ++s) {
      if (s <= s1) lower.add(distribution[s]);
      all.add(distribution[s]);
    }
    CompensatedSum upper;
    for (std::int64_t s = top - 1; s >= s1; --s) upper.add(distribution[s]);
    const double splits = all.value();
    set_double_figures(result, std::min(lower.value(), splits), std::min(upper.value(), splits),
                       splits, std::ldexp(splits, static_cast<int>(scale.exponent)),
                       scale.exponent);
  }
}

// Only the smaller tail: the subsets of the smaller sample's size whose sum
// is at most its sum (or, reflected, at most the reflected sum) are counted,
// in a table of that many sums; the larger tail is the rest of the C(N, n1)
// splits, worked out exactly.
void smaller_tail_tails(std::span<std::int64_t> sorted_scores, std::int64_t n1,
                        std::int64_t statistic, std::span<double> table_space,
                        std::span<std::int64_t> prefix, VectorPath path, TableStart start,
                        ExactTest<double>& result) {
  const auto n = static_cast<std::int64_t>(sorted_scores.size());
  const std::int64_t nmin = std::min(n1, n - n1);
  const SmallerTail tail = smaller_tail(sorted_scores, n1, statistic);
  if (tail.reflected) {
    const std::int64_t largest = sorted_scores.back();
    std::reverse(sorted_scores.begin(), sorted_scores.end());
    for (std::int64_t& a : sorted_scores) a = largest - a;
  }
  running_sums(sorted_scores, prefix);
  const std::int64_t top = tail.last_sum + 1;  // no sum of top or more is wanted
  const std::span<const std::int64_t> sums = prefix.first(static_cast<std::size_t>(n + 1));
  const SubsetTable<double> table(table_space.data(), top - tail.lowest, sums, nmin);
  if (start == TableStart::any) std::ranges::fill(table.all(), 0.0);
  CountScale<double> scale;
  count_subsets(std::span<const std::int64_t>(sorted_scores), nmin, top, sums, table, scale, path);
  // The column of size nmin holds the sums lowest..top - 1: the tail.
  const double* counts = table.column(nmin);
  CompensatedSum sum;
  for (std::int64_t j = 0; j < table.width(); ++j) sum.add(counts[j]);
  const double at_statistic = counts[table.width() - 1];
  const ScaledNumber splits = binomial_coefficient(n, nmin);
  const double outcomes = splits.scaled(scale.exponent);
  const double smaller = std::min(sum.value(), outcomes);
  const double larger = std::max(smaller, outcomes - (smaller - at_statistic));
  // The smaller sample's sum U: lower tail P(U <= u) unless reflected; then
  // sample 1's sum is U, or the total less U when sample 2 is the smaller.
  const bool u_lower_smaller = !tail.reflected;
  const bool sample1_is_u = n1 <= n - n1;
  const bool lower_smaller = u_lower_smaller == sample1_is_u;
  const double low = lower_smaller ? smaller : larger;
  const double high = lower_smaller ? larger : smaller;
  set_double_figures(result, low, high, outcomes, splits.scaled(0), scale.exponent);
}

}  // namespace

template <class Real>
ExactTest<Real> split_sum_tails(std::span<std::int64_t> sorted_scores, std::int64_t n1,
                                std::int64_t statistic, std::span<Real> table_space,
                                std::span<std::int64_t> prefix, SumTable extent, VectorPath path,
                                TableStart start) {
  // Single-precision counts are the dialogue's: always the whole table.
  if constexpr (std::is_same_v<Real, float>) extent = SumTable::whole;
  ExactTest<Real> result;
  result.storage_size = static_cast<std::int64_t>(table_space.size());
  const auto n = static_cast<std::int64_t>(sorted_scores.size());
  if (n == 0) {  // no split at all: nothing can be more extreme
    result.fits = true;
    result.lower_count = result.upper_count = result.outcomes = 1.0;
    result.lower_tail = result.upper_tail = result.p_value = Real(1);
    return result;
  }
  result.need = split_sum_need(sorted_scores, n1, statistic, extent);
  if (result.need > result.storage_size) return result;
  result.fits = true;
  result.statistic = statistic;
  // Every sum below is now bounded by need.
  if constexpr (std::is_same_v<Real, double>) {
    if (extent == SumTable::tail) {
      smaller_tail_tails(sorted_scores, n1, statistic, table_space, prefix, path, start, result);
      return result;
    }
  }
  whole_distribution_tails<Real>(sorted_scores, n1, statistic, table_space, prefix, path, start,
                                 result);
  return result;
}

template ExactTest<float> split_sum_tails<float>(std::span<std::int64_t>, std::int64_t,
                                                 std::int64_t, std::span<float>,
                                                 std::span<std::int64_t>, SumTable, VectorPath,
                                                 TableStart);
template ExactTest<double> split_sum_tails<double>(std::span<std::int64_t>, std::int64_t,
                                                   std::int64_t, std::span<double>,
                                                   std::span<std::int64_t>, SumTable, VectorPath,
                                                   TableStart);

}  // namespace kervantis
