// paired_tests: the sign test, the Wilcoxon signed-rank test and Pitman's
// randomization test for paired data, each with an exact two-sided P-value.
#include <algorithm>
#include <cmath>

#include "kervantis/formats.h"
#include "kervantis/kervantis.h"
#include "probability/probability.h"
#include "whole_number.h"

namespace kervantis {
namespace {

// Two-sided P-value of the sign test with pos plus signs among m: twice the
// binomial(m, 1/2) tail at min(pos, m - pos), terms from log_gamma.
float sign_test_p_value(std::int32_t pos, std::int32_t m) {
  const std::int32_t k = std::min(pos, m - pos);
  const float ln2 = std::log(2.0f);
  const float log_m_factorial = probability::log_gamma(static_cast<float>(m + 1));
  float p = 0.0f;
  for (std::int32_t j = 0; j <= k; ++j) {
    const float log_term = log_m_factorial - probability::log_gamma(static_cast<float>(j + 1)) -
                           probability::log_gamma(static_cast<float>(m + 1 - j)) -
                           static_cast<float>(m) * ln2;
    if (log_term > -78.0f) p = p + std::exp(log_term);
  }
  return std::min(1.0f, 2.0f * p);
}

// Adds one score a to the distribution held in storage_array(1..top):
// storage_array(j + a) += storage_array(j) for j = top down to 1. Going
// downward every element is read before anything is added to it, so blocks
// of a elements, the highest first, do the same; within a block the elements
// read and those added to never overlap, and the block runs as one vector
// loop.
void add_score(Storage& storage_array, std::int32_t top, std::int32_t a) {
  float* counts = &storage_array(1);  // counts[j - 1] is storage_array(j)
  if (a == 0) {
    for (std::int32_t j = 0; j < top; ++j) counts[j] = counts[j] + counts[j];
    return;
  }
  for (std::int32_t high = top; high >= 1; high -= a) {
    const std::int32_t low = std::max(1, high - a + 1);
    const float* __restrict from = counts + (low - 1);
    float* __restrict to = counts + (low - 1 + a);
    for (std::int32_t k = 0; k <= high - low; ++k) to[k] = to[k] + from[k];
  }
}

// Exact two-sided P-value of the sum of the positive scores among
// work_scores(1..m), over all 2^m sign assignments. The distribution of the
// subset sums of the whole-number magnitudes is built by convolution in
// storage_array, one score at a time, downward so that one array holds it
// before and after each score. When it needs more than storage_size elements
// the storage report is written instead and false returned.
bool signed_sum_p_value(const Observations& work_scores, std::int32_t m, Storage& storage_array,
                        std::int32_t storage_size, console::Unit& out_unit, float& p) {
  std::int64_t need = 1;
  for (std::int32_t i = 1; i <= m; ++i) need += whole_magnitude(work_scores(i));
  if (need > storage_size) {
    report_limit(reported_count(need), storage_size, 2, out_unit);
    return false;
  }

  storage_array(1) = 1.0f;
  std::int32_t top = 1;
  for (std::int32_t i = 1; i <= m; ++i) {
    const auto a = static_cast<std::int32_t>(whole_magnitude(work_scores(i)));
    for (std::int32_t s = top + 1; s <= top + a; ++s) storage_array(s) = 0.0f;
    add_score(storage_array, top, a);
    top += a;
  }

  std::int32_t observed = 0;
  for (std::int32_t i = 1; i <= m; ++i) {
    if (work_scores(i) > 0.0f) observed += static_cast<std::int32_t>(whole_part(work_scores(i)));
  }
  const double assignments = std::ldexp(1.0, m);
  double low = 0.0;
  for (std::int32_t s = 1; s <= observed; ++s) low += storage_array(s);
  const double high = assignments - low;
  low += storage_array(observed + 1);
  p = static_cast<float>(std::min(1.0, 2.0 * std::min(low, high) / assignments));
  return true;
}

}  // namespace

void paired_tests(Observations& work_scores, Observations& scaled_observations, std::int32_t n,
                  Storage& storage_array, std::int32_t storage_size, console::Unit& out_unit) {
  std::int32_t m = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (scaled_observations(i) != 0.0f) {
      ++m;
      scaled_observations(m) = scaled_observations(i);
    }
  }
  if (m == 0) console::stop_with_message(formats::kAllZero);

  std::int32_t pos = 0;
  for (std::int32_t i = 1; i <= m; ++i) {
    if (scaled_observations(i) > 0.0f) ++pos;
  }
  console::write_formatted(out_unit, formats::kSignTest, sign_test_p_value(pos, m));

  float p = 0.0f;
  signed_ranks(work_scores, scaled_observations, m);
  if (signed_sum_p_value(work_scores, m, storage_array, storage_size, out_unit, p)) {
    console::write_formatted(out_unit, formats::kWilcoxonSignedRank, p);
  }

  for (std::int32_t i = 1; i <= m; ++i) work_scores(i) = scaled_observations(i);
  if (signed_sum_p_value(work_scores, m, storage_array, storage_size, out_unit, p)) {
    console::write_formatted(out_unit, formats::kPitman, p);
  }
}

}  // namespace kervantis
