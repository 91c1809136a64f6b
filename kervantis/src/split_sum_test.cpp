// split_sum_test: the exact two-sided P-value of the sum of sample 1's scores
// over all C(N, n1) splits of the data, from a table of subsets counted by
// size and sum in storage_array.
#include <algorithm>
#include <array>
#include <cmath>

#include "add_counts.h"
#include "kervantis/kervantis.h"
#include "probability/probability.h"
#include "whole_number.h"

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
class RingTable {
 public:
  RingTable(float* rings, std::int32_t top, std::int32_t slots)
      : rings_(rings), top_(top), slots_(slots) {}

  // The ring of column c (1 = the smallest size held).
  float* ring(std::int32_t c) const {
    std::int32_t slot = first_ + c - 1;
    if (slot >= slots_) slot -= slots_;
    return rings_ + slot * top_;
  }

  // The ring position of a sum. The sums held are below 3 top (the window
  // starts at most at top and is at most top long, plus a shift of at most
  // top), so a few subtractions replace the division.
  std::int32_t position(std::int32_t sum) const {
    while (sum >= top_) sum -= top_;
    return sum;
  }

  // The sums from..from + count - 1 of column c set to 0 (count <= top).
  void clear(std::int32_t c, std::int32_t from, std::int32_t count) const {
    float* r = ring(c);
    while (count > 0) {
      const std::int32_t at = position(from);
      const std::int32_t run = std::min(count, top_ - at);
      for (std::int32_t k = at; k < at + run; ++k) r[k] = 0.0f;
      from += run;
      count -= run;
    }
  }

  // Column c + 1 at sums from + a.. gains column c at sums from.., count sums.
  void add_shifted(VectorPath path, std::int32_t c, std::int32_t from, std::int32_t a,
                   std::int32_t count) const {
    const float* source = ring(c);
    float* target = ring(c + 1);
    std::int32_t to = from + a;
    while (count > 0) {
      const std::int32_t at_from = position(from);
      const std::int32_t at_to = position(to);
      const std::int32_t run = std::min({count, top_ - at_from, top_ - at_to});
      add_counts_down(path, target + at_to, source + at_from, run);
      from += run;
      to += run;
      count -= run;
    }
  }

  // The sums from..from + count - 1 of columns 1..columns set to 0 (count
  // <= top). A sum has the same ring position in every column, so the runs
  // between the ring's ends are found once.
  void clear_columns(std::int32_t columns, std::int32_t from, std::int32_t count) const {
    const std::int32_t at = position(from);
    const std::int32_t run = std::min(count, top_ - at);
    for (std::int32_t c = 1; c <= columns; ++c) {
      float* r = ring(c);
      std::fill(r + at, r + at + run, 0.0f);
      std::fill(r, r + (count - run), 0.0f);
    }
  }

  // Column 2 becomes column 1, and so on.
  void drop_first() { first_ = first_ + 1 == slots_ ? 0 : first_ + 1; }

  float at(std::int32_t c, std::int32_t sum) const { return ring(c)[position(sum)]; }

 private:
  float* rings_;
  std::int32_t top_;
  std::int32_t slots_;
  std::int32_t first_ = 0;
};

}  // namespace

ExactTestResult split_sum_test(Observations& scores, std::int32_t n1, std::int32_t n2,
                               Storage& storage_array, std::int32_t storage_size, VectorPath path) {
  ExactTestResult result;
  result.storage_size = storage_size;
  const std::int32_t n = n1 + n2;
  if (n == 0) {  // no split at all: nothing can be more extreme
    result.fits = true;
    result.lower_count = result.upper_count = result.outcomes = 1.0;
    result.lower_tail = result.upper_tail = result.p_value = 1.0f;
    return result;
  }

  std::int64_t observed = 0;
  for (std::int32_t i = 1; i <= n1; ++i) observed += whole_part(scores(i));
  const std::int32_t nmin = std::min(n1, n2);
  sort_ascending(scores, n);
  result.need = split_sum_need(scores, n1, n2);
  if (result.need > storage_size) return result;
  result.fits = true;

  // Every sum below is now bounded by need.
  std::int32_t top = 1;  // no sample 1 sums to top or more
  for (std::int32_t i = n - n1 + 1; i <= n; ++i)
    top += static_cast<std::int32_t>(whole_part(scores(i)));
  const auto s1 = static_cast<std::int32_t>(observed);
  auto score = [&scores](std::int32_t i) {
    return static_cast<std::int32_t>(whole_part(scores(i)));
  };

  // storage_array(1..top) takes the distribution at the end; the rings follow
  // it, nmin + 2 of top elements: (nmin + 3) top elements in all, within need.
  float* distribution = &storage_array(1);
  RingTable table(distribution + top, top, nmin + 2);
  std::int32_t length = 1;   // sums base..base + length - 1 are held
  std::int32_t columns = 1;  // sizes held, the smallest first
  std::int32_t base = 0;     // the sum of the scores dropped so far
  std::int32_t dropped = 0;  // the size of column 1
  // prefix[i] = a(1) + ... + a(i), the sorted scores' running sums.
  std::array<std::int32_t, static_cast<std::size_t>(max_observations) + 1> prefix{};
  for (std::int32_t i = 1; i <= n; ++i) {
    prefix[static_cast<std::size_t>(i)] = prefix[static_cast<std::size_t>(i - 1)] + score(i);
  }
  table.ring(1)[0] = 1.0f;  // the empty subset
  for (std::int32_t i = 1; i <= n; ++i) {
    const std::int32_t a = score(i);
    // The window after the widening and the trim to top sums; the columns
    // after the new one, and after dropping the size nmin + 1 once i > nmin.
    const std::int32_t widened = std::min(length + a, top);
    const std::int32_t kept = std::min(nmin + 2, columns + 1) - (i > nmin ? 1 : 0);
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
    for (std::int32_t c = kept - 1; c >= 1; --c) {
      const std::int32_t still_needed = nmin - (dropped + c);
      const std::int32_t last = std::min(n, i + still_needed);
      const std::int32_t bound = top - 1 -
                                 (still_needed > 0 ? prefix[static_cast<std::size_t>(last)] -
                                                         prefix[static_cast<std::size_t>(i)]
                                                   : 0);
      const std::int32_t rows = std::min(widened, bound - base + 1) - a;
      // Size k = dropped + c - 1 has counts only from the sum of the k
      // smallest scores so far to that of the k largest; elsewhere it is 0,
      // and adding 0 leaves a count as it is, so those additions are not made
      // either.
      const std::int32_t k = dropped + c - 1;
      const std::int32_t from = std::max(base, prefix[static_cast<std::size_t>(k)]);
      const std::int32_t to =
          std::min(base + rows - 1, prefix[static_cast<std::size_t>(i - 1)] -
                                        prefix[static_cast<std::size_t>(i - 1 - k)]);
      if (to >= from) table.add_shifted(path, c, from, a, to - from + 1);
    }
    length = widened;
    columns = kept;

    // The smallest size held can no longer be completed to nmin: drop it and
    // the sums below the smallest the larger sizes can reach.
    if (i > n - nmin) {
      const std::int32_t b = score(i - n + nmin);
      table.drop_first();
      columns = columns - 1;
      length = length - b;
      base = base + b;
      dropped = dropped + 1;
    }
  }

  // One column is left: the subsets of size nmin, sums base.. (base is the sum
  // of the nmin smallest scores). Lay it out by sample 1's sum:
  // distribution[s] is the number of samples 1 whose sum is s, s = 0..top-1.
  if (n1 <= n2) {
    const std::int32_t kept = std::min(length, top - base);
    std::fill(distribution, distribution + base, 0.0f);
    for (std::int32_t r = 0; r < kept; ++r) distribution[base + r] = table.at(1, base + r);
    std::fill(distribution + base + kept, distribution + top, 0.0f);
  } else {
    // The column counts samples 2; sample 1's sum is the total less theirs,
    // and the total less base is top - 1, so sum base + r of sample 2 belongs
    // at top - 1 - r. No sample 2 sums to more than top - 1 either (it is the
    // smaller sample): those sums, never added into, count 0.
    const std::int32_t kept = std::min(length, top - base);
    std::fill(distribution, distribution + (top - kept), 0.0f);
    for (std::int32_t r = 0; r < kept; ++r) distribution[top - 1 - r] = table.at(1, base + r);
  }

  double low = 0.0;
  for (std::int32_t s = 0; s <= s1; ++s) low += distribution[s];
  double high = 0.0;
  for (std::int32_t s = s1; s < top; ++s) high += distribution[s];
  const float extreme = static_cast<float>(2.0 * std::min(low, high));
  const float splits = std::exp(probability::log_gamma(static_cast<float>(n + 1)) -
                                probability::log_gamma(static_cast<float>(n1 + 1)) -
                                probability::log_gamma(static_cast<float>(n2 + 1)));
  result.statistic = s1;
  result.lower_count = low;
  result.upper_count = high;
  result.outcomes = splits;
  result.lower_tail = std::min(1.0f, static_cast<float>(low) / splits);
  result.upper_tail = std::min(1.0f, static_cast<float>(high) / splits);
  result.p_value = std::min(1.0f, extreme / splits);
  return result;
}

}  // namespace kervantis
