// Ranks come from the magnitudes themselves, not from the figure capped for
// the storage need: large whole numbers that differ rank apart, through the
// whole dialogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/testing/session.h"
#include "kervantis/kervantis.h"
#include "observations_of.h"

namespace kervantis {
namespace {

using console::testing::run_session;
using console::testing::shown_lines;

bool shows(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(TrueMagnitudeRanks, PairedDifferencesOfOrder1e15RankAs1To8) {
  // The same signs and order as 1 .. 8 with -6: Wilcoxon .1094 whatever the scale.
  const auto run =
      run_session("P\nK\nD\n8\n1e15 2e15 3e15 4e15 5e15 -6e15 7e15 8e15\n0\nN\n", kervantis_main);
  EXPECT_EQ(run.status, 0);
  const auto lines = shown_lines(run.screen);
  EXPECT_TRUE(shows(lines, "Sign test:  P-value =  .0703")) << run.screen;
  EXPECT_TRUE(shows(lines, "Wilcoxon signed-rank test:  P-value =  .1094")) << run.screen;
  // Pitman's distribution would need far more than the storage: the report,
  // its count past the I8 field.
  EXPECT_TRUE(shows(lines, "** Your data set requires a storage array of******** elements."))
      << run.screen;
}

TEST(TrueMagnitudeRanks, TwoSamplesScaledBy1e15KeepTheirRanks) {
  // 0 1 2 against 3 4 5 times 10^15: sample 1 holds the three smallest, one
  // split in C(6, 3) = 20 on each side.
  const auto run = run_session("I\nK\n3 3\n0 1 2 3 4 5\n15\nN\n", kervantis_main);
  EXPECT_EQ(run.status, 0);
  const auto lines = shown_lines(run.screen);
  EXPECT_TRUE(shows(lines, "Wilcoxon-Mann-Whitney test:  P-value =  .1000")) << run.screen;
}

TEST(TrueMagnitudeRanks, SignedRanksOfLargeMagnitudes) {
  Observations values = testing::observations_of({3e15f, -1e15f, 2e15f, 2e15f, 9e20f});
  Observations ranks;
  signed_ranks(ranks, values, 5);
  const std::vector<float> expected{8, -2, 5, 5, 10};  // doubled: the tie ranks 2.5
  for (std::int32_t i = 1; i <= 5; ++i) {
    EXPECT_EQ(ranks(i), expected[static_cast<std::size_t>(i - 1)]) << "rank " << i;
  }
}

}  // namespace
}  // namespace kervantis
