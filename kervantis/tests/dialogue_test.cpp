// The dialogue in process: what acquire_data hands back, the scaling to whole
// numbers, and a whole problem screen through kervantis_main.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "console/testing/session.h"
#include "kervantis/kervantis.h"

namespace kervantis {
namespace {

using console::testing::run_session;

// The data files of these tests, in a folder of this test process.
const console::testing::ScratchFolder& data_folder() {
  static const console::testing::ScratchFolder folder;
  return folder;
}

void put_file(std::string_view name, std::string_view text) { data_folder().put(name, text); }

struct Acquired {
  std::unique_ptr<RunState> state = std::make_unique<RunState>();
  int status = 0;
  std::string screen;
  std::vector<float> values() const {
    std::vector<float> v;
    for (std::int32_t i = 1; i <= state->n; ++i) v.push_back(state->observations(i));
    return v;
  }
};

Acquired acquire(const std::string& answers) {
  Acquired a;
  RunState& s = *a.state;
  const auto run =
      run_session(answers,
                  [&](console::Console& c) {
                    acquire_data(c.user(), c.user(), c.unit(10), s.observations, s.group_codes,
                                 max_observations, s.n, s.n1, s.n2, s.problem_kind, s.kept);
                  },
                  {.folder = data_folder().path()});
  a.status = run.status;
  a.screen = run.screen;
  return a;
}

TEST(AcquireData, PairedVariablesAreLowerMinusHigherEitherWayRound) {
  put_file("three.dat", "10 0 1\n20 0 25\n7 7 7\n");
  for (const char* typed : {"3 1", "1 3"}) {
    const auto a = acquire(std::string("P\nF\nthree.dat\n3\nP\n") + typed + "\n");
    EXPECT_EQ(a.state->problem_kind, paired_data);
    EXPECT_EQ(a.values(), (std::vector<float>{9, -5, 0})) << typed;
  }
}

TEST(AcquireData, SmallerGroupCodeIsSampleOne) {
  put_file("codes.dat", "7 1.5\n2 3\n7 2.5\n2 4\n7 3.5\n");
  const auto a = acquire("I\nF\ncodes.dat\n2\n2\n1\n");
  EXPECT_EQ(a.state->problem_kind, two_samples);
  ASSERT_EQ(a.state->n1, 2);
  ASSERT_EQ(a.state->n2, 3);
  std::vector<float> sample1{a.state->observations(1), a.state->observations(2)};
  std::sort(sample1.begin(), sample1.end());
  EXPECT_EQ(sample1, (std::vector<float>{3, 4}));
  for (std::int32_t i = 1; i <= 2; ++i) EXPECT_EQ(a.state->group_codes(i), 2.0f);
  for (std::int32_t i = 3; i <= 5; ++i) EXPECT_EQ(a.state->group_codes(i), 7.0f);
}

TEST(AcquireData, CaseCutShortByTheEndIsDropped) {
  put_file("short.dat", "1 2\n3 4\n5\n");
  const auto a = acquire("P\nF\nshort.dat\n2\nD\n1\n");
  EXPECT_EQ(a.values(), (std::vector<float>{1, 3}));
}

TEST(AcquireData, KeyboardTwoSamplesKeepTheirSizes) {
  const auto a = acquire("I\nK\n2 3\n1 2\n3 4 5\n");
  EXPECT_EQ(a.state->n1, 2);
  EXPECT_EQ(a.state->n2, 3);
  EXPECT_EQ(a.values(), (std::vector<float>{1, 2, 3, 4, 5}));
}

TEST(AcquireData, FailedDataReadAsksForAllValuesAgain) {
  const auto a = acquire("P\nK\nD\n3\n1 x 3\n4 5 6\n");
  EXPECT_EQ(a.values(), (std::vector<float>{4, 5, 6}));
  EXPECT_NE(a.screen.find("Enter data:  1 x 3\n\nEnter data:  4 5 6\n"), std::string::npos);
}

// A file of many variables is read case by case, value by value; only the
// variables asked for are kept.
TEST(AcquireData, FileOfMoreThanOneHundredVariables) {
  // Three cases of 120 values; value j of case c is 1000 c + j, written ten to
  // a line, so each case runs over twelve lines.
  std::string text;
  for (int c = 1; c <= 3; ++c) {
    for (int j = 1; j <= 120; ++j)
      text += std::to_string(1000 * c + j) + (j % 10 == 0 ? "\n" : " ");
  }
  put_file("wide.dat", text);
  const auto one = acquire("P\nF\nwide.dat\n120\nD\n115\n");
  EXPECT_EQ(one.values(), (std::vector<float>{1115, 2115, 3115}));
  EXPECT_EQ(one.screen.find("Enter the number of variables in the file:  120\n"),
            one.screen.rfind("Enter the number of variables in the file:"));  // asked once
  const auto pairs = acquire("P\nF\nwide.dat\n120\nP\n118 3\n");
  EXPECT_EQ(pairs.values(), (std::vector<float>{-115, -115, -115}));  // variable 3 minus 118
  const auto grouped = acquire("I\nF\nwide.dat\n120\n101\n120\n");
  EXPECT_EQ(grouped.state->n1, 1);  // codes 1120 < 2120 < 3120: more than two groups
  EXPECT_EQ(grouped.status, 1);
}

struct ScaleCase {
  const char* name;
  std::string answers;
  std::vector<float> data;
  std::vector<float> scaled;
  int prompts;  // times the power question is written
};

const std::vector<ScaleCase> kScaleCases = {
    {"half_away_from_zero", "0\n", {2.5f, -2.5f, 0.4f, -0.4f}, {3, -3, 0, 0}, 1},
    {"not_whole_asked_again", "2.5\nabc\n3\n", {1.5f, -0.0125f}, {1500, -13}, 3},
    {"negative_power", "-1\n", {260, -14, 4}, {26, -1, 0}, 1},
    {"whole_real_accepted", "2.0\n", {0.125f}, {13}, 1},
    // 10^39 and above are not finite in single precision: asked again.
    {"power_not_finite_asked_again", "40\n39\n0\n", {0, 1, 2}, {0, 1, 2}, 3},
    {"largest_finite_power", "38\n", {0, -0.0f}, {0, 0}, 1},
    // A slash keeps the power as it was, 0 before any answer.
    {"slash_keeps_power", "/\n", {2.5f, 0.4f}, {3, 0}, 1},
    {"null_keeps_power", ",\n", {-2.5f}, {-3}, 1},
};

class ScaleTable : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleTable, ScaledToWholeNumbers) {
  const auto& c = GetParam();
  Observations data;
  for (std::size_t i = 0; i < c.data.size(); ++i)
    data(static_cast<std::int32_t>(i) + 1) = c.data[i];
  Observations scaled;
  const auto n = static_cast<std::int32_t>(c.data.size());
  float power = 0.0f;
  const auto run = run_session(c.answers, [&](console::Console& con) {
    scale_observations(con.user(), con.user(), data, scaled, n, power);
  });
  EXPECT_EQ(run.status, 0);
  for (std::int32_t i = 1; i <= n; ++i) {
    EXPECT_EQ(scaled(i), c.scaled[static_cast<std::size_t>(i - 1)]) << "value " << i;
  }
  int prompts = 0;
  for (std::size_t at = 0; (at = run.screen.find("power of 10?", at)) != std::string::npos; ++at) {
    ++prompts;
  }
  EXPECT_EQ(prompts, c.prompts);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScaleTable, ::testing::ValuesIn(kScaleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each member of a pair keeps its value from the pair before when a null value
// or a slash leaves it out: the pairs 10 4, ,3, 7 / and 2*5 are 10 - 4, 10 - 3,
// 7 - 3 and 5 - 5. The three nonzero differences 6, 7, 4 are all positive:
// each exact test gives 2/8; t = 4.25 / (3.0957 / 2) = 2.746 on 3 d.f.
TEST(KervantisMain, PairMembersKeepTheirValues) {
  const auto run = run_session("P\nK\nP\n4\n10 4\n,3\n7 /\n2*5\n0\nN\n", kervantis_main);
  EXPECT_EQ(run.status, 0);
  const std::string tail =
      "\nEnter the number of pairs:  4\n"
      "\nEnter data, one pair at a time:\n"
      "10 4\n,3\n7 /\n2*5\n"
      "Multiply data by what integer power of 10?  0\n"
      "\nSign test:  P-value =  .2500"
      "\nWilcoxon signed-rank test:  P-value =  .2500"
      "\nPitman randomization test:  P-value =  .2500"
      "\nStudent's t-statistic =   2.746     with  3 d.f.  (P-value =  .0710)"
      "\n\n\nDo you wish to continue?  (Y or N):  N\n \n";
  ASSERT_GE(run.screen.size(), tail.size());
  EXPECT_EQ(run.screen.substr(run.screen.size() - tail.size()), tail);
}

// A second problem answered with slashes keeps the first problem's count,
// data and power: .4 .6 .7 -.2 at power 1 are 4, 6, 7, -2 (at power 0 they
// would be 0, 1, 1, 0). Sign test 2 * 5/16; signed ranks 3, 4, 2, -1 give
// W+ = 9, P = 2 * 2/16; Pitman's sums of 4, 6, 7, 2 reach 17 twice: 2 * 2/16.
TEST(KervantisMain, SlashesKeepTheProblemBefore) {
  const auto run =
      run_session("P\nK\nD\n4\n.4 .6 .7 -.2\n1\ny\nP\nK\nD\n/\n/\n/\nN\n", kervantis_main);
  EXPECT_EQ(run.status, 0);
  const std::string problem =
      "\nSign test:  P-value =  .6250"
      "\nWilcoxon signed-rank test:  P-value =  .2500"
      "\nPitman randomization test:  P-value =  .2500\n";
  const auto first = run.screen.find(problem);
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(run.screen.find(problem, first + 1), std::string::npos);
  EXPECT_NE(run.screen.find("Enter the number of observations:  /\n"
                            "\nEnter data:  /\n"
                            "Multiply data by what integer power of 10?  /\n"),
            std::string::npos);
}

// The power 40 would make 10^k infinite and the zero difference a NaN that
// counts as nonzero; asked again, the sign test sees the two differences 1, 2.
TEST(KervantisMain, PowerBeyondSinglePrecisionAskedAgain) {
  const auto run = run_session("P\nK\nD\n3\n0 1 2\n40\n0\nN\n", kervantis_main);
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.screen.find("Multiply data by what integer power of 10?  40\n"
                            "Multiply data by what integer power of 10?  0\n"
                            "\nSign test:  P-value =  .5000"),
            std::string::npos);
}

// One whole run: the problem's screen after the banner, and the normal end.
TEST(KervantisMain, EqualDifferencesGetNoTTest) {
  const auto run = run_session("P\nK\nD\n4\n2 2 2 2\n0\nN\n", kervantis_main);
  EXPECT_EQ(run.status, 0);
  const std::string tail =
      "Multiply data by what integer power of 10?  0\n"
      "\nSign test:  P-value =  .1250"
      "\nWilcoxon signed-rank test:  P-value =  .1250"
      "\nPitman randomization test:  P-value =  .1250"
      "\nAll data values equal.  No t-test."
      "\n\n\nDo you wish to continue?  (Y or N):  N\n \n";
  ASSERT_GE(run.screen.size(), tail.size());
  EXPECT_EQ(run.screen.substr(run.screen.size() - tail.size()), tail);
}

TEST(KervantisMain, WithinGroupVarianceZeroThenAnotherProblem) {
  const auto run = run_session("I\nK\n2 2\n3 3 5 5\n0\ny\nP\nK\nD\n2\n1 3\n0\nx\n", kervantis_main);
  EXPECT_EQ(run.status, 0);
  const auto lines = console::testing::shown_lines(run.screen);
  const std::vector<std::string> expected_after_first_answers = {
      "Wilcoxon-Mann-Whitney test:  P-value =  .3333",
      "Pitman randomization test:  P-value =  .3333",
      "Within group variance zero.  No t-test.",
      "Do you wish to continue?  (Y or N):  y",
  };
  auto at = std::find(lines.begin(), lines.end(), expected_after_first_answers[0]);
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(std::vector<std::string>(at, at + 4), expected_after_first_answers);
  // The banner is written once only.
  EXPECT_EQ(
      std::count_if(lines.begin(), lines.end(),
                    [](const std::string& l) { return l.find("KERVANTIS") != std::string::npos; }),
      1);
  EXPECT_EQ(lines.back(), "Do you wish to continue?  (Y or N):  x");
}

// A data file that fails as it is read is reported once, at the read, and
// not again when it is closed at the end of the run.
TEST(AcquireData, AReadErrorInTheDataFileIsReportedOnce) {
  const auto run = run_session("P\nF\n/proc/self/mem\n1\n", [](console::Console& c) {
    const auto state = std::make_unique<RunState>();
    RunState& s = *state;
    acquire_data(c.user(), c.user(), c.unit(10), s.observations, s.group_codes, max_observations,
                 s.n, s.n1, s.n2, s.problem_kind, s.kept);
  });
  EXPECT_EQ(run.status, 2);
  const std::string report = "? Error: File system error in file /proc/self/mem\n  Error Code 19\n";
  EXPECT_TRUE(run.screen.ends_with(report)) << run.screen;
  EXPECT_EQ(run.screen.find("? Error"), run.screen.size() - report.size());
  EXPECT_EQ(run.error_output, "");
}

}  // namespace
}  // namespace kervantis
