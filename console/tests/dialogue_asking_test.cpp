// The dialogue vocabulary: letters, yes or no, numbers in range or checked,
// numbers in a field and lines of text, each asked again as its recovery
// says, reading into the caller's own variables.
#include <gtest/gtest.h>

#include <string>

#include "console/dialogue.h"
#include "console/testing/session.h"

namespace console {
namespace {

using testing::Session;

constexpr auto kQuestion = format_text<"(' Q:  '$)">;
constexpr auto kRow = format_text<"(' Enter row',I2,' of',I3,':  '$)">;
constexpr auto kTooMany = format_text<"(' Too many.')">;
const std::string kTooLong(140, '7');  // more than a typed line may hold: a failed read
const char* kEndReport = "? Error: Operation error in file USER\n  Error Code 4\n";

// How often the question " Q:  " was written to the screen.
int times_asked(const Session& s) {
  int n = 0;
  const std::string screen = s.screen.str();
  for (std::size_t at = screen.find("Q:  "); at != std::string::npos;
       at = screen.find("Q:  ", at + 1))
    ++n;
  return n;
}

TEST(DialogueAskLetter, OnlyAnOfferedLetterIsTaken) {
  struct Case {
    const char* offered;
    std::string answers;
    char letter;
    int asked;
  };
  const Case cases[] = {
      {"PI", "P\n", 'P', 1},
      {"PI", "i\n", 'I', 1},                 // a small letter is taken for its capital
      {"PI", "x\n\nIndependent\n", 'I', 3},  // other letters and a blank line ask again
      {"12", "3\n2\n", '2', 2},              // digits offered as a menu's choices
      {"RT", kTooLong + "\nt\n", 'T', 2},    // a line that cannot be read asks again
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answers);
    Session s(c.answers);
    const char letter =
        ask_letter(s.con.user(), s.con.user(), kQuestion, c.offered, Recovery::failure);
    EXPECT_EQ(letter, c.letter);
    EXPECT_EQ(times_asked(s), c.asked);
  }
}

TEST(DialogueAskYes, YIsYesAnythingElseNo) {
  struct Case {
    std::string answers;
    Unreadable unreadable;
    bool yes;
    int asked;
  };
  const Case cases[] = {
      {"y\n", Unreadable::ask_again, true, 1},
      {"Yes please\n", Unreadable::ask_again, true, 1},
      {"n\n", Unreadable::ask_again, false, 1},
      {"\n", Unreadable::ask_again, false, 1},  // a blank line is no, not asked again
      {" y\n", Unreadable::ask_again, false, 1},
      {kTooLong + "\ny\n", Unreadable::ask_again, true, 2},
      {kTooLong + "\ny\n", Unreadable::give_back, false, 1},  // the unreadable line is no
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answers);
    Session s(c.answers);
    EXPECT_EQ(ask_yes(s.con.user(), s.con.user(), kQuestion, Recovery::failure, c.unreadable),
              c.yes);
    EXPECT_EQ(times_asked(s), c.asked);
  }
}

TEST(DialogueAskNumbers, NullValuesAndSlashesKeepTheCallersVariables) {
  struct Case {
    const char* answers;
    std::int32_t a, b;
    int asked;
  };
  // a and b start at 7 and 8; b must stay below 10.
  const Case cases[] = {
      {"1 2\n", 1, 2, 1},      {",9\n", 7, 9, 1},     {"/\n", 7, 8, 1},
      {"5/\n", 5, 8, 1},       {"x\n1 2\n", 1, 2, 2},  // a failed read asks again
      {"1 12\n,3\n", 1, 3, 2},  // refused, then the kept 1 stays with the new 3
      {"3\n\n4\n", 3, 4, 1},    // values over several lines, without a prompt
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answers);
    Session s(c.answers);
    std::int32_t a = 7, b = 8;
    EXPECT_EQ(ask_numbers(s.con.user(), s.con.user(), kQuestion, Recovery::failure, {a, b},
                          [&] { return b < 10; }),
              ReadStatus::ok);
    EXPECT_EQ(a, c.a);
    EXPECT_EQ(b, c.b);
    EXPECT_EQ(times_asked(s), c.asked);
  }
}

TEST(DialogueAskNumber, AskedAgainUntilInRange) {
  Session s("0\n21\n2.5\n20\n");
  std::int32_t n = 0;
  ask_number(s.con.user(), s.con.user(), kQuestion, Recovery::failure, n, 1, 20);
  EXPECT_EQ(n, 20);
  EXPECT_EQ(times_asked(s), 4);

  Session r("1\n-1\n0.5\n");
  float p = 0.0f;
  ask_number(r.con.user(), r.con.user(), kQuestion, Recovery::failure, p,
             [](float v) { return v > 0.0f && v < 1.0f; });
  EXPECT_EQ(p, 0.5f);
  EXPECT_EQ(times_asked(r), 3);
}

TEST(DialogueAskNumber, ACheckMaySayAWordBeforeAskingAgain) {
  Session s("150\n40\n");
  std::int32_t n = 0;
  ask_number(s.con.user(), s.con.user(), kQuestion, Recovery::failure, n, [&](std::int32_t v) {
    if (v <= 100) return true;
    write_formatted(s.con.user(), kTooMany);
    return false;
  });
  EXPECT_EQ(n, 40);
  EXPECT_EQ(s.screen.str(), "Q:  150\nToo many.\nQ:  40\n");
}

TEST(DialogueAskNumber, GiveBackReturnsAFailedReadToTheMenu) {
  Session s("menu\n3\n");
  std::int32_t choice = 5;
  EXPECT_EQ(ask_number(s.con.user(), s.con.user(), kQuestion, Recovery::failure, choice, 1, 7,
                       Unreadable::give_back),
            ReadStatus::failed);
  EXPECT_EQ(choice, 5);
  EXPECT_EQ(ask_number(s.con.user(), s.con.user(), kQuestion, Recovery::failure, choice, 1, 7,
                       Unreadable::give_back),
            ReadStatus::ok);
  EXPECT_EQ(choice, 3);
  EXPECT_EQ(times_asked(s), 2);
}

TEST(DialogueAskNumber, TheQuestionShowsItsValues) {
  Session s("4\n");
  std::int32_t n = 0;
  ask_number(s.con.user(), s.con.user(), Question(kRow, std::int32_t{3}, std::int32_t{12}),
             Recovery::failure, n);
  EXPECT_EQ(s.screen.str(), "Enter row 3 of 12:  4\n");
}

TEST(DialogueAskNumber, TheEndOfTheInputEndsTheRunAfterOneMoreAsking) {
  Session s("x\n");
  std::int32_t n = 0;
  const int status = s.run([&](Console& con) {
    ask_number(con.user(), con.user(), kQuestion, Recovery::failure, n, 1, 20);
  });
  EXPECT_EQ(status, 2);
  // The prompt left open when the input ended: the next one follows on the
  // same line, its carriage-control blank shown.
  EXPECT_EQ(s.screen.str(), std::string("Q:  x\nQ:   Q:  \n") + kEndReport);
}

TEST(DialogueAskNumberField, WholeNumbersAndRealsInTheirFields) {
  Session s("\n x\n 1 2\n2.5\n");
  std::int32_t levels = -1;
  ask_number_field(s.con.user(), s.con.user(), kQuestion, Recovery::failure, levels);
  EXPECT_EQ(levels, 0);  // blanks are ignored: an empty field is 0
  ask_number_field(s.con.user(), s.con.user(), kQuestion, Recovery::failure, levels);
  EXPECT_EQ(levels, 12);  // "x" asked again; blanks inside the field ignored
  float choice = 0.0f;
  ask_number_field(s.con.user(), s.con.user(), kQuestion, Recovery::failure, choice,
                   [&] { return choice >= 2.0f; });
  EXPECT_EQ(choice, 2.5f);
  EXPECT_EQ(times_asked(s), 4);
}

TEST(DialogueAskNumberField, WithRecoveryAtTheEndOnlyTheEndAsksAgain) {
  Session ended("");
  std::int32_t n = 0;
  EXPECT_EQ(ended.run([&](Console& con) {
    ask_number_field(con.user(), con.user(), kQuestion, Recovery::end, n);
  }),
            2);
  EXPECT_EQ(ended.screen.str(), std::string("Q:   Q:  \n") + kEndReport);

  Session bad("x\n");
  EXPECT_EQ(bad.run([&](Console& con) {
    ask_number_field(con.user(), con.user(), kQuestion, Recovery::end, n);
  }),
            2);
  EXPECT_EQ(bad.screen.str(), "Q:  x\n? Error: Data format error in file USER\n  Error Code 1\n");
}

TEST(DialogueAskLines, OneTextALineAllAskedAgainAfterAnUnreadableLine) {
  Session s("ab\ncdefgh\n\n");
  FixedText<5> labels[3];
  ask_lines(s.con.user(), s.con.user(), kQuestion, Recovery::failure,
            std::span<FixedText<5>>(labels));
  EXPECT_EQ(labels[0].view(), "ab   ");
  EXPECT_EQ(labels[1].view(), "cdefg");  // cut to the text's length
  EXPECT_EQ(labels[2].view(), "     ");
  EXPECT_EQ(times_asked(s), 1);

  Session again("one\n" + kTooLong + "\nA\nB\nC\n");
  ask_lines(again.con.user(), again.con.user(), kQuestion, Recovery::failure,
            std::span<FixedText<5>>(labels));
  EXPECT_EQ(labels[0].view(), "A    ");
  EXPECT_EQ(labels[1].view(), "B    ");
  EXPECT_EQ(labels[2].view(), "C    ");
  EXPECT_EQ(times_asked(again), 2);
}

}  // namespace
}  // namespace console
