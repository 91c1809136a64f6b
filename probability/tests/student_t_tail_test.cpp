// P(T <= t) for Student's t: closed forms for 1, 2 and 3 d.f. and published
// critical values of the t table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "probability/probability.h"

namespace {

using probability::student_t_tail;

struct Case {
  float t;
  std::int32_t n;
  double expected;
};

// 1 d.f.: 0.5 + atan(t)/pi; 2 d.f.: 0.5 + t / (2 sqrt(t^2 + 2));
// 3 d.f.: 0.5 + (atan(u) + u / (1 + u^2)) / pi with u = t / sqrt 3.
TEST(StudentTTail, ClosedFormsForFewDegreesOfFreedom) {
  const Case cases[] = {
      {0.0f, 1, 0.5},          {1.0f, 1, 0.75},  // Cauchy: the series is forced to 0
      {-1.0f, 1, 0.25},        {1.7320508f, 1, 0.5 + 1.0 / 3.0},  // atan(sqrt 3) = pi/3
      {2.0f, 2, 0.908248290},  // 0.5 + 0.5 * 2 / sqrt 6, no series term
      {-2.0f, 2, 0.091751710}, {1.7320508f, 3, 0.909154943},  // 0.75 + 0.5/pi
      {0.0f, 2, 0.5},          {0.0f, 7, 0.5},
      {0.0f, 1000, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "t=" << c.t << " n=" << c.n);
    EXPECT_NEAR(student_t_tail(c.t, c.n), c.expected, 3e-7);
  }
}

// Published two-sided 10%, 5% and 1% points (upper-tail 0.05, 0.025, 0.005),
// to six or seven figures. The series stays within 3e-6 of them up to
// 1000 d.f. (the 499 terms at 1000 d.f. add their roundings).
TEST(StudentTTail, PublishedCriticalValues) {
  const Case cases[] = {
      {6.313752f, 1, 0.95},     {12.70620f, 1, 0.975},  {63.65674f, 1, 0.995},
      {2.919986f, 2, 0.95},     {4.302653f, 2, 0.975},  {9.924843f, 2, 0.995},
      {3.182446f, 3, 0.975},    {2.776445f, 4, 0.975},  {2.570582f, 5, 0.975},
      {4.032143f, 5, 0.995},    {1.812461f, 10, 0.95},  {2.228139f, 10, 0.975},
      {3.169273f, 10, 0.995},   {2.085963f, 20, 0.975}, {2.042272f, 30, 0.975},
      {2.749996f, 30, 0.995},   {2.000298f, 60, 0.975}, {1.979930f, 120, 0.975},
      {1.962339f, 1000, 0.975},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "t=" << c.t << " n=" << c.n);
    EXPECT_NEAR(student_t_tail(c.t, c.n), c.expected, 3e-6);
    EXPECT_NEAR(student_t_tail(-c.t, c.n), 1.0 - c.expected, 3e-6);
  }
}

TEST(StudentTTail, ExactSeriesAtOneThousandDegreesOfFreedom) {
  EXPECT_NEAR(student_t_tail(1.96f, 1000), 0.97486, 1e-5);
}

TEST(StudentTTail, TailsOfOppositeStatisticsSumToOne) {
  for (std::int32_t n : {1, 2, 3, 4, 10, 11, 999, 1000}) {
    SCOPED_TRACE(n);
    EXPECT_NEAR(student_t_tail(2.228f, n) + student_t_tail(-2.228f, n), 1.0, 2e-7);
  }
}

// t^2 overflows single precision above 1.8e19; the tail must still be 0 or 1,
// for even d.f. (the sin theta branch) as for odd.
TEST(StudentTTail, HugeStatisticsGiveTheLimits) {
  for (std::int32_t n : {1, 2, 3, 4, 10, 1000}) {
    SCOPED_TRACE(n);
    EXPECT_NEAR(student_t_tail(1e20f, n), 1.0, 1e-6);
    EXPECT_NEAR(student_t_tail(-1e30f, n), 0.0, 1e-6);
  }
}

// Callers check the d.f.; debug builds catch one that does not.
#ifndef NDEBUG
TEST(StudentTTailDeathTest, NonPositiveDegreesOfFreedomAreCaughtInDebugBuilds) {
  EXPECT_DEATH(student_t_tail(1.0f, 0), "n >= 1");
  EXPECT_DEATH(student_t_tail(1.0f, -3), "n >= 1");
}
#endif

}  // namespace
