// The generator, the draw of one of k, and the seeds from the clock.
#include <gtest/gtest.h>

#include <cstdint>

#include "torlesk/seeds.h"

namespace torlesk {
namespace {

TEST(UniformRandom, PublishedTestVector) {
  struct Step {
    std::int32_t seed1, seed2, seed3;
    float u;
  };
  const Step steps[] = {
      {21033, 17818, 12838, 0.706161f},
      {24901, 3689, 29527, 0.918127f},
      {20411, 28368, 16295, 0.147722f},
  };
  std::int32_t s1 = 123, s2 = 456, s3 = 789;
  for (const Step& step : steps) {
    const float u = uniform_random(s1, s2, s3);
    EXPECT_EQ(s1, step.seed1);
    EXPECT_EQ(s2, step.seed2);
    EXPECT_EQ(s3, step.seed3);
    EXPECT_NEAR(u, step.u, 1e-6f);
  }
}

// Each component is x <- a*x mod m; over a long run the seeds must agree
// with that product computed directly in 64 bits, and u with the fractional
// part of the sum of the three fractions.
TEST(UniformRandom, LongSequenceFollowsTheThreeCongruences) {
  const std::int64_t a[3] = {171, 172, 170};
  const std::int64_t m[3] = {30269, 30307, 30323};
  const std::int32_t starts[][3] = {
      {123, 456, 789}, {2, 2, 2}, {29999, 29999, 29999}, {1, 1, 1}, {30268, 30306, 30322}};
  for (const auto& start : starts) {
    std::int32_t s1 = start[0], s2 = start[1], s3 = start[2];
    std::int64_t x[3] = {start[0], start[1], start[2]};
    for (int n = 1; n <= 20000; ++n) {
      const float u = uniform_random(s1, s2, s3);
      for (int c = 0; c < 3; ++c) x[c] = a[c] * x[c] % m[c];
      ASSERT_EQ(s1, x[0]) << "draw " << n;
      ASSERT_EQ(s2, x[1]) << "draw " << n;
      ASSERT_EQ(s3, x[2]) << "draw " << n;
      ASSERT_GE(u, 0.0f);
      ASSERT_LT(u, 1.0f);
      const double sum = double(x[0]) / 30269.0 + double(x[1]) / 30307.0 + double(x[2]) / 30323.0;
      const float s = static_cast<float>(sum);
      ASSERT_EQ(u, s - static_cast<float>(static_cast<int>(s))) << "draw " << n;
    }
  }
}

TEST(OneOf, MapsTheUnitIntervalOntoOneToK) {
  struct Case {
    std::int32_t k;
    float u;
    std::int32_t j;
  };
  const Case cases[] = {
      {1, 0.0f, 1},
      {1, 0.9999999f, 1},
      {3, 0.0f, 1},
      {3, 0.3f, 1},
      {3, 0.34f, 2},
      {3, 0.706161f, 3},
      {2, 0.5f, 2},
      {2, 0.4999999f, 1},
      {400, 0.99999994f, 400},
      {20, 0.99999994f, 20},
      {120, 0.0f, 1},
      {6, 0.5f, 4},
      // The largest u below 1 with k a power of two: k*u + 1.0 rounds to
      // k + 1 in single precision, yet the draw is still the last of k.
      {1, 0.99999994f, 1},
      {2, 0.99999994f, 2},
      {8, 0.99999994f, 8},
      {256, 0.99999994f, 256},
  };
  for (const Case& c : cases) EXPECT_EQ(one_of(c.k, c.u), c.j) << c.k << " " << c.u;
}

// Typed seeds whose first draw is u = 1 - 2^-24 (the seeds after it,
// 19481, 8039 and 2764, give the fractions a sum of 0.99999994087): one of
// two treatments or orderings must still be 1 or 2, never a third.
TEST(OneOf, DrawOfTheLargestUBelowOneStaysWithinK) {
  std::int32_t s1 = 16399, s2 = 13262, s3 = 373;
  const float u = uniform_random(s1, s2, s3);
  EXPECT_EQ(s1, 19481);
  EXPECT_EQ(s2, 8039);
  EXPECT_EQ(s3, 2764);
  EXPECT_EQ(u, 0.99999994f);
  s1 = 16399, s2 = 13262, s3 = 373;
  EXPECT_EQ(draw_one_of(2, s1, s2, s3), 2);
}

TEST(ClockSeeds, FromTheTimeOfDay) {
  struct Case {
    TimeOfDay time;
    const char* text;
    std::int32_t seed1, seed2, seed3;
  };
  const Case cases[] = {
      {{14, 35, 7}, "14:35:07", 23512, 20726, 11438},
      {{0, 0, 0}, "00:00:00", 1, 1, 1},
      {{9, 5, 3}, "09:05:03", 507, 20311, 907},
      {{23, 59, 59}, "23:59:59", 25967, 25943, 22379},
  };
  for (const Case& c : cases) {
    const auto text = time_of_day_text(c.time);
    EXPECT_EQ(text.view(), c.text);
    std::int32_t s1 = 0, s2 = 0, s3 = 0;
    clock_seeds(text, s1, s2, s3);
    EXPECT_EQ(s1, c.seed1) << c.text;
    EXPECT_EQ(s2, c.seed2) << c.text;
    EXPECT_EQ(s3, c.seed3) << c.text;
  }
}

}  // namespace
}  // namespace torlesk
