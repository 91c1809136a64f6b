// one_sample_t_test and two_sample_t_test: Student's t on the unscaled data.
#include <cmath>

#include "kervantis/formats.h"
#include "kervantis/kervantis.h"
#include "probability/probability.h"

namespace kervantis {
namespace {

// The two-sided P-value of t with df degrees of freedom, 2 P(T <= -|t|).
float two_sided_p_value(float t, std::int32_t df) {
  // By symmetry the lower tail at -|t| stands for both tails. At t = 0 that tail is 0.5, so the
  // doubled value reaches 1 and goes no higher.
  const float p = 2.0f * probability::student_t_tail(-std::fabs(t), df);
  return p;
}

}  // namespace

// Works on observations 1..n and leaves them unchanged. With a single finite value the deviation
// is 0, so the early return comes before df = 0 could be used as a divisor.
void one_sample_t_test(const Observations& observations, std::int32_t n,
                       console::Unit& out_unit) {
  float sum = 0.0f;
  for (std::int32_t i = 1; i <= n; ++i) sum = sum + observations(i);
  const float mean = sum / static_cast<float>(n);
  float ss = 0.0f;
  for (std::int32_t i = 1; i <= n; ++i) {
    const float d = observations(i) - mean;
    ss = ss + d * d;
  }
  if (ss <= 0.0f) {
    console::write_formatted(out_unit, formats::kAllValuesEqual);
    return;
  }
  const std::int32_t df = n - 1;
  // The variance ss / df and the division by n for the mean are done in one step. For 1, 2, 3:
  // mean 2, ss 2, df 2, standard error sqrt(2 / 6) = 0.577, t = 3.46.
  const float standard_error = std::sqrt(ss / static_cast<float>(df * n));
  const float t = mean / standard_error;
  const float p = two_sided_p_value(t, df);
  console::write_formatted(out_unit, formats::kTStatistic, t, df, p);
}

// Sample 1 must lie in observations 1..n1 and sample 2 directly after it, in n1 + 1..n.
void two_sample_t_test(const Observations& observations, std::int32_t n1, std::int32_t n2,
                       console::Unit& out_unit) {
  const std::int32_t n = n1 + n2;
  float sum1 = 0.0f;
  for (std::int32_t i = 1; i <= n1; ++i) sum1 = sum1 + observations(i);
  float sum2 = 0.0f;
  for (std::int32_t i = n1 + 1; i <= n; ++i) sum2 = sum2 + observations(i);
  const float mean1 = sum1 / static_cast<float>(n1);
  const float mean2 = sum2 / static_cast<float>(n2);
  // One sum collects both samples' squared deviations, each from its own sample's mean, so the
  // variance below is pooled and a difference between the means does not inflate it.
  float ss = 0.0f;
  for (std::int32_t i = 1; i <= n1; ++i) {
    const float d = observations(i) - mean1;
    ss = ss + d * d;
  }
  for (std::int32_t i = n1 + 1; i <= n; ++i) {
    const float d = observations(i) - mean2;
    ss = ss + d * d;
  }
  if (ss <= 0.0f) {
    console::write_formatted(out_unit, formats::kWithinGroupVarianceZero);
    return;
  }
  const std::int32_t df = n - 2;
  // For samples 1, 3 and 4, 6: ss = 4, df = 2, variance 2 * (1/2 + 1/2) = 2, so t = (2 - 5) /
  // sqrt(2) = -2.12. The sign shows which mean is larger; the P-value ignores it.
  const float variance = (ss / static_cast<float>(df)) *
                         (1.0f / static_cast<float>(n1) + 1.0f / static_cast<float>(n2));
  const float t = (mean1 - mean2) / std::sqrt(variance);
  const float p = two_sided_p_value(t, df);
  console::write_formatted(out_unit, formats::kTStatistic, t, df, p);
}

}  // namespace kervantis
