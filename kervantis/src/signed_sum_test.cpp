// signed_sum_test: the exact two-sided P-value of the sum of the plus-signed
// scores over all 2^m sign assignments, from the distribution of the subset
// sums of the whole-number magnitudes, built by convolution in storage_array.
#include <algorithm>
#include <cmath>

#include "add_counts.h"
#include "kervantis/kervantis.h"
#include "whole_number.h"

namespace kervantis {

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
  for (std::int32_t i = 1; i <= m; ++i) {
    const auto a = static_cast<std::int32_t>(whole_magnitude(scores(i)));
    const std::int32_t new_total = total + a;
    const std::int32_t new_half = new_total / 2;
    for (std::int32_t s = half + 1; s <= new_half; ++s) {
      counts[s] = s <= total ? counts[total - s] : 0.0f;
    }
    if (new_half >= a) add_counts_down(path, counts + a, counts, new_half - a + 1);
    total = new_total;
    half = new_half;
  }
  for (std::int32_t s = half + 1; s <= total; ++s) counts[s] = counts[total - s];

  std::int64_t observed = 0;
  for (std::int32_t i = 1; i <= m; ++i) {
    if (scores(i) > 0.0f) observed += whole_part(scores(i));
  }
  const auto statistic = static_cast<std::int32_t>(observed);
  result.statistic = statistic;

  // Tails in double precision, summed in order from sum 0.
  const double assignments = std::ldexp(1.0, m);
  double low = 0.0;
  for (std::int32_t s = 0; s < statistic; ++s) low += counts[s];
  const double high = assignments - low;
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
