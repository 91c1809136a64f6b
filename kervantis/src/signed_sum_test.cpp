// signed_sum_test: the exact two-sided P-value of the sum of the plus-signed
// scores over all 2^m sign assignments, from the distribution of the subset
// sums of the whole-number magnitudes, built by convolution in storage_array.
#include <algorithm>
#include <cmath>

#include "add_counts.h"
#include "kervantis/kervantis.h"
#include "whole_number.h"

namespace kervantis {
namespace {

// Elements a block of the two-score sweep covers.
constexpr std::int32_t sweep_block = 2048;

// The most scores whose subset counts (at most C(24, 12) < 2^24) a
// single-precision count holds exactly.
constexpr std::int32_t exact_count_scores = 24;

// The part of the new lower half above the old one, counts[half + 1 ..
// new_half], from the mirror of the distribution of sums 0..total (0 beyond).
void extend_half(float* counts, std::int32_t total, std::int32_t half, std::int32_t new_half) {
  for (std::int32_t s = half + 1; s <= new_half; ++s) {
    counts[s] = s <= total ? counts[total - s] : 0.0f;
  }
}

// Score a added at the sums low..high (low >= a): counts[s] += counts[s - a],
// downward.
void add_range(VectorPath path, float* counts, std::int32_t a, std::int32_t low,
               std::int32_t high) {
  if (high >= low) add_counts_down(path, counts + low, counts + low - a, high - low + 1);
}

}  // namespace

// counts[s] (storage_array(s + 1)) is the number of subsets of the scores
// added so far whose sum is s, s = 0..total. Adding a score a makes every
// count counts[s] + counts[s - a], one single-precision addition each, done
// downward so that one array holds the distribution before and after.
//
// The distribution is symmetric, counts[s] = counts[total - s], and stays so
// bit for bit: the mirror element's addition has the same two terms in the
// other order. So only the lower half, s = 0..total / 2, is built; the part
// of the new lower half above the old one is first filled from the old
// mirror (or 0 beyond total). At the end the upper half is copied from the
// lower, so that storage_array holds the whole distribution, the same as
// adding into every element.
ExactTestResult signed_sum_test(const Observations& scores, std::int32_t m, Storage& storage_array,
                                std::int32_t storage_size, VectorPath path) {
  ExactTestResult result;
  result.storage_size = storage_size;
  result.need = signed_sum_need(scores, m);
  if (result.need > storage_size) return result;
  result.fits = true;

  float* counts = &storage_array(1);
  counts[0] = 1.0f;
  std::int32_t total = 0;
  std::int32_t half = 0;
  auto score = [&scores](std::int32_t i) {
    return static_cast<std::int32_t>(whole_magnitude(scores(i)));
  };
  for (std::int32_t i = 1; i <= m; i += 2) {
    const std::int32_t a1 = score(i);
    const std::int32_t total1 = total + a1;
    const std::int32_t half1 = total1 / 2;
    extend_half(counts, total, half, half1);
    if (i == m) {
      add_range(path, counts, a1, a1, half1);
      total = total1;
      half = half1;
      break;
    }
    // Two scores in one downward sweep: the second follows the first a
    // block behind, reading only counts the first has finished, so that the
    // counts between the two fronts are still in the cache.
    const std::int32_t a2 = score(i + 1);
    const std::int32_t total2 = total1 + a2;
    const std::int32_t half2 = total2 / 2;
    std::int32_t first_done = half1 + 1;  // the first score is added at every s >= this
    auto advance_first = [&](std::int32_t down_to) {
      const std::int32_t low = std::max(a1, down_to);
      if (low < first_done) {
        add_range(path, counts, a1, low, first_done - 1);
        first_done = low;
      }
      if (first_done <= a1) first_done = 0;  // below a1 nothing is added
    };
    // The second score's new half reads the mirror of the first's counts.
    advance_first(total1 - std::min(half2, total1));
    extend_half(counts, total1, half1, half2);
    std::int32_t second_done = half2 + 1;
    while (second_done > a2) {
      advance_first(first_done - sweep_block);
      const std::int32_t low = first_done == 0 ? a2 : std::max(a2, first_done + a2);
      if (low < second_done) {
        add_range(path, counts, a2, low, second_done - 1);
        second_done = low;
      }
    }
    advance_first(0);
    total = total2;
    half = half2;
  }
  for (std::int32_t s = half + 1; s <= total; ++s) counts[s] = counts[total - s];

  std::int64_t observed = 0;
  for (std::int32_t i = 1; i <= m; ++i) {
    if (scores(i) > 0.0f) observed += whole_part(scores(i));
  }
  const auto statistic = static_cast<std::int32_t>(observed);
  result.statistic = statistic;

  // Tails in double precision, summed in order from sum 0. Up to 24 scores
  // every count is a whole number below 2^24, held exactly, so 2^m - low is
  // the upper count exactly. With more, the counts are rounded and their sum
  // need not be 2^m: the difference can lose every digit of a small upper
  // tail or even fall below 0 (40 scores 1..40 gave a P-value of -2.9e-9), so
  // the upper count is summed from its own counts instead, from the lower end
  // of the distribution's mirror, counts[s] = counts[total - s].
  const double assignments = std::ldexp(1.0, m);
  double low = 0.0;
  for (std::int32_t s = 0; s < statistic; ++s) low += counts[s];
  double high = assignments - low;
  if (m > exact_count_scores) {
    high = 0.0;
    for (std::int32_t s = 0; s <= total - statistic; ++s) high += counts[s];
  }
  low += counts[statistic];
  result.lower_count = low;
  result.upper_count = high;
  result.outcomes = assignments;
  result.lower_tail = static_cast<float>(std::min(1.0, low / assignments));
  result.upper_tail = static_cast<float>(std::min(1.0, high / assignments));
  result.p_value = static_cast<float>(std::min(1.0, 2.0 * std::min(low, high) / assignments));
  return result;
}

}  // namespace kervantis
