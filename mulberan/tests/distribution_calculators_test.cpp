// The distribution sub-menu and its four calculators, driven over in-memory
// streams. Figures are from the distributions' tables and hand calculation.
#include "mulberan/distribution_calculators.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "console/testing/session.h"
#include "probability/domain_stop.h"

namespace mulberan {
namespace {

using console::testing::lines_starting;
using console::testing::run_session;
using DialogueRun = console::testing::Run;

using Procedure = void (*)(console::Unit&, console::Unit&);

// The procedure, then the normal end, so every screen closes the same way; a
// domain stop ends the run as the toolkit's entry ends it.
DialogueRun run_then_end(const std::string& answers, Procedure procedure) {
  return run_session(answers, [procedure](console::Console& c) {
    try {
      procedure(c.user(), c.user());
    } catch (const probability::DomainStop& stop) {
      // This ends the run from inside the handler, so the normal end below is not reached and the
      // stop number stays the last line of the screen. The two ends also differ in status: the
      // tests expect 1 after a domain stop and 0 after the normal end.
      console::stop_with_message(stop.text());
    }
    console::stop_with_message(" ");
  });
}

// The list with the blank lines before and after it. Screens are compared whole, so these blanks
// count. The cases put the list once at the start and then repeat kPick alone for a refused
// choice.
const std::string kNormalList =
    "\n1 -- from statistic to probability\n2 -- from probability to statistic\n\n";
const std::string kChisqList =
    "\n1 -- from statistic to percentile\n2 -- from percentile to statistic\n\n";
// The prompt of the calculators' own menus, indented by 25 blanks and without a default. Because
// of the indent it does not start with "Pick one [", so the distribution menu tests below can
// count their own prompts without picking up this one.
const std::string kPick = std::string(25, ' ') + "Pick one:  ";
// Builds the closing part of a screen with three tail figures, from the blank line before them to
// the " " line of the normal end. The figures are passed with their leading blanks, as in "
// .0250", so the width of the field is checked along with the digits.
std::string tails(const char* upper, const char* lower, const char* two) {
  const std::string at(24, ' ');
  return "\n" + at + "Upper tail = " + upper + "\n" + at + "Lower tail = " + lower + "\n" + at +
         "Two-tailed = " + two + "\n \n";
}

struct CalculatorCase {
  const char* what;
  friend void PrintTo(const CalculatorCase& c, std::ostream* os) { *os << c.what; }
  Procedure procedure;
  std::string answers;
  // The complete screen, with the typed answers echoed after their prompts. A refused answer
  // therefore shows up here as a repeated prompt.
  std::string screen;
};

class Calculator : public ::testing::TestWithParam<CalculatorCase> {};

TEST_P(Calculator, ShowsPromptsAndFigures) {
  const CalculatorCase& c = GetParam();
  const DialogueRun run = run_then_end(c.answers, c.procedure);
  EXPECT_EQ(run.screen, c.screen);
  EXPECT_EQ(run.status, 0);
}

// The cases also fix which inputs each calculator takes. Student's t wants whole positive degrees
// of freedom; the chi-square P-value wants whole ones but accepts 0; the chi-square percentile and
// F take fractions such as 2.5. Changing the sign of a normal statistic swaps the upper and lower
// tails and leaves the two-tailed figure at twice the smaller one. On 2 d.f. the chi-square upper
// tail is e^(-x/2), so 5.991465 gives e^-2.9957 = .05. An upper tail of 0.9 belongs to -1.2816, of
// which the size alone is shown.
INSTANTIATE_TEST_SUITE_P(
    Figures, Calculator,
    ::testing::Values(
        CalculatorCase{"normal_upper_196", normal_calculator, "1\n1.96\n",
                       kNormalList + kPick + "1\n\nEnter statistic:  1.96\n" +
                           tails("  .0250", "  .9750", "  .0500")},
        CalculatorCase{"normal_lower_196", normal_calculator, "1\n-1.96\n",
                       kNormalList + kPick + "1\n\nEnter statistic:  -1.96\n" +
                           tails("  .9750", "  .0250", "  .0500")},
        // Its own menu asks again on the prompt line only.
        CalculatorCase{
            "normal_menu_asks_again", normal_calculator, "3\nx\n2\n0.025\n",
            kNormalList + kPick + "3\n" + kPick + "x\n" + kPick +
                "2\n\nEnter upper tail probability:  0.025\n\nQuantile =   1.9600    \n \n"},
        // Probabilities outside 0..1 ask again; the quantile has no sign.
        CalculatorCase{"normal_quantile_unsigned", normal_calculator, "2\n1.5\n-0.1\n0.9\n",
                       kNormalList + kPick +
                           "2\n\nEnter upper tail probability:  1.5\n"
                           "\nEnter upper tail probability:  -0.1\n"
                           "\nEnter upper tail probability:  0.9\n\nQuantile =   1.2816    \n \n"},
        CalculatorCase{"normal_quantile_of_one", normal_calculator, "2\n1\n",
                       kNormalList + kPick +
                           "2\n\nEnter upper tail probability:  1\n\nQuantile =   .00000    \n \n"},
        // Fractions, 0 and negative d.f. ask again; 10.0 is 10.
        CalculatorCase{"t_whole_positive_df", t_calculator, "2.5\n0\n-3\n10.0\n2.228\n",
                       "\nEnter degrees of freedom:  2.5\n\nEnter degrees of freedom:  0\n"
                       "\nEnter degrees of freedom:  -3\n\nEnter degrees of freedom:  10.0\n"
                       "Enter t-statistic:  2.228\n" +
                           tails("  .0250", "  .9750", "  .0500")},
        // One d.f. is the Cauchy distribution: P(T <= 1) = 3/4.
        CalculatorCase{"t_cauchy", t_calculator, "1\n1\n",
                       "\nEnter degrees of freedom:  1\nEnter t-statistic:  1\n" +
                           tails("  .2500", "  .7500", "  .5000")},
        CalculatorCase{
            "chisq_pvalue", chisq_calculator, "1\n2.5\n1\n3.841459\n",
            kChisqList + kPick +
                "1\n\nEnter degrees of freedom:  2.5\n\nEnter degrees of freedom:  1\n"
                "Enter chi-square statistic:  3.841459\n\nP-value (upper tail) =  .05000\n \n"},
        CalculatorCase{
            "chisq_pvalue_two_df", chisq_calculator, "1\n2\n5.991465\n",
            kChisqList + kPick +
                "1\n\nEnter degrees of freedom:  2\n"
                "Enter chi-square statistic:  5.991465\n\nP-value (upper tail) =  .05000\n \n"},
        // Whole d.f. below 1 and a statistic of 0 or less give 1.
        CalculatorCase{"chisq_pvalue_zero_df", chisq_calculator, "0\n1\n0\n5\n",
                       kChisqList + kPick + "0\n" + kPick +
                           "1\n\nEnter degrees of freedom:  0\n"
                           "Enter chi-square statistic:  5\n\nP-value (upper tail) = 1.00000\n \n"},
        CalculatorCase{
            "chisq_pvalue_negative_statistic", chisq_calculator, "1\n3\n-2\n",
            kChisqList + kPick +
                "1\n\nEnter degrees of freedom:  3\n"
                "Enter chi-square statistic:  -2\n\nP-value (upper tail) = 1.00000\n \n"},
        CalculatorCase{
            "chisq_percentile", chisq_calculator, "2\n-0.5\n0.05\n1\n",
            kChisqList + kPick +
                "2\n\nEnter P-value (upper tail):  -0.5\n\nEnter P-value (upper tail):  0.05\n"
                "Enter degrees of freedom:  1\n\nPercentile =   3.8415    \n \n"},
        // 2 ln 2 is the median of chi-square on 2 d.f.
        CalculatorCase{"chisq_median_two_df", chisq_calculator, "2\n0.5\n2\n",
                       kChisqList + kPick +
                           "2\n\nEnter P-value (upper tail):  0.5\n"
                           "Enter degrees of freedom:  2\n\nPercentile =   1.3863    \n \n"},
        CalculatorCase{"chisq_percentile_fractional_df", chisq_calculator, "2\n0.05\n2.5\n",
                       kChisqList + kPick +
                           "2\n\nEnter P-value (upper tail):  0.05\n"
                           "Enter degrees of freedom:  2.5\n\nPercentile =   6.9281    \n \n"},
        CalculatorCase{"f_pvalue", f_calculator, "1\n10\n4.96\n",
                       "\nEnter numerator degrees of freedom:  1\n"
                       "Enter denominator degrees of freedom:  10\nEnter F-statistic:  4.96\n"
                       "\nP-value (upper tail) =  .05009\n \n"},
        CalculatorCase{"f_fractional_df", f_calculator, "2.5\n7.5\n2\n",
                       "\nEnter numerator degrees of freedom:  2.5\n"
                       "Enter denominator degrees of freedom:  7.5\nEnter F-statistic:  2\n"
                       "\nP-value (upper tail) =  .19957\n \n"},
        CalculatorCase{"f_zero", f_calculator, "3\n4\n0\n",
                       "\nEnter numerator degrees of freedom:  3\n"
                       "Enter denominator degrees of freedom:  4\nEnter F-statistic:  0\n"
                       "\nP-value (upper tail) = 1.00000\n \n"}),
    [](const auto& info) { return std::string(info.param.what); });

// Answers on which the probability functions stop the run with their number.
struct StopCase {
  const char* what;
  friend void PrintTo(const StopCase& c, std::ostream* os) { *os << c.what; }
  Procedure procedure;
  std::string answers;
  // The number carried by the domain stop, expected as the last line of the screen.
  std::string last_line;
};

class CalculatorStop : public ::testing::TestWithParam<StopCase> {};

TEST_P(CalculatorStop, EndsWithStopNumber) {
  const StopCase& c = GetParam();
  const DialogueRun run = run_then_end(c.answers, c.procedure);
  // Cuts out the last answer with its newline. The search starts at size - 2 to step over the
  // newline that ends the string: for "2\n0\n1\n" it starts at index 4, finds the newline at 3,
  // and the substring from 4 is "1\n". With a single answer npos + 1 would wrap to 0 and give the
  // whole string.
  const std::string tail = c.answers.substr(c.answers.rfind('\n', c.answers.size() - 2) + 1);
  // The two blanks are the end of the prompt, then come the echoed last answer and the number.
  // Matching them together shows that the stop comes right after the last question, with no result
  // heading or blank line in between.
  EXPECT_TRUE(run.screen.ends_with("  " + tail + c.last_line + "\n")) << run.screen;
  EXPECT_EQ(run.status, 1);
}

// These answers pass the prompts and are refused by the probability functions. A P-value of 0 or 1
// lies within the range the percentile prompt takes, but has no finite positive percentile, and
// ends in 31. The remaining questions are still asked after such an answer: with "2\n0\n1\n" the
// degrees of freedom are read before the run stops, so the arguments are gathered first and judged
// afterwards.
INSTANTIATE_TEST_SUITE_P(
    DomainStops, CalculatorStop,
    ::testing::Values(StopCase{"chisq_pvalue_zero", chisq_calculator, "2\n0\n1\n", "31"},
                      StopCase{"chisq_pvalue_one", chisq_calculator, "2\n1\n1\n", "31"},
                      StopCase{"chisq_zero_df", chisq_calculator, "2\n0.05\n0\n", "32"},
                      StopCase{"chisq_negative_df", chisq_calculator, "2\n0.05\n-1\n", "32"},
                      StopCase{"f_zero_numerator_df", f_calculator, "0\n10\n2\n", "40"},
                      StopCase{"f_zero_denominator_df", f_calculator, "3\n0\n2\n", "40"},
                      StopCase{"f_negative_statistic", f_calculator, "1\n10\n-1\n", "41"}),
    [](const auto& info) { return std::string(info.param.what); });

// ---------------------------------------------------------------------------
TEST(DistributionMenu, ListsTheDistributionsAndReturnsOnOne) {
  // The single answer 1 leaves the menu without running a calculator, so the screen holds one
  // list, one prompt and the normal end. It also fixes the default offered on entry, 2.
  const DialogueRun run = run_then_end("1\n", distribution_menu);
  EXPECT_EQ(run.screen,
            "\nWhich distribution ?:\n\n       1 -- RETURN to main menu\n"
            "       2 -- standard normal\n       3 -- Student's t\n       4 -- chi-square\n"
            "       5 -- F\n\n\nPick one [2]:  1\n \n");
}

struct MenuCase {
  const char* what;
  friend void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.what; }
  std::string answers;
  // The number in brackets is the default in force when the prompt was written, so a choice shows
  // its effect on the next line of this list and not on its own. An empty answer leaves the line
  // ending in the prompt's two blanks.
  std::vector<std::string> prompts;  // every "Pick one [d]:" line, as answered
  // One for entering the menu and one for each return from a calculator. Refused answers add
  // prompts but no lists, which is how the two kinds of repetition are told apart.
  std::size_t lists;                 // times the list of distributions is shown
};

class DistributionMenuDefault : public ::testing::TestWithParam<MenuCase> {};

TEST_P(DistributionMenuDefault, OffersTheLastChoice) {
  const MenuCase& c = GetParam();
  const DialogueRun run = run_then_end(c.answers, distribution_menu);
  // The bracket is part of the prefix, which leaves out the calculators' indented prompts.
  EXPECT_EQ(lines_starting(run.screen, "Pick one ["), c.prompts);
  EXPECT_EQ(lines_starting(run.screen, "Which distribution").size(), c.lists);
  EXPECT_EQ(run.status, 0);
}

// In the first case the empty answer runs the normal calculator, which uses up "1" and "1.96".
// Then 4 runs chi-square with "1", "1" and "3.841459", the next empty answer runs it again with
// "2", "0.05" and "1", and the final 1 returns: four prompts and four lists. Accepted fractions
// are cut to a whole number, 3.9 to 3 and 2.7 to 2, yet 1.5 is refused and does not count as
// RETURN. The extra blank before 2.7 in the expected prompt is the one typed in the answer.
INSTANTIATE_TEST_SUITE_P(
    Answers, DistributionMenuDefault,
    ::testing::Values(
        // An empty answer runs the default; a valid choice becomes it.
        MenuCase{"empty_then_chisq",
                 "\n1\n1.96\n4\n1\n1\n3.841459\n\n2\n0.05\n1\n1\n",
                 {"Pick one [2]:  ", "Pick one [2]:  4", "Pick one [4]:  ", "Pick one [4]:  1"},
                 4},
        // Out of range or unreadable: the prompt alone; 3.9 is Student's t.
        MenuCase{
            "reprompts_then_truncation",
            "1.5\n-1\n0.5\n6\nabc\n3.9\n10\n2.228\n1\n",
            {"Pick one [2]:  1.5", "Pick one [2]:  -1", "Pick one [2]:  0.5", "Pick one [2]:  6",
             "Pick one [2]:  abc", "Pick one [2]:  3.9", "Pick one [3]:  1"},
            2},
        // A field with no digits reads 0: a lone point, or a sign and a
        // point, runs the default like an empty answer.
        MenuCase{"lone_point_runs_the_default",
                 ".\n1\n1.96\n+.\n1\n1.96\n1\n",
                 {"Pick one [2]:  .", "Pick one [2]:  +.", "Pick one [2]:  1"},
                 3},
        MenuCase{"five_point_zero_is_f",
                 "5.0\n1\n10\n4.96\n 2.7\n1\n0\n1\n",
                 {"Pick one [2]:  5.0", "Pick one [5]:   2.7", "Pick one [2]:  1"},
                 3}),
    [](const auto& info) { return std::string(info.param.what); });

// ---------------------------------------------------------------------------
// Degrees of freedom far beyond the tables: the figures are the true tails and
// percentiles (independent double-precision values, 40-digit mpmath values in
// probability/tests/wide_range_test.cpp) to the digits shown. The single-
// precision steps alone showed .0476 for the first t case at 10^7 d.f., a
// negative F P-value at 1 and 10^7 d.f., and 19.507 for the last percentile.
struct LargeDfCase {
  const char* what;
  friend void PrintTo(const LargeDfCase& c, std::ostream* os) { *os << c.what; }
  Procedure procedure;
  std::string answers;
  // One line for an F or chi-square case and three for Student's t, in the order upper, lower,
  // two-tailed.
  std::vector<std::string> figures;  // the result lines, in order
};

class LargeDegreesOfFreedom : public ::testing::TestWithParam<LargeDfCase> {};

TEST_P(LargeDegreesOfFreedom, ShowTheTrueFigures) {
  const LargeDfCase& c = GetParam();
  const DialogueRun run = run_then_end(c.answers, c.procedure);
  std::vector<std::string> shown;
  // Lines are gathered prefix by prefix, so shown follows the order of this list and not that of
  // the screen. It must agree with t_figures. Prefixes match at the start of a line, so the prompt
  // "Enter P-value (upper tail):" is not taken for a result.
  for (const std::string& prefix :
       {std::string(24, ' ') + "Upper", std::string(24, ' ') + "Lower",
        std::string(24, ' ') + "Two", std::string("P-value ("), std::string("Percentile")}) {
    for (const std::string& line : lines_starting(run.screen, prefix)) shown.push_back(line);
  }
  EXPECT_EQ(shown, c.figures) << run.screen;
  EXPECT_EQ(run.status, 0);
}

// The same 24-column indent that tails uses; a change in the layout of the tail lines has to reach
// both.
const std::string kAt(24, ' ');
std::vector<std::string> t_figures(const char* upper, const char* lower, const char* two) {
  return {kAt + "Upper tail = " + upper, kAt + "Lower tail = " + lower,
          kAt + "Two-tailed = " + two};
}

INSTANTIATE_TEST_SUITE_P(
    BeyondTheTables, LargeDegreesOfFreedom,
    ::testing::Values(
        LargeDfCase{"t_196_1e5", t_calculator, "100000\n1.96\n",
                    t_figures("  .0250", "  .9750", "  .0500")},
        LargeDfCase{"t_196_1e6", t_calculator, "1000000\n1.96\n",
                    t_figures("  .0250", "  .9750", "  .0500")},
        LargeDfCase{"t_196_1e7", t_calculator, "10000000\n1.96\n",
                    t_figures("  .0250", "  .9750", "  .0500")},
        LargeDfCase{"t_1_1e8", t_calculator, "100000000\n1\n",
                    t_figures("  .1587", "  .8413", "  .3173")},
        LargeDfCase{"t_1_largest_df", t_calculator, "2147483520\n1\n",
                    t_figures("  .1587", "  .8413", "  .3173")},
        LargeDfCase{
            "f_1_1e5", f_calculator, "1\n100000\n3.84\n", {"P-value (upper tail) =  .05005"}},
        LargeDfCase{
            "f_10_1e6", f_calculator, "10\n1000000\n1\n", {"P-value (upper tail) =  .44049"}},
        LargeDfCase{
            "f_1_1e7", f_calculator, "1\n10000000\n1\n", {"P-value (upper tail) =  .31731"}},
        LargeDfCase{
            "f_3_1e9", f_calculator, "3\n1000000000\n2\n", {"P-value (upper tail) =  .11161"}},
        LargeDfCase{"chisq_median_794000",
                    chisq_calculator,
                    "2\n.5\n794000\n",
                    {"Percentile =   .79400E+06"}},
        LargeDfCase{"chisq_95_1260000",
                    chisq_calculator,
                    "2\n.95\n1260000\n",
                    {"Percentile =   .12574E+07"}},
        LargeDfCase{"chisq_small_upper_tail",
                    chisq_calculator,
                    "2\n.00001\n1\n",
                    {"Percentile =   19.511    "}}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace mulberan
