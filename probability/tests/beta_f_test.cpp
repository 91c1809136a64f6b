// The incomplete beta function and the F lower tail against closed forms and
// published F tables, whole and fractional d.f.
#include <gtest/gtest.h>

#include <cmath>

#include "probability/probability.h"

namespace {

using probability::f_lower_tail;
using probability::incomplete_beta;

struct BetaCase {
  float x;
  float p;
  float q;
  double expected;
};

// I_x(1,1) = x; I_x(p,1) = x^p; I_x(1,q) = 1 - (1-x)^q; I_x(2,2) = 3x^2 - 2x^3;
// I_x(1/2,1/2) = (2/pi) asin(sqrt x). Both tails of the swap are reached.
TEST(IncompleteBeta, ClosedForms) {
  std::vector<BetaCase> cases;
  for (float x : {0.01f, 0.3f, 0.5f, 0.7f, 0.9f, 0.999f}) {
    const double xd = x;
    cases.push_back({x, 1.0f, 1.0f, xd});
    cases.push_back({x, 2.5f, 1.0f, std::pow(xd, 2.5)});
    cases.push_back({x, 1.0f, 3.5f, 1.0 - std::pow(1.0 - xd, 3.5)});
    cases.push_back({x, 2.0f, 2.0f, 3.0 * xd * xd - 2.0 * xd * xd * xd});
    cases.push_back({x, 0.5f, 0.5f, 2.0 / 3.14159265358979 * std::asin(std::sqrt(xd))});
  }
  cases.push_back({0.3f, 2.0f, 3.0f, 0.3483});  // 6x^2 - 8x^3 + 3x^4
  for (const BetaCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "x=" << c.x << " p=" << c.p << " q=" << c.q);
    EXPECT_NEAR(incomplete_beta(c.p, c.q, c.x), c.expected, 1e-6);
  }
}

TEST(IncompleteBeta, EndsOfTheIntervalAreReturnedExactly) {
  EXPECT_EQ(incomplete_beta(2.0f, 2.0f, 0.0f), 0.0f);
  EXPECT_EQ(incomplete_beta(2.0f, 2.0f, 1.0f), 1.0f);
  EXPECT_EQ(incomplete_beta(0.5f, 40.0f, 0.0f), 0.0f);
  EXPECT_EQ(incomplete_beta(40.0f, 0.5f, 1.0f), 1.0f);
}

struct FCase {
  float f;
  float m;
  float n;
  double lower;
};

// Published upper 5% and 1% points of F: the lower tail there is 0.95 or
// 0.99 within 2e-6 (7-figure points; the roundings of the series).
TEST(FLowerTail, PublishedPercentagePoints) {
  const FCase cases[] = {
      {161.4476f, 1, 1, 0.95},   {4.964603f, 1, 10, 0.95},  {10.04429f, 1, 10, 0.99},
      {3.325835f, 5, 10, 0.95},  {5.636326f, 5, 10, 0.99},  {3.492828f, 2, 20, 0.95},
      {2.978237f, 10, 10, 0.95}, {2.347878f, 10, 20, 0.95}, {2.689628f, 4, 30, 0.95},
      {3.150411f, 2, 60, 0.95},
  };
  for (const FCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "f=" << c.f << " m=" << c.m << " n=" << c.n);
    EXPECT_NEAR(f_lower_tail(c.f, c.m, c.n), c.lower, 2e-6);
  }
}

// Closed forms: with 2 numerator d.f. P = 1 - (1 + 2f/n)^(-n/2); with 2
// denominator d.f. P = x^(m/2), x = mf/(mf + 2); fractional d.f. included.
// F(1,1) is the square of a Cauchy variable: P = (2/pi) atan(sqrt f).
TEST(FLowerTail, ClosedFormsWithFractionalDegreesOfFreedom) {
  std::vector<FCase> cases;
  for (float f : {0.2f, 1.0f, 2.5f, 7.0f}) {
    for (float d : {0.7f, 3.5f, 7.5f, 12.0f}) {
      const double fd = f;
      cases.push_back({f, 2.0f, d, 1.0 - std::pow(1.0 + 2.0 * fd / d, -d / 2.0)});
      const double x = d * fd / (d * fd + 2.0);
      cases.push_back({f, d, 2.0f, std::pow(x, d / 2.0)});
    }
  }
  cases.push_back({100.0f, 1.0f, 1.0f, 2.0 / 3.14159265358979 * std::atan(10.0)});  // 0.936549
  for (const FCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "f=" << c.f << " m=" << c.m << " n=" << c.n);
    EXPECT_NEAR(f_lower_tail(c.f, c.m, c.n), c.lower, 2e-6);
  }
}

TEST(FLowerTail, EqualDegreesOfFreedomAtOneGiveOneHalf) {
  for (float d : {1.0f, 2.5f, 10.0f, 100.0f}) {
    SCOPED_TRACE(d);
    EXPECT_NEAR(f_lower_tail(1.0f, d, d), 0.5, 2e-6);
  }
}

TEST(FLowerTail, ZeroStatisticGivesExactlyZero) {
  EXPECT_EQ(f_lower_tail(0.0f, 3.0f, 4.0f), 0.0f);
  EXPECT_EQ(f_lower_tail(0.0f, 0.5f, 1e4f), 0.0f);
}

// Very large F: x rounds to 1 and the lower tail is exactly 1.
TEST(FLowerTail, HugeStatisticGivesOne) { EXPECT_EQ(f_lower_tail(1e30f, 3.0f, 4.0f), 1.0f); }

// At d.f. of 1e20 psq + 1 no longer changes in single precision and the
// series terms never shrink: the bounded series still returns.
TEST(FLowerTail, AstronomicalDegreesOfFreedomStillReturn) {
  EXPECT_TRUE(std::isfinite(f_lower_tail(1.0f, 1e20f, 1e20f)));
}

}  // namespace
