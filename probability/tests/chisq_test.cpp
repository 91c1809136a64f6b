// Chi-square tail and quantile and the incomplete gamma function against
// published chi-square tables and closed forms.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "probability/probability.h"

namespace {

using probability::chisq_quantile;
using probability::chisq_tail;
using probability::incomplete_gamma;

// Published percentage points: P(chi-square with df d.f. > x) = upper.
struct Point {
  float x;
  std::int32_t df;
  double upper;
};
constexpr Point kPoints[] = {
    {3.841459f, 1, 0.05},   {6.634897f, 1, 0.01},   {0.00393214f, 1, 0.95}, {5.991465f, 2, 0.05},
    {9.210340f, 2, 0.01},   {0.1025866f, 2, 0.95},  {7.814728f, 3, 0.05},   {9.487729f, 4, 0.05},
    {11.070498f, 5, 0.05},  {15.086272f, 5, 0.01},  {18.307038f, 10, 0.05}, {23.209251f, 10, 0.01},
    {3.940299f, 10, 0.95},  {31.410433f, 20, 0.05}, {43.772972f, 30, 0.05}, {50.892181f, 30, 0.01},
    {79.081944f, 60, 0.05}, {88.379419f, 60, 0.01},
};

// The exact sums up to 60 d.f.: within 1e-6 absolute (30 terms' roundings).
TEST(ChisqTail, ExactSumsAtPublishedPoints) {
  for (const Point& c : kPoints) {
    SCOPED_TRACE(testing::Message() << "x=" << c.x << " df=" << c.df);
    EXPECT_NEAR(chisq_tail(c.x, c.df), c.upper, 1e-6);
  }
}

// Closed forms: 2 d.f. is exp(-x/2); 1 d.f. is twice the normal upper tail
// of sqrt x; 4 d.f. is (1 + x/2) exp(-x/2).
TEST(ChisqTail, ClosedForms) {
  for (float x : {0.01f, 0.5f, 1.0f, 4.0f, 10.0f, 40.0f, 100.0f}) {
    SCOPED_TRACE(x);
    const double h = x / 2.0;
    EXPECT_NEAR(chisq_tail(x, 2), std::exp(-h), 2e-7 * std::exp(-h) + 1e-12);
    EXPECT_NEAR(chisq_tail(x, 4), (1.0 + h) * std::exp(-h),
                3e-7 * (1.0 + h) * std::exp(-h) + 1e-12);
    EXPECT_NEAR(chisq_tail(x, 1), std::erfc(std::sqrt(h)), 1e-6 * std::erfc(std::sqrt(h)) + 1e-12);
  }
}

// Above 60 d.f. the incomplete gamma function in double precision: within
// 1e-7 of the upper tails at published points (the points' own rounding
// moves them from 0.05 by up to 8e-7; values from mpmath, as in
// wide_range_test.cpp). At 61 d.f. the cube-root approximation once used
// there gave 0.04997 for 0.0500007.
TEST(ChisqTail, AboveSixtyByTheIncompleteGamma) {
  const Point cases[] = {
      {80.232f, 61, 0.050000744396203},       {124.342113f, 100, 0.050000023503482},
      {135.806723f, 100, 0.010000009627359},  {77.929465f, 100, 0.949999990666284},
      {1074.67909f, 1000, 0.050000817000444},
  };
  for (const Point& c : cases) {
    SCOPED_TRACE(testing::Message() << "x=" << c.x << " df=" << c.df);
    EXPECT_NEAR(chisq_tail(c.x, c.df), c.upper, 1e-7);
  }
}

TEST(ChisqTail, NoStatisticOrNoDegreesOfFreedomGiveOne) {
  const struct {
    float x;
    std::int32_t df;
  } cases[] = {{0.0f, 5}, {-3.0f, 5}, {0.0f, 100}, {5.0f, 0}, {5.0f, -2}, {-1.0f, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "x=" << c.x << " df=" << c.df);
    EXPECT_EQ(chisq_tail(c.x, c.df), 1.0f);
  }
}

// Terms below e^-80 are skipped rather than underflowing: far tails are 0 or
// tiny, never NaN.
TEST(ChisqTail, FarTailsStayFinite) {
  EXPECT_EQ(chisq_tail(1000.0f, 2), 0.0f);
  EXPECT_GE(chisq_tail(1000.0f, 59), 0.0f);
  EXPECT_LT(chisq_tail(1000.0f, 59), 1e-30f);
  EXPECT_EQ(chisq_tail(1e30f, 60), 0.0f);
  EXPECT_EQ(chisq_tail(1e30f, 61), 0.0f);
}

struct GammaCase {
  float x;
  float a;
  double expected;
};

// P(1, x) = 1 - e^-x, P(2, x) = 1 - (1 + x) e^-x, P(1/2, x) = erf(sqrt x):
// series (x <= 1 or x < a) and continued fraction alike, within 1e-6.
TEST(IncompleteGamma, ClosedFormsOnBothBranches) {
  std::vector<GammaCase> cases;
  for (float x : {0.001f, 0.3f, 1.0f, 1.5f, 3.0f, 8.0f, 20.0f}) {
    cases.push_back({x, 1.0f, 1.0 - std::exp(-static_cast<double>(x))});
    cases.push_back({x, 2.0f, 1.0 - (1.0 + x) * std::exp(-static_cast<double>(x))});
    cases.push_back({x, 0.5f, std::erf(std::sqrt(static_cast<double>(x)))});
  }
  cases.push_back({3.0f, 2.0f, 0.800851727});  // 1 - 4 e^-3
  for (const GammaCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "x=" << c.x << " a=" << c.a);
    EXPECT_NEAR(incomplete_gamma(c.a, c.x), c.expected, 1e-6);
  }
}

TEST(IncompleteGamma, ZeroArgumentGivesZero) {
  for (float a : {1e-6f, 0.5f, 1.0f, 7.0f, 1000.0f}) {
    SCOPED_TRACE(a);
    EXPECT_EQ(incomplete_gamma(a, 0.0f), 0.0f);
  }
}

// Chi-square d.f. v and statistic c: P(v/2, c/2) is the lower tail of the
// published points, for large shapes as well (series and fraction both).
TEST(IncompleteGamma, ChiSquareLowerTails) {
  const struct {
    float c;
    float v;
    double lower;
  } cases[] = {
      {18.307038f, 10, 0.95},  {3.940299f, 10, 0.05},     {124.342113f, 100, 0.95},
      {77.929465f, 100, 0.05}, {1074.67909f, 1000, 0.95}, {927.594363f, 1000, 0.05},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "c=" << c.c << " v=" << c.v);
    EXPECT_NEAR(incomplete_gamma(c.v / 2.0f, c.c / 2.0f), c.lower, 2e-5);
  }
}

struct QuantileCase {
  float p;
  float v;
  double expected;
  double relative_tolerance;
};

// Within 2e-6 relative of published quantiles up to 100 d.f.; at 1000 d.f.
// the incomplete gamma is good to a few units in the seventh digit, and so,
// through the density, is the quantile to about 2e-5.
TEST(ChisqQuantile, PublishedQuantiles) {
  const QuantileCase cases[] = {
      {0.95f, 1.0f, 3.841459, 2e-6},      {0.99f, 1.0f, 6.634897, 2e-6},
      {0.05f, 1.0f, 0.00393214, 2e-6},    {0.95f, 2.0f, 5.991465, 2e-6},
      {0.5f, 2.0f, 1.386294, 2e-6},       {0.95f, 5.0f, 11.070498, 2e-6},
      {0.99f, 5.0f, 15.086272, 2e-6},     {0.95f, 10.0f, 18.307038, 2e-6},
      {0.05f, 10.0f, 3.940299, 2e-6},     {0.95f, 30.0f, 43.772972, 2e-6},
      {0.95f, 100.0f, 124.342113, 2e-6},  {0.05f, 100.0f, 77.929465, 2e-6},
      {0.95f, 1000.0f, 1074.67909, 2e-5}, {0.05f, 1000.0f, 927.594363, 2e-5},
  };
  for (const QuantileCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "p=" << c.p << " v=" << c.v);
    EXPECT_NEAR(chisq_quantile(c.p, c.v), c.expected, c.relative_tolerance * c.expected);
  }
}

// 2 d.f. has the closed form -2 ln(1 - p), fractions of a d.f. are accepted,
// and d.f. of 0.32 or less take the starting iteration (0.2 d.f. at 0.95
// gives 1.16086).
TEST(ChisqQuantile, ClosedFormAndFractionalDegreesOfFreedom) {
  for (float p : {0.001f, 0.1f, 0.5f, 0.9f, 0.999f}) {
    SCOPED_TRACE(p);
    const double expected = -2.0 * std::log(1.0 - p);
    EXPECT_NEAR(chisq_quantile(p, 2.0f), expected, 2e-6 * expected);
  }
  EXPECT_NEAR(chisq_quantile(0.95f, 0.2f), 1.16086, 2e-5);
  // The quantile inverts the incomplete gamma at fractional d.f.
  for (float v : {0.05f, 0.3f, 2.5f, 7.5f}) {
    SCOPED_TRACE(v);
    const float c = chisq_quantile(0.9f, v);
    EXPECT_NEAR(incomplete_gamma(v / 2.0f, c / 2.0f), 0.9, 1e-6);
  }
}

// At p = 0.000002 and 1 d.f. the small-chi-square start is below 0.5e-6 and
// is returned without refinement: with Gamma(1/2) = sqrt pi it is
// (p * 0.5 * sqrt(2 pi))^2 = pi p^2 / 2 = 6.2832e-12.
TEST(ChisqQuantile, TinyStartIsReturnedAsIs) {
  EXPECT_NEAR(chisq_quantile(0.000002f, 1.0f), 6.2831853e-12, 1e-16);
}

// Beyond 1000 d.f. the quantile is found in double precision. Against the
// Wilson-Hilferty value v (1 - 2/(9v) + z sqrt(2/(9v)))^3, itself good to
// about 1e-6 relative at 1e4 d.f. and better beyond: within 2e-6 (in single
// precision it was 5e-5 at 1e4 and 2e-4 at 1e5). Up to 1e8 d.f. and across
// the accepted probabilities the quantile is finite, positive and rises with p.
TEST(ChisqQuantile, LargeDegreesOfFreedom) {
  const struct {
    float v;
    double relative_tolerance;
  } sizes[] = {{1e4f, 2e-6}, {1e5f, 2e-6}};
  for (const auto& size : sizes) {
    for (double z : {1.6448536, -1.6448536}) {
      SCOPED_TRACE(testing::Message() << "v=" << size.v << " z=" << z);
      const double w = 2.0 / (9.0 * size.v);
      const double expected = size.v * std::pow(1.0 - w + z * std::sqrt(w), 3.0);
      const float p = z > 0 ? 0.95f : 0.05f;
      EXPECT_NEAR(chisq_quantile(p, size.v), expected, size.relative_tolerance * expected);
    }
  }
  for (float v : {1e6f, 1e7f, 1e8f}) {
    float previous = 0.0f;
    for (float p : {0.000002f, 0.001f, 0.05f, 0.3f, 0.5f, 0.975f, 0.99999f, 0.999998f}) {
      SCOPED_TRACE(testing::Message() << "p=" << p << " v=" << v);
      const float c = chisq_quantile(p, v);
      EXPECT_TRUE(std::isfinite(c));
      EXPECT_GT(c, previous);
      previous = c;
    }
  }
}

}  // namespace
