// The standard normal tail and quantile against published table values.
#include <gtest/gtest.h>

#include <cmath>

#include "probability/probability.h"

namespace {

using probability::normal_quantile;
using probability::normal_tail;

// Published percentage points z_p of the standard normal, P(Z < z_p) = p.
struct PointOf {
  double p;
  double z;
};
constexpr PointOf kPoints[] = {
    {0.9, 1.2815516},   {0.95, 1.6448536},  {0.975, 1.9599640},  {0.99, 2.3263479},
    {0.995, 2.5758293}, {0.999, 3.0902323}, {0.9999, 3.7190165},
};

struct Tail {
  float z;
  double upper;  // P(Z > z), published
};

// Upper tails within 1e-6 relative plus 1e-8 absolute: the single-precision
// rounding of AS 66 and of its exponential.
TEST(NormalTail, PublishedUpperTails) {
  const Tail cases[] = {
      {0.0f, 0.5},           {0.5f, 0.308537539},   {1.0f, 0.158655254},    {1.28f, 0.100272567},
      {1.5f, 0.0668072013},  {1.96f, 0.0249978952}, {2.0f, 0.0227501319},   {3.0f, 0.00134989803},
      {4.0f, 3.16712418e-5}, {5.0f, 2.86651572e-7}, {6.0f, 9.86587645e-10}, {8.0f, 6.22096057e-16},
  };
  for (const Tail& c : cases) {
    SCOPED_TRACE(c.z);
    EXPECT_NEAR(normal_tail(c.z, true), c.upper, 1e-6 * c.upper + 1e-8);
    EXPECT_NEAR(normal_tail(-c.z, true), 1.0 - c.upper, 2e-7);
    EXPECT_NEAR(normal_tail(c.z, false), 1.0 - c.upper, 2e-7);
    EXPECT_NEAR(normal_tail(-c.z, false), c.upper, 1e-6 * c.upper + 1e-8);
  }
}

TEST(NormalTail, TailsAtThePercentagePoints) {
  for (const PointOf& c : kPoints) {
    SCOPED_TRACE(c.z);
    EXPECT_NEAR(normal_tail(static_cast<float>(c.z), true), 1.0 - c.p, 2e-7);
  }
}

// The lower tail is exactly 1 beyond z = 7, the upper tail exactly 0 beyond
// 18.66 (in single precision its exponential has underflowed before that, near
// z = 14.3; at 10 it is still the published 7.61985e-24).
TEST(NormalTail, CutOffsGiveExactLimits) {
  EXPECT_EQ(normal_tail(0.0f, true), 0.5f);
  EXPECT_EQ(normal_tail(0.0f, false), 0.5f);
  EXPECT_EQ(normal_tail(8.0f, false), 1.0f);
  EXPECT_EQ(normal_tail(-8.0f, true), 1.0f);
  EXPECT_NEAR(normal_tail(10.0f, true), 7.61985302e-24, 1e-5 * 7.61985302e-24);
  EXPECT_EQ(normal_tail(18.67f, true), 0.0f);
  EXPECT_EQ(normal_tail(20.0f, true), 0.0f);
  EXPECT_EQ(normal_tail(-20.0f, false), 0.0f);
  EXPECT_EQ(normal_tail(1e30f, true), 0.0f);
}

// z = 1.28 takes the rational formula and the next float up the continued
// fraction; the two agree to about 1e-7.
TEST(NormalTail, FormulasMeetAtTheSwitch) {
  const float below = normal_tail(1.28f, true);
  const float above = normal_tail(std::nextafter(1.28f, 2.0f), true);
  EXPECT_NEAR(below, above, 1e-7);
  EXPECT_GE(below, above);
}

// AS 70 in single precision: within 2e-6 relative of the published points.
// The lower tails 1 - p are exact in single precision; the p near 1 are not
// (0.9999f is 0.99989998), so the upper side is checked up to 0.99 only.
TEST(NormalQuantile, PublishedPercentagePoints) {
  for (const PointOf& c : kPoints) {
    SCOPED_TRACE(c.p);
    const float lower_tail = static_cast<float>(1.0 - c.p);
    EXPECT_NEAR(normal_quantile(lower_tail), -c.z, 2e-6 * c.z);
    if (c.p <= 0.99) {
      EXPECT_NEAR(normal_quantile(static_cast<float>(c.p)), c.z, 2e-6 * c.z);
    }
  }
}

TEST(NormalQuantile, CentreAndOutOfReachProbabilitiesGiveZero) {
  for (float p : {0.5f, 0.0f, 1.0f, 9e-21f, -0.5f, 1.5f}) {
    SCOPED_TRACE(p);
    EXPECT_EQ(normal_quantile(p), 0.0f);
  }
}

// Between 1e-20 and about 5.4e-20, 1/p^2 exceeds the single-precision range;
// the quantile is still finite and continues the values either side. The
// published 1e-20 point is -9.262340.
TEST(NormalQuantile, SmallestProbabilitiesStayFinite) {
  EXPECT_NEAR(normal_quantile(1e-20f), -9.262340, 1e-3);
  EXPECT_NEAR(normal_quantile(2e-20f), -9.1881, 1e-3);  // the 1e-20 point less ln 2 / (z + 1/z)
  const float before = normal_quantile(5.3e-20f);
  const float after = normal_quantile(5.5e-20f);
  EXPECT_LT(before, after);
  EXPECT_NEAR(before, after, 0.01);
}

}  // namespace
