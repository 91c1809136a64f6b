// signed_sum_tails: the exact tails of the sum of the plus-signed scores over
// all 2^m sign assignments, from the distribution of the subset sums of the
// whole magnitudes, built by convolution in the counts lent.
#include <algorithm>
#include <cmath>
#include <type_traits>

#include "add_counts.h"
#include "exact_sums.h"
#include "kervantis/exact_tests.h"

namespace kervantis {
namespace {

// Elements a block of the two-score sweep covers.
constexpr std::int64_t sweep_block = 2048;

// The most scores whose subset counts (at most C(24, 12) < 2^24) a
// single-precision count holds exactly.
constexpr std::int64_t exact_count_scores = 24;

// The part of the new lower half above the old one, counts[half + 1 ..
// new_half], from the mirror of the distribution of sums 0..total (0 beyond).
template <class Real>
void extend_half(Real* counts, std::int64_t total, std::int64_t half, std::int64_t new_half) {
  for (std::int64_t s = half + 1; s <= new_half; ++s) {
    counts[s] = s <= total ? counts[total - s] : Real(0);
  }
}

// Score a added at the sums low..high (low >= a): counts[s] += counts[s - a],
// downward.
template <class Real>
void add_range(VectorPath path, Real* counts, std::int64_t a, std::int64_t low, std::int64_t high) {
  if (high >= low) add_counts_down(path, counts + low, counts + low - a, high - low + 1);
}

// The lower half of the distribution, counts[0..total / 2], of the subset
// sums of the magnitudes, or only its first cap + 1 counts: counts[s] is the
// number of subsets whose sum is s. Adding a score a makes every count
// counts[s] + counts[s - a], one addition each, done downward so that one
// array holds the distribution before and after; a count reads only counts
// below it, so the first cap + 1 need nothing above them. The distribution
// is symmetric, counts[s] = counts[total - s], and stays so bit for bit: the
// mirror element's addition has the same two terms in the other order. So
// only the lower half is built; the part of the new lower half above the old
// one is first filled from the old mirror (or 0 beyond total). Returns the
// sum of all the magnitudes.
template <class Real>
std::int64_t build_lower_half(std::span<const std::int64_t> magnitudes, std::int64_t cap,
                              Real* counts, CountScale<Real>& scale, VectorPath path) {
  const auto m = static_cast<std::int64_t>(magnitudes.size());
  auto held = [cap](std::int64_t half) { return std::min(half, cap); };
  counts[0] = Real(1);
  std::int64_t total = 0;
  std::int64_t half = 0;
  for (std::int64_t i = 0; i < m; i += 2) {
    if (scale.due(i + 2)) scale.rescale({counts, static_cast<std::size_t>(held(half) + 1)});
    const std::int64_t a1 = magnitudes[static_cast<std::size_t>(i)];
    const std::int64_t total1 = total + a1;
    const std::int64_t half1 = total1 / 2;
    extend_half(counts, total, held(half), held(half1));
    if (i + 1 == m) {
      add_range(path, counts, a1, a1, held(half1));
      return total1;
    }
    // Two scores in one downward sweep: the second follows the first a
    // block behind, reading only counts the first has finished, so that the
    // counts between the two fronts are still in the cache.
    const std::int64_t a2 = magnitudes[static_cast<std::size_t>(i + 1)];
    const std::int64_t total2 = total1 + a2;
    const std::int64_t half2 = total2 / 2;
    std::int64_t first_done = held(half1) + 1;  // the first score is added at every s >= this
    auto advance_first = [&](std::int64_t down_to) {
      const std::int64_t low = std::max(a1, down_to);
      if (low < first_done) {
        add_range(path, counts, a1, low, first_done - 1);
        first_done = low;
      }
      if (first_done <= a1) first_done = 0;  // below a1 nothing is added
    };
    // The second score's new half reads the mirror of the first's counts.
    advance_first(total1 - std::min(held(half2), total1));
    extend_half(counts, total1, held(half1), held(half2));
    std::int64_t second_done = held(half2) + 1;
    while (second_done > a2) {
      advance_first(first_done - sweep_block);
      const std::int64_t low = first_done == 0 ? a2 : std::max(a2, first_done + a2);
      if (low < second_done) {
        add_range(path, counts, a2, low, second_done - 1);
        second_done = low;
      }
    }
    advance_first(0);
    total = total2;
    half = half2;
  }
  return total;
}

}  // namespace

std::int64_t signed_sum_need(std::span<const std::int64_t> magnitudes, std::int64_t statistic,
                             SumTable extent) {
  // Each term is at most whole_number_bound, so the sum stops short of
  // overflowing at need_limit.
  std::int64_t need = 1;
  for (std::int64_t a : magnitudes) {
    need = std::min(need + std::min(a < 0 ? -a : a, whole_number_bound), need_limit);
  }
  if (extent == SumTable::whole) return need;
  const std::int64_t total = need - 1;
  return std::min(statistic, total - statistic) + 1;
}

template <class Real>
ExactTest<Real> signed_sum_tails(std::span<const std::int64_t> magnitudes, std::int64_t statistic,
                                 std::span<Real> counts, SumTable extent, VectorPath path) {
  // Single-precision counts are the dialogue's: always the whole table.
  if constexpr (std::is_same_v<Real, float>) extent = SumTable::whole;
  ExactTest<Real> result;
  result.storage_size = static_cast<std::int64_t>(counts.size());
  result.need = signed_sum_need(magnitudes, statistic, extent);
  if (result.need > result.storage_size) return result;
  result.fits = true;
  result.statistic = statistic;

  Real* c = counts.data();
  CountScale<Real> scale;
  const auto m = static_cast<std::int64_t>(magnitudes.size());
  if (extent == SumTable::whole) {
    const std::int64_t total = build_lower_half(magnitudes, need_limit, c, scale, path);
    // The upper half from the lower, so that the counts hold the whole
    // distribution, the same as adding into every element.
    for (std::int64_t s = total / 2 + 1; s <= total; ++s) c[s] = c[total - s];
  }
  if constexpr (std::is_same_v<Real, float>) {
    // The dialogue's tails, in double precision summed in order from sum 0.
    // Up to 24 scores every count is a whole number below 2^24, held
    // exactly, so 2^m - low is the upper count exactly. With more, the counts
    // are rounded and their sum need not be 2^m: the difference can lose
    // every digit of a small upper tail or even fall below 0 (40 scores 1..40
    // gave a P-value of -2.9e-9), so the upper count is summed from its own
    // counts instead, from the lower end of the distribution's mirror.
    const std::int64_t total = result.need - 1;
    const double assignments = std::ldexp(1.0, static_cast<int>(m));
    double low = 0.0;
    for (std::int64_t s = 0; s < statistic; ++s) low += c[s];
    double high = assignments - low;
    if (m > exact_count_scores) {
      high = 0.0;
      for (std::int64_t s = 0; s <= total - statistic; ++s) high += c[s];
    }
    low += c[statistic];
    result.lower_count = low;
    result.upper_count = high;
    result.outcomes = assignments;
    result.lower_tail = static_cast<float>(std::min(1.0, low / assignments));
    result.upper_tail = static_cast<float>(std::min(1.0, high / assignments));
    result.p_value = static_cast<float>(std::min(1.0, 2.0 * std::min(low, high) / assignments));
  } else {
    // The smaller tail is summed from its own counts, compensated; the
    // larger is the rest of the 2^m assignments (exactly a power of 2, in the
    // counts' scale), at least one half, so the difference keeps its digits.
    // counts[s] and counts[total - s] are the same: the upper tail at the
    // statistic is the lower tail at total - statistic.
    const std::int64_t total = signed_sum_need(magnitudes, 0, SumTable::whole) - 1;
    const std::int64_t cap = std::min(statistic, total - statistic);
    if (extent == SumTable::tail) build_lower_half(magnitudes, cap, c, scale, path);
    const double assignments = std::ldexp(1.0, static_cast<int>(m - scale.exponent));
    const double smaller = compensated_sum(c, cap);
    const double larger = std::max(smaller, assignments - (smaller - c[cap]));
    const bool lower_smaller = statistic <= total - statistic;
    const double low = lower_smaller ? smaller : larger;
    const double high = lower_smaller ? larger : smaller;
    set_double_figures(result, low, high, assignments,
                       std::ldexp(1.0, static_cast<int>(std::min<std::int64_t>(m, 4096))),
                       scale.exponent);
  }
  return result;
}

template ExactTest<float> signed_sum_tails<float>(std::span<const std::int64_t>, std::int64_t,
                                                  std::span<float>, SumTable, VectorPath);
template ExactTest<double> signed_sum_tails<double>(std::span<const std::int64_t>, std::int64_t,
                                                    std::span<double>, SumTable, VectorPath);

}  // namespace kervantis
