// two_sample_t_statistic: the pooled-variance t of two samples with its
// two-sided P-value, the figures of the dialogue's two-sample t line.
#include <cmath>

#include "kervantis/kervantis.h"
#include "probability/probability.h"

namespace kervantis {

// Observations 1 to n1 are the first sample and n1 + 1 to n the second. For 1, 2, 3 against 4, 5,
// 6 the means are 2 and 5, ss is 4, df is 4, variance is 1 * 2/3, and t is about -3.67.
TStatistic two_sample_t_statistic(const Observations& observations, std::int32_t n1,
                                  std::int32_t n2) {
  TStatistic r;
  const std::int32_t n = n1 + n2;
  float sum1 = 0.0f;
  for (std::int32_t i = 1; i <= n1; ++i) sum1 = sum1 + observations(i);
  float sum2 = 0.0f;
  for (std::int32_t i = n1 + 1; i <= n; ++i) sum2 = sum2 + observations(i);
  const float mean1 = sum1 / static_cast<float>(n1);
  const float mean2 = sum2 / static_cast<float>(n2);
  float ss = 0.0f;
  for (std::int32_t i = 1; i <= n1; ++i) {
    const float d = observations(i) - mean1;
    ss = ss + d * d;
  }
  for (std::int32_t i = n1 + 1; i <= n; ++i) {
    const float d = observations(i) - mean2;
    ss = ss + d * d;
  }
  // This return also comes before the division by df: with one observation in each sample df would
  // be 0, but ss is 0 too.
  if (ss <= 0.0f) return r;
  r.made = true;
  r.df = n - 2;
  const float variance = (ss / static_cast<float>(r.df)) *
                         (1.0f / static_cast<float>(n1) + 1.0f / static_cast<float>(n2));
  r.t = (mean1 - mean2) / std::sqrt(variance);
  // Student's t is symmetric, so twice the lower tail at -|t| covers both sides, whichever mean is
  // larger.
  r.p_value = 2.0f * probability::student_t_tail(-std::fabs(r.t), r.df);
  return r;
}

}  // namespace kervantis
