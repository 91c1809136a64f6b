/*
 * Plays complete dialogues from scripted answers and compares the screen text, the exit status and
 * the session file with what is expected. run feeds the answers and returns all three; from cuts
 * the screen at a marker so that a test can skip what comes before, and occurrences counts
 * repeated texts. File records start with a blank, end in CR LF and leave out refused answers and
 * the question about continuing. Answers must follow the order of the questions, since a missing
 * or extra line shifts the later ones.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/testing/session.h"
#include "quindo/quindo.h"

namespace quindo {
namespace {

struct SessionRun {
  std::string screen;
  int status = -1;
  std::string file;  // the session file "run.txt", when one was written
};

// Drives a whole session over the typed answers in a scratch folder.
SessionRun run(const std::string& answers) {
  console::testing::Session session(answers);
  SessionRun r;
  r.status = session.run(run_quindo_session);
  r.screen = session.screen.str();
  // No other name is looked up, so a test that wants the file must answer the filename prompt with
  // run.txt.
  r.file = session.file("run.txt");
  return r;
}

// The screen from the first occurrence of marker to the end.
std::string from(const std::string& screen, const std::string& marker) {
  const std::size_t at = screen.find(marker);
  // A missing marker yields a readable text, where substr(npos) would throw, so the failed
  // comparison names what was not shown.
  return at == std::string::npos ? "<" + marker + " not shown>" : screen.substr(at);
}

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  // The search resumes one character after the last hit, so overlapping hits count too: "aa"
  // occurs twice in "aaa".
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// "\n"-separated lines as a plain file holds them, each ended by CR LF.
std::string crlf(const std::string& lines) {
  std::string out;
  for (char c : lines) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// Each record begins with a blank that the screen text lacks, so even an empty line is " " in the
// file.
const std::string kBannerFile = crlf(
    " \n \n"
    "                                    QUINDO\n"
    "                       A Program to Construct EMS Tables\n"
    "                                  Version 1.0\n"
    "                               September 2, 1985\n"
    " \n"
    "                  Expected mean squares for balanced designs\n"
    "                  Crossed and nested factors, fixed or random\n"
    "                  Up to 10 factors and 49 terms in each model\n"
    "                  Equal numbers of observations in every cell\n"
    "                  Results on the screen and in a session file\n");

// Expected once per model, ahead of the model line, and not once per file like the banner.
const std::string kInstructionsFile = crlf(
    " \n \n \n"
    " Models are entered in the form:\n"
    " \n"
    "             A + B(A) + C + AC + B(A)C\n"
    " \n"
    " Terms must be separated by '+' or ',' ;  blanks are optional.\n"
    " Grand mean and error term are NOT stated explicitly.\n"
    " \n"
    " Enter the model:\n"
    " \n");

// The first line end closes the EMS(error) line, which is still open on the screen, and the second
// gives a blank line. The echoed answer is part of the text, so it fits a session that ends with a
// lower-case n.
const std::string kContinueAndEnd = "\n\nDo you wish to continue?  [N]:  n\n \n";

TEST(QuindoSession, YesKeepsAFileWithoutTheRepeatedOrRefusedAnswers) {
  // An unreadable levels answer and a kind typed after a blank are asked
  // again on the console only.
  const SessionRun r = run("yes\nrun.txt\nA\nx3\n3\n F\nf\n2\nn\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(from(r.screen, "Enter output filename:"),
            "Enter output filename:  run.txt\n" + std::string("\n\n\n") +
                "Models are entered in the form:\n"
                "\n"
                "            A + B(A) + C + AC + B(A)C\n"
                "\n"
                "Terms must be separated by '+' or ',' ;  blanks are optional.\n"
                "Grand mean and error term are NOT stated explicitly.\n"
                "\n"
                "Enter the model:\n"
                "\n"
                "A\n"
                "\n"
                "Enter the number of levels of A :  x3\n"
                "Enter the number of levels of A :  3\n"
                "\n"
                "Is the factor A fixed (F) or random (R)?   F\n"
                "Is the factor A fixed (F) or random (R)?  f\n"
                "\n"
                "Enter the number of observations per cell:  2\n"
                "\n"
                "EMS(A)          =   1 * error      +   2 * A         \n"
                "\n"
                "EMS(error)      =   1 * error     " +
                kContinueAndEnd);
  // The model line is padded to 79 characters after the leading blank: 1 + 78 for A. The answer f
  // is recorded as F. A's coefficient is 2, the observations per cell, because its own 3 levels do
  // not enter it.
  EXPECT_EQ(r.file, kBannerFile + kInstructionsFile +
                        crlf(" A" + std::string(78, ' ') +
                             "\n"
                             " \n"
                             " Enter the number of levels of A :      3\n"
                             " \n"
                             " Is the factor A fixed (F) or random (R)?     F\n"
                             " \n"
                             " Enter the number of observations per cell:      2\n"
                             " \n"
                             " EMS(A)          =   1 * error      +   2 * A         \n"
                             " \n"
                             " EMS(error)      =   1 * error     \n"));
}

TEST(QuindoSession, AnEmptyModelLineIsOneEmptyTermAndNoFactor) {
  // The first empty line answers the question about a session file and counts as no; the second is
  // the model. With no factor declared, the levels and kind questions drop out and 2 goes to the
  // observations prompt.
  const SessionRun r = run("\n\n2\nn\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(from(r.screen, "Enter the model:"),
            "Enter the model:\n\n\n\n\n\n"
            "Enter the number of observations per cell:  2\n"
            "\n"
            "EMS()           =   1 * error      +   2 *           \n"
            "\n"
            "EMS(error)      =   1 * error     " +
                kContinueAndEnd);
  EXPECT_TRUE(r.file.empty());
}

TEST(QuindoSession, NoObservationsPerCellLeavesOnlyTheError) {
  // All levels are asked for before the first kind, hence 3, 4 and then F, R. The 0 is accepted as
  // an answer and multiplies into the coefficients of A and B, which then vanish from the output.
  const SessionRun r = run("N\nA + B\n3\n4\nF\nR\n0\nn\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(from(r.screen, "Enter the number of observations"),
            "Enter the number of observations per cell:  0\n"
            "\n"
            "EMS(A)          =   1 * error     \n"
            "\n"
            "EMS(B)          =   1 * error     \n"
            "\n"
            "EMS(error)      =   1 * error     " +
                kContinueAndEnd);
}

TEST(QuindoSession, RefusedModelsGiveAMessageAndANewModelPrompt) {
  struct Case {
    const char* what;
    std::string answers;  // the refused model and what it asks first
    std::string message;
  };
  // Each message begins with the last line typed, so the search also shows that no further
  // question came before the refusal. The 49 commas separate 50 terms, one more than allowed.
  const Case cases[] = {
      {"an 11th main effect, after the levels of the first ten",
       "A+B+C+D+E+F+G+H+I+J+K\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n",
       "Enter the number of levels of J :  10\n\nONLY 10 FACTORS ARE ALLOWED IN THE MODEL.\n"},
      {"more than 49 typed terms", std::string(49, ',') + "\n",
       std::string(49, ',') + "\n\nONLY 49 TERMS ARE ALLOWED IN THE MODEL.\n"},
      {"a factor letter after an unmatched )", "A + B)A\n",
       "A + B)A\n\nA FACTOR LETTER FOLLOWS AN UNMATCHED ')' IN THE MODEL.\n"},
      {"the replicate letter typed", "A + ? + A?\n", "A + ? + A?\n\n'?' IS NOT A FACTOR LETTER.\n"},
  };
  for (const Case& c : cases) {
    // A refused model does not reach the question about continuing, so the answers for the next
    // model follow at once.
    const SessionRun r = run("n\n" + c.answers + "A\n2\nR\n2\nn\n");
    EXPECT_EQ(r.status, 0) << c.what;
    EXPECT_NE(r.screen.find(c.message + "\n\n\n\nModels are entered in the form:"),
              std::string::npos)
        << c.what << "\n"
        << r.screen;
    EXPECT_EQ(occurrences(r.screen, "Models are entered"), 2u) << c.what;
    // The next model runs as if nothing had come before.
    EXPECT_EQ(from(r.screen, "EMS(A)"),
              "EMS(A)          =   1 * error      +   2 * A         \n\n"
              "EMS(error)      =   1 * error     " +
                  kContinueAndEnd)
        << c.what;
  }
}

TEST(QuindoSession, FortyNineTypedTermsAreAccepted) {
  // 48 commas make 49 empty terms. None declares a factor, so the next answer, 1, is already the
  // observations per cell.
  const SessionRun r = run("n\n" + std::string(48, ',') + "\n1\nn\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(occurrences(r.screen, "Models are entered"), 1u);
  EXPECT_EQ(occurrences(r.screen, "EMS()"), 49u);
}

TEST(QuindoSession, ObservationsPerCell) {
  // Unreadable: no second chance, the error report ends the run.
  const SessionRun bad = run("n\nA\n2\nR\nx\n");
  // Status 2 marks the failed run; an unreadable number of levels, by contrast, is asked for
  // again.
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.screen.find("? Error: Data format error in file USER"), std::string::npos)
      << bad.screen;
  EXPECT_EQ(occurrences(bad.screen, "Enter the number of observations per cell:"), 1u);

  // The end of the input asks again once; the input has then ended for good.
  const SessionRun ended = run("n\nA\n2\nR\n");
  EXPECT_EQ(ended.status, 2);
  EXPECT_EQ(occurrences(ended.screen, "Enter the number of observations per cell:"), 2u);
}

TEST(QuindoSession, TwoModelsInOneFileShareOneBanner) {
  // After y to continue, the next answer is a formula: the filename is not asked for again.
  const SessionRun r = run("y\nrun.txt\nA\n2\nR\n1\ny\nB(A)\n3\nF\n1\nn\n");
  EXPECT_EQ(r.status, 0);
  // In the second model B(A) declares B alone, so no question is asked about A although it stands
  // in the name, and nothing remains of the first model's A. The padding again gives 79: 4 + 75.
  EXPECT_EQ(r.file, kBannerFile + kInstructionsFile +
                        crlf(" A" + std::string(78, ' ') +
                             "\n"
                             " \n"
                             " Enter the number of levels of A :      2\n"
                             " \n"
                             " Is the factor A fixed (F) or random (R)?     R\n"
                             " \n"
                             " Enter the number of observations per cell:      1\n"
                             " \n"
                             " EMS(A)          =   1 * error      +   1 * A         \n"
                             " \n"
                             " EMS(error)      =   1 * error     \n") +
                        kInstructionsFile +
                        crlf(" B(A)" + std::string(75, ' ') +
                             "\n"
                             " \n"
                             " Enter the number of levels of B :      3\n"
                             " \n"
                             " Is the factor B fixed (F) or random (R)?     F\n"
                             " \n"
                             " Enter the number of observations per cell:      1\n"
                             " \n"
                             " EMS(B(A))       =   1 * error      +   1 * B(A)      \n"
                             " \n"
                             " EMS(error)      =   1 * error     \n"));
}

// Input that ends at a prompt copied to the session file: the file's last
// record, the prompt, is ended with its line end when the run ends.
TEST(QuindoSession, APromptLeftOpenInTheFileIsEndedAtTheEndOfTheRun) {
  // The input ends at the levels prompt of B, after A's 2 was recorded. Comparing the end of the
  // file is enough to show that the open prompt is the last record and is closed by CR LF.
  const SessionRun r = run("y\nrun.txt\nA + B\n2\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(
      r.file.ends_with(crlf(" Enter the number of levels of A :      2\n"
                            " Enter the number of levels of B :  \n")))
      << r.file;
}

}  // namespace
}  // namespace quindo
