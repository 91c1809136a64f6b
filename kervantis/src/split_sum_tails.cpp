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

// The count table: one column per subset size still needed, each column a
// window of `length` consecutive sums starting at the same lowest sum `base`.
// A column lives in a ring of `top` elements, sum s at ring position s mod
// top, so that the window can rise (rows dropped at the bottom) and widen (new
// rows at the top) without moving any count; the columns' rings are slots
// taken in turn, so that dropping the smallest size moves nothing either.
// Only the additions whose targets can still reach a sample 1 are made: every
// such count gets the same additions, in the same order, as when the whole
// table is widened, added into, trimmed and re-laid after each score.
template <class Real>
class RingTable {
 public:
  RingTable(Real* rings, std::int64_t top, std::int64_t slots)
      : rings_(rings), top_(top), slots_(slots) {}

  // The ring of column c (1 = the smallest size held).
  Real* ring(std::int64_t c) const {
    std::int64_t slot = first_ + c - 1;
    if (slot >= slots_) slot -= slots_;
    return rings_ + slot * top_;
  }

  // The ring position of a sum. The sums held are below 3 top (the window
  // starts at most at top and is at most top long, plus a shift of at most
  // top), so a few subtractions replace the division.
  std::int64_t position(std::int64_t sum) const {
    while (sum >= top_) sum -= top_;
    return sum;
  }

  // The sums from..from + count - 1 of column c set to 0 (count <= top).
  void clear(std::int64_t c, std::int64_t from, std::int64_t count) const {
    Real* r = ring(c);
    while (count > 0) {
      const std::int64_t at = position(from);
      const std::int64_t run = std::min(count, top_ - at);
      for (std::int64_t k = at; k < at + run; ++k) r[k] = Real(0);
      from += run;
      count -= run;
    }
  }

  // Column c + 1 at sums from + a.. gains column c at sums from.., count sums.
  void add_shifted(VectorPath path, std::int64_t c, std::int64_t from, std::int64_t a,
                   std::int64_t count) const {
    const Real* source = ring(c);
    Real* target = ring(c + 1);
    std::int64_t to = from + a;
    while (count > 0) {
      const std::int64_t at_from = position(from);
      const std::int64_t at_to = position(to);
      const std::int64_t run = std::min({count, top_ - at_from, top_ - at_to});
      add_counts_down(path, target + at_to, source + at_from, run);
      from += run;
      to += run;
      count -= run;
    }
  }

  // The sums from..from + count - 1 of columns 1..columns set to 0 (count
  // <= top). A sum has the same ring position in every column, so the runs
  // between the ring's ends are found once.
  void clear_columns(std::int64_t columns, std::int64_t from, std::int64_t count) const {
    const std::int64_t at = position(from);
    const std::int64_t run = std::min(count, top_ - at);
    for (std::int64_t c = 1; c <= columns; ++c) {
      Real* r = ring(c);
      std::fill(r + at, r + at + run, Real(0));
      std::fill(r, r + (count - run), Real(0));
    }
  }

  // Column 2 becomes column 1, and so on.
  void drop_first() { first_ = first_ + 1 == slots_ ? 0 : first_ + 1; }

  Real at(std::int64_t c, std::int64_t sum) const { return ring(c)[position(sum)]; }

  // Every element of the rings, for a change of scale.
  std::span<Real> all() const { return {rings_, static_cast<std::size_t>(slots_ * top_)}; }

 private:
  Real* rings_;
  std::int64_t top_;
  std::int64_t slots_;
  std::int64_t first_ = 0;
};

// The one column left after every score: the subsets of size nmin, by sum.
struct SubsetColumn {
  std::int64_t base = 0;    // its lowest sum, that of the nmin smallest scores
  std::int64_t length = 0;  // the sums base..base + length - 1 are held
};

// The subsets of size nmin of the sorted scores a(1..n), counted by their sum
// below top, in the ring table: one score after another, each added into the
// sizes still needed.
template <class Real>
SubsetColumn count_subsets(std::span<const std::int64_t> a, std::int64_t nmin, std::int64_t top,
                           std::span<const std::int64_t> prefix, RingTable<Real>& table,
                           CountScale<Real>& scale, VectorPath path) {
  const auto n = static_cast<std::int64_t>(a.size());
  auto score = [&a](std::int64_t i) { return a[static_cast<std::size_t>(i - 1)]; };
  auto running = [&prefix](std::int64_t i) { return prefix[static_cast<std::size_t>(i)]; };
  std::int64_t length = 1;     // sums base..base + length - 1 are held
  std::int64_t columns = 1;    // sizes held, the smallest first
  std::int64_t base = 0;       // the sum of the scores dropped so far
  std::int64_t dropped = 0;    // the size of column 1
  table.ring(1)[0] = Real(1);  // the empty subset
  for (std::int64_t i = 1; i <= n; ++i) {
    if (scale.due(i)) scale.rescale(table.all());
    const std::int64_t a_i = score(i);
    // The window after the widening and the trim to top sums; the columns
    // after the new one, and after dropping the size nmin + 1 once i > nmin.
    const std::int64_t widened = std::min(length + a_i, top);
    const std::int64_t kept = std::min(nmin + 2, columns + 1) - (i > nmin ? 1 : 0);
    if (widened > length) {
      table.clear_columns(columns, base + length, widened - length);
    }
    if (kept > columns) table.clear(kept, base, widened);
    // Downward over the columns, so that each is read before it receives the
    // one before it. A subset of size k must still take nmin - k of the
    // scores to come, at least the smallest of them: its sum can matter only
    // up to top - 1 less those, and the additions above that bound are not
    // made. (The bound for size k + 1 less a is the one for size k at the
    // score before, so every count an addition reads is one that was kept.)
    for (std::int64_t c = kept - 1; c >= 1; --c) {
      const std::int64_t still_needed = nmin - (dropped + c);
      const std::int64_t last = std::min(n, i + still_needed);
      const std::int64_t bound = top - 1 - (still_needed > 0 ? running(last) - running(i) : 0);
      const std::int64_t rows = std::min(widened, bound - base + 1) - a_i;
      // Size k = dropped + c - 1 has counts only from the sum of the k
      // smallest scores so far to that of the k largest; elsewhere it is 0,
      // and adding 0 leaves a count as it is, so those additions are not made
      // either.
      const std::int64_t k = dropped + c - 1;
      const std::int64_t from = std::max(base, running(k));
      const std::int64_t to = std::min(base + rows - 1, running(i - 1) - running(i - 1 - k));
      if (to >= from) table.add_shifted(path, c, from, a_i, to - from + 1);
    }
    length = widened;
    columns = kept;

    // The smallest size held can no longer be completed to nmin: drop it and
    // the sums below the smallest the larger sizes can reach.
    if (i > n - nmin) {
      const std::int64_t b = score(i - n + nmin);
      table.drop_first();
      columns = columns - 1;
      length = length - b;
      base = base + b;
      dropped = dropped + 1;
    }
  }
  return {base, length};
}

// The column of subsets of size nmin laid out by sample 1's sum:
// distribution[s] is the number of samples 1 whose sum is s, s = 0..top-1.
template <class Real>
void lay_out(const RingTable<Real>& table, SubsetColumn column, bool sample1_smaller,
             std::int64_t top, Real* distribution) {
  const std::int64_t base = column.base;
  const std::int64_t kept = std::min(column.length, top - base);
  if (sample1_smaller) {
    std::fill(distribution, distribution + base, Real(0));
    for (std::int64_t r = 0; r < kept; ++r) distribution[base + r] = table.at(1, base + r);
    std::fill(distribution + base + kept, distribution + top, Real(0));
  } else {
    // The column counts samples 2; sample 1's sum is the total less theirs,
    // and the total less base is top - 1, so sum base + r of sample 2 belongs
    // at top - 1 - r. No sample 2 sums to more than top - 1 either (it is the
    // smaller sample): those sums, never added into, count 0.
    std::fill(distribution, distribution + (top - kept), Real(0));
    for (std::int64_t r = 0; r < kept; ++r) distribution[top - 1 - r] = table.at(1, base + r);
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
  t.last_sum = t.reflected ? std::min(nmin * largest - t.smaller_sum, need_limit) : t.smaller_sum;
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
  const std::int64_t columns = std::min(n1, n - n1) + 3;
  std::int64_t rows = 1;
  if (extent == SumTable::whole) {
    for (std::int64_t i = n - n1 + 1; i <= n; ++i) rows = std::min(rows + score(i), need_limit);
    rows = std::min(rows + score(n), need_limit);
  } else {
    rows = smaller_tail(sorted_scores, n1, statistic).last_sum + 1;
  }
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
                              std::span<std::int64_t> prefix, VectorPath path,
                              ExactTest<Real>& result) {
  const auto n = static_cast<std::int64_t>(sorted_scores.size());
  const std::int64_t n2 = n - n1;
  const std::int64_t nmin = std::min(n1, n2);
  std::int64_t top = 1;  // no sample 1 sums to top or more
  for (std::int64_t i = n - n1; i < n; ++i) top += sorted_scores[static_cast<std::size_t>(i)];
  running_sums(sorted_scores, prefix);

  // The distribution takes the first top elements at the end; the rings
  // follow it, nmin + 2 of top elements: (nmin + 3) top elements in all,
  // within need.
  Real* distribution = table_space.data();
  RingTable<Real> table(distribution + top, top, nmin + 2);
  CountScale<Real> scale;
  const SubsetColumn column = count_subsets(
      sorted_scores, nmin, top, prefix.first(static_cast<std::size_t>(n + 1)), table, scale, path);
  lay_out(table, column, n1 <= n2, top, distribution);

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
                        std::span<std::int64_t> prefix, VectorPath path,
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
  RingTable<double> table(table_space.data(), top, nmin + 2);
  CountScale<double> scale;
  const SubsetColumn column =
      count_subsets(std::span<const std::int64_t>(sorted_scores), nmin, top,
                    prefix.first(static_cast<std::size_t>(n + 1)), table, scale, path);
  CompensatedSum sum;
  for (std::int64_t s = column.base; s < column.base + column.length && s < top; ++s) {
    sum.add(table.at(1, s));
  }
  const double at_statistic =
      tail.last_sum >= column.base && tail.last_sum < column.base + column.length
          ? table.at(1, tail.last_sum)
          : 0.0;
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
                                std::span<std::int64_t> prefix, SumTable extent, VectorPath path) {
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
      smaller_tail_tails(sorted_scores, n1, statistic, table_space, prefix, path, result);
      return result;
    }
  }
  whole_distribution_tails<Real>(sorted_scores, n1, statistic, table_space, prefix, path, result);
  return result;
}

template ExactTest<float> split_sum_tails<float>(std::span<std::int64_t>, std::int64_t,
                                                 std::int64_t, std::span<float>,
                                                 std::span<std::int64_t>, SumTable, VectorPath);
template ExactTest<double> split_sum_tails<double>(std::span<std::int64_t>, std::int64_t,
                                                   std::int64_t, std::span<double>,
                                                   std::span<std::int64_t>, SumTable, VectorPath);

}  // namespace kervantis
