// Student's t-tests: the t line, and the lines that replace it when the sum
// of squares is zero.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/testing/session.h"
#include "kervantis/kervantis.h"
#include "observations_of.h"

namespace kervantis {
namespace {

using console::testing::run_session;
using console::testing::shown_lines;
using testing::observations_of;

TEST(TTests, OneSampleLine) {
  const Observations d = observations_of({1, 2, 3, 4, 5, -6, 7, 8});
  const auto run = run_session({}, [&](console::Console& c) { one_sample_t_test(d, 8, c.user()); });
  EXPECT_EQ(shown_lines(run.screen),
            std::vector<std::string>{
                "Student's t-statistic =   1.954     with  7 d.f.  (P-value =  .0916)"});
}

TEST(TTests, OneSampleUsesZeroDifferencesToo) {
  // 0 and 6: mean 3, standard error 3, t = 1 with 1 d.f.; P = 0.5 exactly.
  const Observations d = observations_of({0, 6});
  const auto run = run_session({}, [&](console::Console& c) { one_sample_t_test(d, 2, c.user()); });
  EXPECT_EQ(shown_lines(run.screen),
            std::vector<std::string>{
                "Student's t-statistic =   1.000     with  1 d.f.  (P-value =  .5000)"});
}

TEST(TTests, TwoSampleLineFollowsTheSignOfTheDifference) {
  const Observations x = observations_of({1, 4, 6, 2, 8, 9, 10});
  const auto run =
      run_session({}, [&](console::Console& c) { two_sample_t_test(x, 3, 4, c.user()); });
  EXPECT_EQ(shown_lines(run.screen),
            std::vector<std::string>{
                "Student's t-statistic =  -1.463     with  5 d.f.  (P-value =  .2033)"});
}

TEST(TTests, ZeroSumOfSquaresReplacesTheLine) {
  const Observations same = observations_of({2, 2, 2, 2, 2});
  const auto one =
      run_session({}, [&](console::Console& c) { one_sample_t_test(same, 4, c.user()); });
  EXPECT_EQ(shown_lines(one.screen),
            std::vector<std::string>{"All data values equal.  No t-test."});
  const Observations groups = observations_of({3, 3, 3, 7, 7});
  const auto two =
      run_session({}, [&](console::Console& c) { two_sample_t_test(groups, 3, 2, c.user()); });
  EXPECT_EQ(shown_lines(two.screen),
            std::vector<std::string>{"Within group variance zero.  No t-test."});
}

// Equal values whose mean does not round back to them: ten times 0.1 sums to
// 1.0000001 in single precision, so every difference from the mean was a
// rounding error, the sum of squares 5.6e-16 instead of 0, and the line read
// t = .4027E+08, P .0000. The same for two samples each of
// equal values (seven times 0.1 against three times 0.7).
TEST(TTests, EqualValuesWhoseMeanRoundsAwayGiveNoTTest) {
  const Observations tenths =
      observations_of({0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f});
  const auto one =
      run_session({}, [&](console::Console& c) { one_sample_t_test(tenths, 10, c.user()); });
  EXPECT_EQ(shown_lines(one.screen),
            std::vector<std::string>{"All data values equal.  No t-test."});
  const Observations groups =
      observations_of({0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.7f, 0.7f, 0.7f});
  const auto two =
      run_session({}, [&](console::Console& c) { two_sample_t_test(groups, 7, 3, c.user()); });
  EXPECT_EQ(shown_lines(two.screen),
            std::vector<std::string>{"Within group variance zero.  No t-test."});
}

}  // namespace
}  // namespace kervantis
