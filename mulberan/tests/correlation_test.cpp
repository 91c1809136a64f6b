// Confidence limits for one correlation and the comparison of two: the
// Fisher-scale limit against hand calculations, and the dialogues over
// in-memory streams.
#include "mulberan/correlation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "console/testing/session.h"

namespace mulberan {
namespace {

using console::testing::lines_starting;
using console::testing::run_session;
using DialogueRun = console::testing::Run;

using Procedure = void (*)(console::Unit&, console::Unit&);

// The procedure reads and writes through the same user unit. When it returns, the run is ended
// with the message " ", which leaves a line holding one blank after the last output; result_line
// depends on that line to find the figures.
DialogueRun run_then_end(const std::string& answers, Procedure procedure) {
  return run_session(answers, [procedure](console::Console& c) {
    procedure(c.user(), c.user());
    console::stop_with_message(" ");
  });
}

// The line before the normal end's " ".
std::string result_line(const std::string& screen) {
  // The first character matched is the newline that closes the result line. The search runs
  // backwards because the normal end is the last thing written: in "x\ny\n \n" end is 3.
  const std::size_t end = screen.rfind("\n \n");
  if (end == std::string::npos) return "(no normal end)";
  // Starting one before end steps over the newline just found; in the same example start is 1 and
  // the line returned is "y". With no earlier newline, npos + 1 wraps to 0 and the line is taken
  // from the start of the screen.
  const std::size_t start = screen.rfind('\n', end - 1);
  return screen.substr(start + 1, end - start - 1);
}

// ---------------------------------------------------------------------------
struct LimitCase {
  // The arguments of fisher_z_limit in call order. The sign of u picks the upper or the lower
  // limit, m is the number of observations less one (19 for 20), and z is atanh r (0.5493061 for
  // 0.5). The a3 figures fit 60 r^4 - 30 r^2 + 20: for r = 0.5 that is 3.75 - 7.5 + 20 = 16.25.
  float u, r, a3, a4, m, z;
  float limit;
};

// Hand calculations of T1 - T2 + T3; a3 and a4 from r by their polynomials.
TEST(FisherZLimit, MatchesHandCalculation) {
  // The first pair ties in with the dialogue figures below: tanh 1.0002384 is .7617 and tanh
  // 0.0704317 is .0703, the interval shown for 0.5 and 20 observations.
  const LimitCase cases[] = {
      // r = 0.5, 20 observations, 95 per cent.
      {1.959964f, 0.5f, 16.25f, 32.8125f, 19.0f, 0.5493061f, 1.0002384f},
      {-1.959964f, 0.5f, 16.25f, 32.8125f, 19.0f, 0.5493061f, 0.0704317f},
      // r = -0.8, 10 observations.
      {1.959964f, -0.8f, 25.376f, 101.784f, 9.0f, -1.0986123f, -0.3351822f},
      {-1.959964f, -0.8f, 25.376f, 101.784f, 9.0f, -1.0986123f, -1.7550184f},
  };
  for (const LimitCase& c : cases) {
    EXPECT_NEAR(fisher_z_limit(c.u, c.r, c.a3, c.a4, c.m, c.z), c.limit, 2e-6f)
        << "u " << c.u << " r " << c.r;
  }
}

// With r and z both 0 the limit is odd in u, so a change of sign in u changes just the sign of the
// result and leaves the rounding the same size. That is why the check asks for exact equality, not
// a tolerance.
TEST(FisherZLimit, SymmetricAboutZeroForZeroCorrelation) {
  for (float m : {1.0f, 4.0f, 99.0f}) {
    const float upper = fisher_z_limit(1.644854f, 0.0f, 20.0f, 15.0f, m, 0.0f);
    EXPECT_EQ(fisher_z_limit(-1.644854f, 0.0f, 20.0f, 15.0f, m, 0.0f), -upper);
  }
  // m = 1: u + u (u^2 + 3)/12 + u (20 u^2 + u^4 + 15)/480.
  EXPECT_NEAR(fisher_z_limit(1.644854f, 0.0f, 20.0f, 15.0f, 1.0f, 0.0f), 2.6888304f, 2e-6f);
}

TEST(InverseFisherZ, IsTheHyperbolicTangentAndStaysFinite) {
  EXPECT_EQ(inverse_fisher_z(0.0f), 0.0f);
  EXPECT_NEAR(inverse_fisher_z(1.0f), 0.7615942f, 1e-7f);
  EXPECT_NEAR(inverse_fisher_z(-0.5f), -0.4621172f, 1e-7f);
  // Far beyond where e^(2 zeta) leaves single precision.
  EXPECT_EQ(inverse_fisher_z(60.0f), 1.0f);
  // On this side e^(2 zeta) underflows instead: e^-120 is about 8e-53, below the smallest
  // single-precision value, and (0 - 1)/(0 + 1) is -1.
  EXPECT_EQ(inverse_fisher_z(-60.0f), -1.0f);
}

// ---------------------------------------------------------------------------
struct DialogueCase {
  // Also the suffix of the generated test name, so it must be unique in its suite and hold just
  // letters, digits and underscores.
  const char* what;
  friend void PrintTo(const DialogueCase& c, std::ostream* os) { *os << c.what; }
  Procedure procedure;
  std::string answers;
  std::string result;
};

class CorrelationDialogue : public ::testing::TestWithParam<DialogueCase> {};

TEST_P(CorrelationDialogue, WritesTheResult) {
  const DialogueCase& c = GetParam();
  const DialogueRun run = run_then_end(c.answers, c.procedure);
  EXPECT_EQ(result_line(run.screen), c.result) << run.screen;
  EXPECT_EQ(run.status, 0);
}

// The comparison figures follow from the difference of the two atanh values over sqrt(1/(n1 - 3) +
// 1/(n2 - 3)). For 0.5 with 50 and 0.3 with 60 that is .23979 / sqrt(1/47 + 1/57) = .23979 /
// .19703 = 1.2170. A sample of three would make a divisor 0.
INSTANTIATE_TEST_SUITE_P(
    Figures, CorrelationDialogue,
    ::testing::Values(
        DialogueCase{"interval", correlation_interval, "0.95\n0.5\n20\n",
                     "The 95.0-% confidence interval is (  .0703,   .7617)"},
        DialogueCase{"interval_negative", correlation_interval, "0.95\n-0.8\n10\n",
                     "The 95.0-% confidence interval is ( -.9419,  -.3232)"},
        // The lower limit is 0.20535016 (worked in double precision), which
        // single precision reaches only with 3 r^2 formed as 3 (r r).
        DialogueCase{"interval_rounding_of_the_square", correlation_interval, "0.99\n0.9185\n7\n",
                     "The 99.0-% confidence interval is (  .2054,   .9914)"},
        // Two observations are enough (m = 1).
        DialogueCase{"interval_symmetric_two_observations", correlation_interval, "0.9\n0\n2\n",
                     "The 90.0-% confidence interval is ( -.9908,   .9908)"},
        DialogueCase{"compare", correlation_compare, "0.5\n50\n0.3\n60\n",
                     "Test statistic =   1.2170          P-value =  .224"},
        DialogueCase{"compare_opposite_signs", correlation_compare, "-0.5\n50\n0.3\n60\n",
                     "Test statistic =   4.3589          P-value =  .000"},
        DialogueCase{"compare_equal", correlation_compare, "0.4\n10\n0.4\n12\n",
                     "Test statistic =   .00000          P-value = 1.000"},
        // Three observations or fewer in either sample: no test.
        DialogueCase{"compare_first_too_small", correlation_compare, "0.5\n3\n0.3\n60\n",
                     "Test statistic =   .00000          P-value =  .000"},
        DialogueCase{"compare_second_too_small", correlation_compare, "0.5\n50\n0.3\n-7\n",
                     "Test statistic =   .00000          P-value =  .000"},
        DialogueCase{"menu_interval", correlation_menu, "1\n0.95\n0.5\n20\n",
                     "The 95.0-% confidence interval is (  .0703,   .7617)"},
        DialogueCase{"menu_compare", correlation_menu, "2\n0.5\n50\n0.3\n60\n",
                     "Test statistic =   1.2170          P-value =  .224"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(CorrelationInterval, WholeScreen) {
  const DialogueRun run = run_then_end("0.95\n0.5\n20\n", correlation_interval);
  EXPECT_EQ(run.screen,
            "\nEnter confidence level:  0.95\n"
            "Enter sample correlation coefficient:  0.5\n"
            "Enter number of observations:  20\n"
            "The 95.0-% confidence interval is (  .0703,   .7617)\n \n");
}

// Answers that ask again: the count of each prompt shows how often.
struct AskAgainCase {
  const char* what;
  friend void PrintTo(const AskAgainCase& c, std::ostream* os) { *os << c.what; }
  Procedure procedure;
  std::string answers;
  const char* prompt;
  // The refused answers plus the one accepted: levels 95, 0, 1, -0.2 and x are refused and 0.95 is
  // taken, which makes 6.
  std::size_t times;
};

class CorrelationAsksAgain : public ::testing::TestWithParam<AskAgainCase> {};

TEST_P(CorrelationAsksAgain, RepeatsThePrompt) {
  const AskAgainCase& c = GetParam();
  const DialogueRun run = run_then_end(c.answers, c.procedure);
  EXPECT_EQ(lines_starting(run.screen, c.prompt).size(), c.times) << run.screen;
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(result_line(run.screen).find("NaN") == std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CorrelationAsksAgain,
    ::testing::Values(
        // A percentage, 0, 1, negative and unreadable levels.
        AskAgainCase{"level", correlation_interval, "95\n0\n1\n-0.2\nx\n0.95\n0.5\n20\n",
                     "Enter confidence level:", 6},
        // |r| > 1, and r = 1 or -1 where Fisher's z is infinite.
        AskAgainCase{"coefficient", correlation_interval, "0.95\n1.5\n1\n-1\n0.5\n20\n",
                     "Enter sample correlation coefficient:", 4},
        AskAgainCase{"observations", correlation_interval, "0.95\n0.5\n1\n0\n2.5\n20\n",
                     "Enter number of observations:", 4},
        AskAgainCase{"first_coefficient", correlation_compare, "1\n-1\n1.5\n0.5\n50\n0.3\n60\n",
                     "Enter first correlation coefficient:", 4},
        AskAgainCase{"second_coefficient", correlation_compare, "0.5\n50\n-1.01\n1\n0.3\n60\n",
                     "Enter second correlation coefficient:", 3},
        // Anything but 1 or 2 shows the whole menu again.
        AskAgainCase{"menu", correlation_menu, "3\n\nx\n1\n0.95\n0.5\n20\n",
                     "  2 -- compare two independent correlation coefficients", 4}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace mulberan
