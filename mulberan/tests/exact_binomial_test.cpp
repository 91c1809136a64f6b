// The binomial tails at 1/2 of McNemar's exact test, against exact rationals
// and 40-digit mpmath sums (tests/exact_binomial_oracle.py), which R 4.2's
// binom.test matches to 1e-15 where it answers.
#include "mulberan/exact_binomial.h"

#include <gtest/gtest.h>

#include <cmath>

namespace mulberan {
namespace {

void expect_relative(double got, double want, double tolerance, const char* what, std::int64_t b) {
  EXPECT_LE(std::abs(got - want), tolerance * std::abs(want))
      << what << " b = " << b << ": got " << got << ", want " << want;
}

TEST(BinomialHalfTails, AgainstExactSums) {
  const struct {
    std::int64_t b, c;
    double less, greater, two_sided, log10_two_sided;
  } kCases[] = {
      {10, 2, 4083.0 / 4096.0, 79.0 / 4096.0, 158.0 / 4096.0, -1.4137028610133517194},
      {3, 3, 42.0 / 64.0, 42.0 / 64.0, 1.0, 0.0},  // the doubled tail passes 1
      {0, 7, 1.0 / 128.0, 1.0, 1.0 / 64.0, -1.8061799739838871713},
      {13, 40, 0.00013427005940958025576, 0.99995914332500368538, 0.00026854011881916051152,
       -3.5709908232596758348},
      // Beyond a million terms in either tail: the incomplete beta function.
      {1500000, 1504000, 0.010519431685580280775, 0.98951266894679725633, 0.021038863371160561549,
       std::log10(0.021038863371160561549)},
  };
  for (const auto& c : kCases) {
    const BinomialHalfTails t = binomial_half_tails(c.b, c.b + c.c);
    expect_relative(t.less, c.less, 1e-10, "less", c.b);
    expect_relative(t.greater, c.greater, 1e-10, "greater", c.b);
    expect_relative(t.two_sided, c.two_sided, 1e-10, "two-sided", c.b);
    EXPECT_NEAR(t.log10_two_sided, c.log10_two_sided, 1e-12) << c.b;
  }
}

TEST(BinomialHalfTails, BelowTheDoubleRangeAndNoPairs) {
  // 1100 of 1100: P(X >= b) = 2^-1100, doubled 2^-1099, both below the
  // least positive double; their log10 stays.
  const BinomialHalfTails t = binomial_half_tails(1100, 1100);
  EXPECT_EQ(t.two_sided, 0.0);
  EXPECT_EQ(t.less, 1.0);
  EXPECT_NEAR(t.log10_greater, -1100.0 * 0.30102999566398119521, 1e-12);
  EXPECT_NEAR(t.log10_two_sided, -330.83196523471533354, 1e-12);
  // 1070 of 1070: 2^-1070 lies inside the subnormal range.
  EXPECT_EQ(binomial_half_tails(0, 1070).less, std::ldexp(1.0, -1070));
  // b + c = 0: P = 1.
  const BinomialHalfTails none = binomial_half_tails(0, 0);
  EXPECT_EQ(none.two_sided, 1.0);
  EXPECT_EQ(none.less, 1.0);
  EXPECT_EQ(none.greater, 1.0);
}

}  // namespace
}  // namespace mulberan
