// The main menu: which answers show the whole list again, which only the
// prompt, the end on option 1, and the sub-menu default starting afresh on
// every visit.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "console/testing/session.h"
#include "mulberan/mulberan.h"

namespace mulberan {
namespace {

using console::testing::lines_starting;
using console::testing::run_session;
using DialogueRun = console::testing::Run;

struct MenuCase {
  const char* what;
  friend void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.what; }
  std::string answers;
  std::size_t lists;    // "Your options are:" shown
  std::size_t prompts;  // "Pick one:" shown
};

class MainMenu : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MainMenu, ListsPromptsAndEnds) {
  const MenuCase& c = GetParam();
  const DialogueRun run = run_session(c.answers, toolkit_main);
  EXPECT_EQ(lines_starting(run.screen, "Your options are:").size(), c.lists);
  EXPECT_EQ(lines_starting(run.screen, "Pick one:").size(), c.prompts);
  EXPECT_TRUE(run.screen.ends_with("Pick one:  1\n \n")) << run.screen;
  EXPECT_EQ(run.status, 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, MainMenu,
                         ::testing::Values(MenuCase{"exit_at_once", "1\n", 1, 1},
                                           // Readable numbers outside 1..7: the prompt alone.
                                           MenuCase{"out_of_range", "0\n-3\n8\n1\n", 1, 4},
                                           // Unreadable as an integer: the whole list again.
                                           MenuCase{"unreadable", "x\n3.0\n1\n", 3, 3},
                                           // After an option's dialogue the whole list again.
                                           MenuCase{"after_distributions", "2\n1\n1\n", 2, 2},
                                           MenuCase{"after_correlation",
                                                    "6\n2\n0.5\n50\n0.3\n60\n1\n", 2, 3}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(MainMenu, BannerOnceThenTheList) {
  const DialogueRun run = run_session("1\n", toolkit_main);
  const std::string banner_top = "\n\n" + std::string(34, ' ') + "MULBERAN\n" +
                                 std::string(33, ' ') + "Carrowmede\n" + std::string(33, ' ') +
                                 "Version 1.0\n" + std::string(30, ' ') + "February 16, 1985\n\n";
  EXPECT_TRUE(run.screen.starts_with(banner_top)) << run.screen;
  EXPECT_EQ(lines_starting(run.screen, std::string(34, ' ') + "MULBERAN").size(), 1u);
  const std::string menu_tail =
      "\n\n\nYour options are:\n\n  1 -- EXIT\n  2 -- distribution functions\n"
      "  3 -- independence in two-dimensional contingency tables\n"
      "  4 -- Mantel-Haenszel test / odds ratios\n  5 -- McNemar's test\n"
      "  6 -- correlation coefficients\n"
      "  7 -- Bartholomew's test for increasing proportions\n\nPick one:  1\n \n";
  EXPECT_TRUE(run.screen.ends_with(menu_tail)) << run.screen;
}

TEST(MainMenu, DistributionDefaultStartsAgainOnEachVisit) {
  const DialogueRun run = run_session("2\n4\n1\n1\n3.841459\n1\n2\n1\n1\n", toolkit_main);
  EXPECT_EQ(lines_starting(run.screen, "Pick one ["),
            (std::vector<std::string>{"Pick one [2]:  4", "Pick one [4]:  1", "Pick one [2]:  1"}));
  EXPECT_EQ(run.status, 0);
}

// Input that ends while the menu still asks: the run ends with the error
// report instead of asking for ever.
TEST(MainMenu, EndOfInputEndsTheRun) {
  for (const char* answers : {"", "x\n", "9\n"}) {
    const DialogueRun run = run_session(answers, toolkit_main);
    EXPECT_EQ(run.status, 2) << answers;
    EXPECT_LE(lines_starting(run.screen, "Pick one:").size(), 3u) << answers;
  }
}

}  // namespace
}  // namespace mulberan
