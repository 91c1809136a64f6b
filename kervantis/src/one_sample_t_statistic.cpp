// one_sample_t_statistic: Student's t of a zero mean with its two-sided
// P-value, the figures of the dialogue's one-sample t line.
#include <cmath>

#include "kervantis/kervantis.h"
#include "probability/probability.h"

namespace kervantis {

TStatistic one_sample_t_statistic(const Observations& observations, std::int32_t n) {
  TStatistic r;
  float sum = 0.0f;
  for (std::int32_t i = 1; i <= n; ++i) sum = sum + observations(i);
  const float mean = sum / static_cast<float>(n);
  float ss = 0.0f;
  for (std::int32_t i = 1; i <= n; ++i) {
    const float d = observations(i) - mean;
    ss = ss + d * d;
  }
  if (ss <= 0.0f) return r;
  r.made = true;
  r.df = n - 1;
  const float standard_error = std::sqrt(ss / static_cast<float>(r.df * n));
  r.t = mean / standard_error;
  r.p_value = 2.0f * probability::student_t_tail(-std::fabs(r.t), r.df);
  return r;
}

}  // namespace kervantis
