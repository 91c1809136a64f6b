// Whole dialogues in process: the clock's seeds, reproducing a plan from its
// printed seeds, the subject limit, and the end of the input.
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/testing/session.h"
#include "torlesk/torlesk.h"

namespace torlesk {
namespace {

using Outcome = console::testing::Run;

// Each test's runs share one scratch folder, so a later run finds the
// session file of an earlier one.
class TorleskDialogue : public ::testing::Test {
 protected:
  Outcome run(const std::string& answers, TimeOfDay time = {14, 35, 7}) {
    return console::testing::run_session(
        answers, [&](console::Console& c) { torlesk_main(c, [time] { return time; }); },
        {.folder = scratch_.path()});
  }

  std::string file(const std::string& name) { return scratch_.bytes(name); }

  console::testing::ScratchFolder scratch_;
};

// The listing is everything after the last answer's line.
std::string listing_after(const std::string& screen, const std::string& last_answer_line) {
  const auto at = screen.rfind(last_answer_line);
  return at == std::string::npos ? "" : screen.substr(at + last_answer_line.size());
}

const std::string kSeedsSentence = "The initial seeds for the random number generator are:  \n";

TEST_F(TorleskDialogue, ClockGivesTheSeedsOfItsTimeOfDay) {
  struct Case {
    const char* seeds_answer;  // anything but Y or y takes the clock
    TimeOfDay time;
    const char* seeds_line;
  };
  const Case cases[] = {
      {"N", {14, 35, 7}, "                   23512          20726          11438\n"},
      {"", {14, 35, 7}, "                   23512          20726          11438\n"},
      {" y", {14, 35, 7}, "                   23512          20726          11438\n"},
      {"n", {0, 0, 0}, "                       1              1              1\n"},
  };
  for (const Case& c : cases) {
    const Outcome r = run(std::string("N\n") + c.seeds_answer + "\n1\n401\n", c.time);
    EXPECT_NE(r.screen.find(kSeedsSentence + c.seeds_line), std::string::npos)
        << "answer '" << c.seeds_answer << "'\n"
        << r.screen;
    EXPECT_EQ(r.status, 1);
  }
}

// The seeds printed by a clock run, typed back with the same answers, give
// the same plan; and the session file holds exactly what the screen lists.
TEST_F(TorleskDialogue, TypedBackSeedsReproduceThePlan) {
  struct Case {
    const char* plan_answers;
    const char* last_answer_line;
  };
  const Case cases[] = {
      {"3\nNorth\nSouth\nEast\n30\nA\n3\nx\ny\nz\n1\n", "?:  1\n"},
      {"2\nOne\nTwo\n12\nA\n4\nw\nx\ny\nz\n2\n", "?:  2\n"},
      {"2\nOne\nTwo\n10\na\n3\nx\ny\nz\n3\n5 3 2\n", "treatment:  5 3 2\n"},
      {"2\nOne\nTwo\n12\nP\n3\nx\ny\nz\n2\n", "?:  2\n"},
      {"1\n7\np\n4\nw\nx\ny\nz\n", "z\n"},
  };
  for (const Case& c : cases) {
    const Outcome from_clock = run(std::string("Y\nfirst.txt\nN\n") + c.plan_answers);
    const Outcome typed =
        run(std::string("y\nsecond.txt\nY\n23512,20726,11438\n") + c.plan_answers, {3, 4, 5});
    ASSERT_EQ(from_clock.status, 0) << from_clock.screen;
    ASSERT_EQ(typed.status, 0) << typed.screen;
    const std::string plan = listing_after(from_clock.screen, c.last_answer_line);
    EXPECT_GT(plan.size(), 100u);
    EXPECT_EQ(listing_after(typed.screen, c.last_answer_line), plan) << c.plan_answers;
    // Apart from the seeds line the two session files are the same, and
    // each is the screen's listing with one more leading column.
    const std::string first = file("first.txt");
    const std::string second = file("second.txt");
    ASSERT_EQ(first, second) << c.plan_answers;
    EXPECT_EQ(first.rfind(" \r\n The initial seeds for the random number generator are:  \r\n"
                          "                    23512          20726          11438\r\n",
                          0),
              0u);
  }
}

TEST_F(TorleskDialogue, SubjectLimit) {
  const std::string start = "N\nY\n2,2,2\n1\n";
  const Outcome at_limit = run(start + "400\nA\n2\nL\nM\n1\n");
  EXPECT_EQ(at_limit.status, 0);
  // Subject 400 closes the fifth group of 80, beside subject 360.
  EXPECT_NE(at_limit.screen.find("\n       360.     "), std::string::npos);
  EXPECT_EQ(at_limit.screen.find(" 360.     ") + 34, at_limit.screen.find(" 400.     "));
  EXPECT_EQ(at_limit.screen.substr(at_limit.screen.size() - 3), "\n \n");

  const Outcome over = run(start + "401\n");
  EXPECT_EQ(over.status, 1);
  EXPECT_TRUE(over.screen.ends_with("per block:  401\nToo many subjects...recompile\n"))
      << over.screen;
}

TEST_F(TorleskDialogue, TwentyBlocksAccepted) {
  std::string answers = "N\nY\n2,2,2\n20\n";
  for (int b = 1; b <= 20; ++b) answers += "Block " + std::to_string(b) + "\n";
  answers += "1\nA\n2\nL\nM\n1\n";
  const Outcome r = run(answers);
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.screen.find("\n    Block 20                                \n"), std::string::npos);
}

// A null value or a slash keeps the answer before: after 2 gives the "do not
// mesh" message (10 subjects, 3 treatments), "/" and "," keep 2 and the message
// comes again each time; 1 then draws the plan.
TEST_F(TorleskDialogue, SlashOrNullAtTheModeKeepsTheMode) {
  const Outcome r = run("N\nY\n2,2,2\n1\n10\nA\n3\nx\ny\nz\n2\n/\n,\n1\n");
  EXPECT_EQ(r.status, 0);
  // The first "*" is the carriage control of the record.
  const std::string mesh = "* Numbers of subjects and treatments do not mesh\n";
  int shown = 0;
  for (auto at = r.screen.find(mesh); at != std::string::npos; at = r.screen.find(mesh, at + 1)) {
    ++shown;
  }
  EXPECT_EQ(shown, 3) << r.screen;
  EXPECT_NE(r.screen.find("treatment?:  ,\n\n" + mesh), std::string::npos) << r.screen;
}

// Input that ends in the middle of the dialogue ends the run with the error
// report instead of asking for ever.
TEST_F(TorleskDialogue, InputEndingMidwayEndsTheRun) {
  for (const char* answers : {"", "N\n", "N\nY\n", "N\nY\n5,5\n", "N\nN\n0\n", "N\nN\n1\n10\nx\n",
                              "N\nN\n1\n10\nA\n3\nx\ny\nz\n3\n5 3 1\n", "N\nN\n2\nonly one\n"}) {
    const Outcome r = run(answers);
    EXPECT_EQ(r.status, 2) << "answers: " << answers;
    EXPECT_NE(r.screen.find("? Error: "), std::string::npos) << r.screen;
  }
}

// A session file that cannot be created ends the run at the first question.
TEST_F(TorleskDialogue, SessionFileThatCannotBeCreated) {
  const Outcome r = run("Y\nno_such_folder/plan.txt\nN\n1\n5\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.screen.find("Enter filename:  no_such_folder/plan.txt\n? Error: "), std::string::npos)
      << r.screen;
  EXPECT_EQ(r.screen.find("seeds"), std::string::npos);
}

// Two runs naming one plan file: the second is refused as in use while the
// first writes it, and the first run's plan is the one a lone run writes.
TEST_F(TorleskDialogue, ASecondRunNamingThePlanFileInUseIsRefused) {
  const std::string answers = "Y\nplan.txt\nY\n123,456,789\n1\n3\nA\n3\nRed\nGreen\nBlue\n1\n";
  Outcome second;
  // The second run comes as the first waits for its third answer, plan.txt open.
  console::testing::LineKeyboard keyboard(answers, [&](int line) {
    if (line == 3) second = run("Y\nplan.txt\n");
  });
  console::testing::Session first("", {.folder = scratch_.path(), .keyboard = &keyboard});
  EXPECT_EQ(first.run([](console::Console& c) { torlesk_main(c, [] { return TimeOfDay{}; }); }), 0);
  EXPECT_EQ(second.status, 2);
  EXPECT_TRUE(second.screen.ends_with(
      "Enter filename:  plan.txt\n? Error: File in use error in file plan.txt\n  Error Code 13\n"))
      << second.screen;
  console::testing::ScratchFolder alone;
  const Outcome lone = console::testing::run_session(
      answers, [](console::Console& c) { torlesk_main(c, [] { return TimeOfDay{}; }); },
      {.folder = alone.path()});
  EXPECT_EQ(lone.status, 0);
  EXPECT_FALSE(alone.bytes("plan.txt").empty());
  EXPECT_EQ(file("plan.txt"), alone.bytes("plan.txt"));
}

}  // namespace
}  // namespace torlesk
