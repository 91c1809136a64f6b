// Arguments outside a function's domain throw a DomainStop with its
// two-character stop number, and nothing is returned.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "probability/probability.h"

namespace {

using namespace probability;

// One row of the table: a call that must stop, and the stop it must give.
struct Stop {
  // Label for failure output only. It is written by hand, so keep it in step with the lambda
  // beside it.
  const char* call;
  // Holds the call unevaluated, so that it throws inside the loop's try block and not while the
  // table is being built.
  std::function<float()> run;
  // The stop number as text, which must parse as an integer because the loop also compares it
  // numerically.
  const char* message;
};

TEST(DomainStops, EachOutOfDomainArgumentEndsWithItsMessage) {
  // Rows with two bad arguments fix the order of the checks: incomplete_gamma(-2, -1) breaks both
  // rules and must give 21, not 22.
  const Stop cases[] = {
      {"incomplete_gamma(0, 1)", [] { return incomplete_gamma(0.0f, 1.0f); }, "21"},
      {"incomplete_gamma(-2, 1)", [] { return incomplete_gamma(-2.0f, 1.0f); }, "21"},
      {"incomplete_gamma(-2, -1): shape first", [] { return incomplete_gamma(-2.0f, -1.0f); },
       "21"},
      {"incomplete_gamma(1, -0.5)", [] { return incomplete_gamma(1.0f, -0.5f); }, "22"},
      {"chisq_quantile(0, 1)", [] { return chisq_quantile(0.0f, 1.0f); }, "31"},
      {"chisq_quantile(1, 1)", [] { return chisq_quantile(1.0f, 1.0f); }, "31"},
      {"chisq_quantile(0.0000019, 5)", [] { return chisq_quantile(0.0000019f, 5.0f); }, "31"},
      {"chisq_quantile(0.9999985, 5)", [] { return chisq_quantile(0.9999985f, 5.0f); }, "31"},
      {"chisq_quantile(1.5, -1): probability first", [] { return chisq_quantile(1.5f, -1.0f); },
       "31"},
      {"chisq_quantile(0.5, 0)", [] { return chisq_quantile(0.5f, 0.0f); }, "32"},
      {"chisq_quantile(0.5, -3)", [] { return chisq_quantile(0.5f, -3.0f); }, "32"},
      {"incomplete_beta(0, 1, 0.5)", [] { return incomplete_beta(0.0f, 1.0f, 0.5f); }, "40"},
      {"incomplete_beta(1, -1, 0.5)", [] { return incomplete_beta(1.0f, -1.0f, 0.5f); }, "40"},
      {"incomplete_beta(0, 1, 2): d.f. first", [] { return incomplete_beta(0.0f, 1.0f, 2.0f); },
       "40"},
      {"incomplete_beta(1, 1, -0.1)", [] { return incomplete_beta(1.0f, 1.0f, -0.1f); }, "41"},
      {"incomplete_beta(1, 1, 1.1)", [] { return incomplete_beta(1.0f, 1.0f, 1.1f); }, "41"},
      {"f_lower_tail(2, 0, 10)", [] { return f_lower_tail(2.0f, 0.0f, 10.0f); }, "40"},
      {"f_lower_tail(2, 3, 0)", [] { return f_lower_tail(2.0f, 3.0f, 0.0f); }, "40"},
      {"f_lower_tail(2, -1, 10)", [] { return f_lower_tail(2.0f, -1.0f, 10.0f); }, "40"},
      {"f_lower_tail(-1, 1, 10)", [] { return f_lower_tail(-1.0f, 1.0f, 10.0f); }, "41"},
      // m f + n = 0: the quotient is infinite, a negative F like any other.
      {"f_lower_tail(-5, 2, 10)", [] { return f_lower_tail(-5.0f, 2.0f, 10.0f); }, "41"},
      // The same stops beyond the single-precision range.
      {"f_lower_tail(2, 0, 1000)", [] { return f_lower_tail(2.0f, 0.0f, 1000.0f); }, "40"},
      {"f_lower_tail(2, 1000, -1)", [] { return f_lower_tail(2.0f, 1000.0f, -1.0f); }, "40"},
      {"f_lower_tail(-1, 1, 1000)", [] { return f_lower_tail(-1.0f, 1.0f, 1000.0f); }, "41"},
      {"f_lower_tail(-5, 200, 1000)", [] { return f_lower_tail(-5.0f, 200.0f, 1000.0f); }, "41"},
      {"incomplete_beta(100, 100, 1.1)", [] { return incomplete_beta(100.0f, 100.0f, 1.1f); },
       "41"},
      {"incomplete_gamma(1000, -1)", [] { return incomplete_gamma(1000.0f, -1.0f); }, "22"},
      {"chisq_quantile(1 - 1e-7, 1e6)", [] { return chisq_quantile(1.0 - 1e-7, 1e6f); }, "31"},
      {"chisq_quantile(1e-7, 1e6)", [] { return chisq_quantile(1e-7, 1e6f); }, "31"},
  };
  for (const Stop& c : cases) {
    SCOPED_TRACE(c.call);
    bool returned = false;
    // Only DomainStop is caught. Another exception type leaves the loop and fails the test without
    // running the later rows.
    try {
      c.run();
      // Reached only if the call did not throw, so the flag tells a normal return from a stop.
      returned = true;
    } catch (const DomainStop& stop) {
      EXPECT_EQ(stop.text(), c.message);
      // The number is checked apart from the text: "21" must come with the value 21.
      EXPECT_EQ(static_cast<int>(stop.number), std::stoi(c.message));
    }
    EXPECT_FALSE(returned) << "returned instead of stopping";
  }
}

// The edges of the domains themselves are inside: no stop.
TEST(DomainStops, EdgesOfTheDomainsDoNotStop) {
  // The shape must be above zero, however slightly, while the argument may be zero itself.
  EXPECT_NO_THROW(incomplete_gamma(1e-30f, 0.0f));
  // The lowest accepted probability; 0.0000019 in the table above already stops with 31.
  EXPECT_NO_THROW(chisq_quantile(0.000002f, 1.0f));
  // The highest accepted probability; 0.9999985 stops.
  EXPECT_NO_THROW(chisq_quantile(0.999998f, 1.0f));
  EXPECT_NO_THROW(chisq_quantile(0.5f, 1e-3f));
  // Both ends of the range 0 to 1 are accepted, whereas -0.1 and 1.1 stop with 41.
  EXPECT_NO_THROW(incomplete_beta(1e-3f, 1e-3f, 0.0f));
  EXPECT_NO_THROW(incomplete_beta(1e-3f, 1e-3f, 1.0f));
}

}  // namespace
