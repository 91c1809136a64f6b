// The examples of the calculators that once missed their last shown digit,
// through the dialogues: each figure is the true value (40-digit mpmath
// values, probability/tests/calculator_accuracy_test.cpp) rounded to the
// field it is shown in.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "console/testing/session.h"
#include "mulberan/distribution_calculators.h"

namespace mulberan {
namespace {

using Procedure = void (*)(console::Unit&, console::Unit&);

struct ShownCase {
  const char* what;
  friend void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.what; }
  Procedure procedure;
  std::string answers;
  std::string prefix;  // of the result line
  std::string figure;  // the whole result line
};

class ShownFigure : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownFigure, IsTheTrueValueToItsLastDigit) {
  const ShownCase& c = GetParam();
  const console::testing::Run run =
      console::testing::run_session(c.answers, [&c](console::Console& console) {
        c.procedure(console.user(), console.user());
        console::stop_with_message(" ");
      });
  EXPECT_EQ(console::testing::lines_starting(run.screen, c.prefix),
            std::vector<std::string>{c.figure})
      << run.screen;
  EXPECT_EQ(run.status, 0);
}

const std::string kP = "P-value (upper tail) =";

INSTANTIATE_TEST_SUITE_P(
    Examples, ShownFigure,
    ::testing::Values(
        // True .0000637, .006015, .93234, .39143 (shown before: .00000,
        // .00614, .00000, .38984).
        ShownCase{"f_1_1_1e8", f_calculator, "1\n1\n1E8\n", kP, kP + "  .00006"},
        ShownCase{"f_100_1", f_calculator, "100\n1\n17507.26\n", kP, kP + "  .00602"},
        ShownCase{"f_99_001", f_calculator, "99\n.01\n10680.6\n", kP, kP + "  .93234"},
        ShownCase{"f_001_100_tiny", f_calculator, ".01\n100\n8.2942856E-42\n", kP, kP + "  .39143"},
        // True .50000 and .0000085 (shown before: .53964, .99999).
        ShownCase{"f_1e14_1e30", f_calculator, "1E14\n1E30\n1\n", kP, kP + "  .50000"},
        ShownCase{"f_5e24_3.8e12", f_calculator, "5.0040275E24\n3.8498633E12\n1.0000031\n", kP,
                  kP + "  .00001"},
        // True .15172E+32, 999.03, .87150E-04 (shown before: .00000, 999.06,
        // .81201E-04).
        ShownCase{"chisq_1.5e31", chisq_calculator, "2\n.5\n1.5171697E31\n", "Percentile",
                  "Percentile =   .15172E+32"},
        ShownCase{"chisq_999.7", chisq_calculator, "2\n.5\n999.7\n", "Percentile",
                  "Percentile =   999.03    "},
        ShownCase{"chisq_0.001_df", chisq_calculator, "2\n.005\n.0010592537\n", "Percentile",
                  "Percentile =   .87150E-04"},
        // Inside the single-precision range: true .50000, .51798 and 9.7207
        // (shown before: .50003, .51794, 9.7206).
        ShownCase{"f_72_69", f_calculator, "72\n69\n1.00040495\n", kP, kP + "  .50000"},
        ShownCase{"f_86.4_54.8", f_calculator, "86.4241791\n54.8450699\n.99344182\n", kP,
                  kP + "  .51798"},
        ShownCase{"chisq_00138", chisq_calculator, "2\n.00138047663\n.857646406\n", "Percentile",
                  "Percentile =   9.7207    "},
        // True .12550E-04 (shown before: .12398E-04).
        ShownCase{"normal_499995", normal_calculator, "2\n.499995\n", "Quantile",
                  "Quantile =   .12550E-04"}),
    [](const auto& info) {
      std::string name = info.param.what;
      for (char& ch : name) {
        if (ch == '.') ch = '_';
      }
      return name;
    });

}  // namespace
}  // namespace mulberan
