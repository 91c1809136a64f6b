// ln Gamma(x) against exact values: factorials, Gamma(1/2) = sqrt(pi), the
// recurrence across the shift, and the limits at and below 0.
#include <gtest/gtest.h>

#include <cmath>

#include "probability/probability.h"

namespace {

using probability::log_gamma;

struct Exact {
  float x;
  double expected;  // ln Gamma(x), from factorials and Gamma(1/2) = sqrt(pi)
  double tolerance;
};

// Single precision gives about 2e-7 relative, plus a few units of the seventh
// decimal where the terms of the series cancel (near x = 1 and 2).
TEST(LogGamma, MatchesExactValuesToSinglePrecision) {
  const double ln_sqrt_pi = 0.5 * std::log(3.14159265358979);
  const Exact cases[] = {
      {1.0f, 0.0, 1e-6},
      {2.0f, 0.0, 1e-6},
      {3.0f, std::log(2.0), 1e-6},
      {0.5f, ln_sqrt_pi, 1e-6},                  // 0.572365
      {1.5f, ln_sqrt_pi - std::log(2.0), 1e-6},  // Gamma(3/2) = sqrt(pi)/2
      {4.0f, std::log(6.0), 2e-6},
      {6.0f, std::log(120.0), 2e-6},  // largest shifted whole number
      {7.0f, std::log(720.0), 2e-6},  // no shift: 6.579251
      {8.0f, std::log(5040.0), 2e-6},
      {11.0f, std::log(3628800.0), 4e-6},
      {31.0f, 74.6582363, 3e-5},   // ln 30!
      {101.0f, 363.739376, 1e-4},  // ln 100!
      {0.1f, 2.25271265, 1e-6},    // published Gamma(0.1) = 9.51350770
  };
  for (const Exact& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_NEAR(log_gamma(c.x), c.expected, c.tolerance);
  }
}

TEST(LogGamma, ZeroAndNegativeArgumentsGiveExactlyZero) {
  for (float x : {0.0f, -0.0f, -1e-30f, -1.0f, -3.5f, -1e30f}) {
    SCOPED_TRACE(x);
    EXPECT_EQ(log_gamma(x), 0.0f);
  }
}

// The shift multiplies x (x + 1) ... up to 7 and subtracts the log of the
// product: one step below 7 must agree with the recurrence.
TEST(LogGamma, ShiftAgreesWithRecurrence) {
  EXPECT_NEAR(log_gamma(6.5f), log_gamma(7.5f) - std::log(6.5f), 2e-6);
  EXPECT_NEAR(log_gamma(0.25f), log_gamma(1.25f) - std::log(0.25f), 2e-6);
}

// Below about 3e-8 the shift product rounds to 0; the value there is
// -ln x, the limit of ln Gamma(x) as x goes to 0 (error below 0.58 x).
TEST(LogGamma, TinyArgumentsGiveMinusLogX) {
  for (float x : {2.9e-8f, 1e-9f, 1e-20f, 1e-38f, 1e-45f}) {
    SCOPED_TRACE(x);
    const float value = log_gamma(x);
    ASSERT_TRUE(std::isfinite(value));
    EXPECT_NEAR(value, -std::log(static_cast<double>(x)), 1e-5 * -std::log(static_cast<double>(x)));
  }
}

}  // namespace
