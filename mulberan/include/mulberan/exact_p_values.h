// The P-values an exact test gives of its statistic, each with its log10,
// which stays finite below the range of double.
#pragma once

namespace mulberan {

// P(S <= s), P(S >= s), and the two-sided P of the test's convention, at
// most 1, each with its log10.
struct ExactPValues {
  double less = 1.0;
  double greater = 1.0;
  double two_sided = 1.0;
  double log10_less = 0.0;
  double log10_greater = 0.0;
  double log10_two_sided = 0.0;
};

}  // namespace mulberan
