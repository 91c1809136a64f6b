// The four dialogues on tables of counts, driven in process over in-memory
// streams: answers in, the exact screen out. Each run ends as the menu's
// EXIT does, with the single-blank stop, so the screen's last line is " ".
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/testing/session.h"
#include "mulberan/table_analyses.h"

namespace mulberan {
namespace {

using Procedure = void (*)(console::Unit&, console::Unit&);

struct DialogueCase {
  const char* what;
  Procedure procedure;
  const char* answers;
  const char* screen;
};

class TableDialogue : public testing::TestWithParam<DialogueCase> {};

TEST_P(TableDialogue, ShowsTheExpectedScreen) {
  const DialogueCase& c = GetParam();
  const console::testing::Run run =
      console::testing::run_session(c.answers, [&](console::Console& cs) {
        c.procedure(cs.user(), cs.user());
        console::stop_with_message(" ");
      });
  EXPECT_EQ(run.screen, c.screen);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.error_output, "");
}

// Pieces of screen that recur.
#define CONTINGENCY_START "\n\n Limitation:  No more than 5 rows or 10 columns\n\n"
#define BARTHOLOMEW_START "\n\nLimitation:  No more than 10 columns\n"
#define ENTRY_MODE \
  "\nDo you wish to enter both rows (R) or \n     one row and column totals (T)?:  "

const DialogueCase kCases[] = {
    // -- contingency_dialogue ----------------------------------------------------
    // E = 12 18 / 28 42: X = 0.7937 (P = 0.37300), Yates 0.4464 (P = 0.50404).
    // An unreadable row is asked for again.
    {"contingency_two_by_two_both_lines", contingency_dialogue, "2\n2\n10 x\n10 20\n30 40\nn\n",
     CONTINGENCY_START
     "\n Enter the number of rows:  2\n"
     " Enter the number of columns:  2\n"
     "\n Enter row #1:  10 x\n"
     " Enter row #1:  10 20\n"
     " Enter row #2:  30 40\n"
     "\n Pearson chi-square equals   .7937     with  1 d.f.  (P-value =  .37300)\n"
     " Yates's corrected chi-square equals   .4464         (P-value =  .50404)\n"
     "\n Entering another table?  (Y or N):  n\n"
     " \n"},
    // Oversized, empty and zero-total tables are refused and the rows asked
    // for again; a one-row table has 0 d.f. and P = 1; "y" takes another
    // table (2 x 3, E = 2 everywhere: X = 2, P = e^-1) without the limitation.
    {"contingency_refusals_one_row_and_another_table", contingency_dialogue,
     "6\n2\n0\n3\n2\n2\n0 0\n3 4\n1\n3\n3 5 7\ny\n2\n3\n1 2 3\n3 2 1\nN\n",
     CONTINGENCY_START
     "\n Enter the number of rows:  6\n"
     " Enter the number of columns:  2\n"
     " *** Permissible table dimensions exceeded\n"
     "\n Enter the number of rows:  0\n"
     " Enter the number of columns:  3\n"
     " *** At least one row and one column are needed\n"
     "\n Enter the number of rows:  2\n"
     " Enter the number of columns:  2\n"
     "\n Enter row #1:  0 0\n"
     " Enter row #2:  3 4\n"
     " *** A row, column or grand total is 0\n"
     "\n Enter the number of rows:  1\n"
     " Enter the number of columns:  3\n"
     "\n Enter row #1:  3 5 7\n"
     "\n Pearson chi-square equals   .0000     with  0 d.f.  (P-value = 1.00000)\n"
     "\n Entering another table?  (Y or N):  y\n"
     "\n Enter the number of rows:  2\n"
     " Enter the number of columns:  3\n"
     "\n Enter row #1:  1 2 3\n"
     " Enter row #2:  3 2 1\n"
     "\n Pearson chi-square equals   2.000     with  2 d.f.  (P-value =  .36788)\n"
     "\n Entering another table?  (Y or N):  N\n"
     " \n"},

    // The largest table: row 5 and 36 d.f. fill their fields; a row may run
    // over two lines. Equal rows: X = 0, P = 1.
    {"contingency_largest_table", contingency_dialogue,
     "5\n10\n1 2 3 4 5\n6 7 8 9 10\n1 2 3 4 5 6 7 8 9 10\n1 2 3 4 5 6 7 8 9 10\n"
     "1 2 3 4 5 6 7 8 9 10\n1 2 3 4 5 6 7 8 9 10\nn\n",
     CONTINGENCY_START
     "\n Enter the number of rows:  5\n"
     " Enter the number of columns:  10\n"
     "\n Enter row #1:  1 2 3 4 5\n"
     "6 7 8 9 10\n"
     " Enter row #2:  1 2 3 4 5 6 7 8 9 10\n"
     " Enter row #3:  1 2 3 4 5 6 7 8 9 10\n"
     " Enter row #4:  1 2 3 4 5 6 7 8 9 10\n"
     " Enter row #5:  1 2 3 4 5 6 7 8 9 10\n"
     "\n Pearson chi-square equals   .0000     with 36 d.f.  (P-value = 1.00000)\n"
     "\n Entering another table?  (Y or N):  n\n"
     " \n"},

    // -- mantel_haenszel_dialogue ------------------------------------------------
    // 10 5 / 5 10: odds ratio 4, S1 = 2.5, S2 = 1.93966, X = 2.062,
    // P = 0.1510, 95% interval exp(ln 4 -+ 1.95996 / sqrt(1/0.6)).
    {"mantel_haenszel_one_table", mantel_haenszel_dialogue, "1\n10 5\n5 10\n0.95\n",
     "\nEnter the number of 2 * 2 tables:  1\n"
     "\nEnter row 1 of table 1:  10 5\n"
     "Enter row 2 of table 1:  5 10\n"
     "\nEnter desired level of confidence:  0.95\n"
     "\nCommon odds ratio =   4.0000    \n"
     "Mantel-Haenszel chi-square statistic =   2.062    \n"
     "P-value =  .1510\n"
     "\nApproximate 95.0-% confidence interval for the odds ratio:\n"
     "     (   .876, 18.256)\n"
     " \n"},
    // Margins of 4.5e9: their product 4.1e38 is beyond single precision and
    // is formed in double. By hand S1 = 3e9 - 4.5e9^2 / 9e9 = 7.5e8,
    // S2 = 4.5e9^4 / (9e9^2 (9e9 - 1)) = 5.625e8, X = (7.5e8 - 0.5)^2 / S2 =
    // 999999998.56, P = 0; odds ratio (9e18 / 9e9) / (2.25e18 / 9e9) = 4;
    // w = 5e8, limits 4 exp(-+1.95996 / sqrt(5e8)) = 3.99965, 4.00035.
    {"mantel_haenszel_counts_in_billions", mantel_haenszel_dialogue,
     "1\n3E9 1.5E9\n1.5E9 3E9\n.95\n",
     "\nEnter the number of 2 * 2 tables:  1\n"
     "\nEnter row 1 of table 1:  3E9 1.5E9\n"
     "Enter row 2 of table 1:  1.5E9 3E9\n"
     "\nEnter desired level of confidence:  .95\n"
     "\nCommon odds ratio =   4.0000    \n"
     "Mantel-Haenszel chi-square statistic =   .1000E+10\n"
     "P-value =  .0000\n"
     "\nApproximate 95.0-% confidence interval for the odds ratio:\n"
     "     (  4.000,  4.000)\n"
     " \n"},
    // A null value or a slash keeps each cell as the table before left it:
    // table 2 repeats 10 5 / 5 10, so S1 = 5, S2 = 2 * 1.93966 and
    // X = 4.5^2 / 3.87931 = 5.220, P = 2 Q(2.2848) = 0.0223; with w = 2 / 0.6
    // the limits are exp(ln 4 -+ 1.95996 / sqrt(w)) = 1.367, 11.703.
    {"mantel_haenszel_slash_keeps_the_cells", mantel_haenszel_dialogue,
     "2\n10 5\n5 10\n/\n,/\n.95\n",
     "\nEnter the number of 2 * 2 tables:  2\n"
     "\nEnter row 1 of table 1:  10 5\n"
     "Enter row 2 of table 1:  5 10\n"
     "\nEnter row 1 of table 2:  /\n"
     "Enter row 2 of table 2:  ,/\n"
     "\nEnter desired level of confidence:  .95\n"
     "\nCommon odds ratio =   4.0000    \n"
     "Mantel-Haenszel chi-square statistic =   5.220    \n"
     "P-value =  .0223\n"
     "\nApproximate 95.0-% confidence interval for the odds ratio:\n"
     "     (  1.367, 11.703)\n"
     " \n"},
    // Numbers of tables 0, 7 and letters ask again silently; a level of 95
    // (meant as per cent) or 0 asks again; at 0.90 the limits are
    // exp(ln 4 -+ 1.64485 / sqrt(1/0.6)) = 1.119, 14.302.
    {"mantel_haenszel_reprompts_and_level_guard", mantel_haenszel_dialogue,
     "0\n7\nx\n1\n10 5\n5 10\n95\n0\n0.90\n",
     "\nEnter the number of 2 * 2 tables:  0\n"
     "\nEnter the number of 2 * 2 tables:  7\n"
     "\nEnter the number of 2 * 2 tables:  x\n"
     "\nEnter the number of 2 * 2 tables:  1\n"
     "\nEnter row 1 of table 1:  10 5\n"
     "Enter row 2 of table 1:  5 10\n"
     "\nEnter desired level of confidence:  95\n"
     "\nEnter desired level of confidence:  0\n"
     "\nEnter desired level of confidence:  0.90\n"
     "\nCommon odds ratio =   4.0000    \n"
     "Mantel-Haenszel chi-square statistic =   2.062    \n"
     "P-value =  .1510\n"
     "\nApproximate 90.0-% confidence interval for the odds ratio:\n"
     "     (  1.119, 14.302)\n"
     " \n"},
    // A zero cell in the last table discards everything typed before it;
    // the check comes after row 2, even when the zero is in row 1.
    {"mantel_haenszel_zero_cell_in_last_table", mantel_haenszel_dialogue,
     "2\n10 5\n5 10\n0 2\n1 3\n",
     "\nEnter the number of 2 * 2 tables:  2\n"
     "\nEnter row 1 of table 1:  10 5\n"
     "Enter row 2 of table 1:  5 10\n"
     "\nEnter row 1 of table 2:  0 2\n"
     "Enter row 2 of table 2:  1 3\n"
     "\nCan't evaluate odds ratio with counts of 0 in the data.\n"
     " \n"},
    // Two negative cells make a positive product; they are refused all the same.
    {"mantel_haenszel_two_negative_cells", mantel_haenszel_dialogue, "1\n-1 -1\n5 10\n",
     "\nEnter the number of 2 * 2 tables:  1\n"
     "\nEnter row 1 of table 1:  -1 -1\n"
     "Enter row 2 of table 1:  5 10\n"
     "\nCan't evaluate odds ratio with counts of 0 in the data.\n"
     " \n"},
    // Counts adding up to 1: the variance's n^2 (n - 1) would be 0.
    {"mantel_haenszel_total_of_one", mantel_haenszel_dialogue, "1\n.25 .25\n.25 .25\n",
     "\nEnter the number of 2 * 2 tables:  1\n"
     "\nEnter row 1 of table 1:  .25 .25\n"
     "Enter row 2 of table 1:  .25 .25\n"
     "\nCan't evaluate a table whose counts add up to 1 or less.\n"
     " \n"},

    // -- mcnemar_dialogue --------------------------------------------------------
    // b = c = 3: X = (0 - 1)^2 / 6 = 1/6, P = 2 Q(0.40825) = 0.6831.
    {"mcnemar_equal_cells", mcnemar_dialogue, "3 3\n",
     "\nEnter two discordant cells:  3 3\n"
     "Chi-square statistic =   .1667     with 1 d.f.  P-value =  .6831\n"
     " \n"},
    // Cells adding up to 0 are refused with a word; unreadable cells ask
    // again; 10 and 2: X = 49/12, P = 2 Q(2.0207) = 0.0433.
    {"mcnemar_zero_sum_and_unreadable", mcnemar_dialogue, "0 0\nx y\n10 2\n",
     "\nEnter two discordant cells:  0 0\n"
     "Can't evaluate cells that add up to 0 or less.\n"
     "\nEnter two discordant cells:  x y\n"
     "\nEnter two discordant cells:  10 2\n"
     "Chi-square statistic =   4.083     with 1 d.f.  P-value =  .0433\n"
     " \n"},
    // |b - c| = 1: X = 0 and P = 1.
    {"mcnemar_difference_of_one", mcnemar_dialogue, "4 5\n",
     "\nEnter two discordant cells:  4 5\n"
     "Chi-square statistic =   .0000     with 1 d.f.  P-value = 1.0000\n"
     " \n"},

    // -- bartholomew_dialogue ----------------------------------------------------
    // 5 3 8 9 of 10 each: columns 1 and 2 pool to 0.4, pbar = 0.625,
    // statistic 8.853, C1 = C2 = 0.5.
    {"bartholomew_four_columns_totals", bartholomew_dialogue, "4\nT\n5 3 8 9\n10 10 10 10\n",
     BARTHOLOMEW_START
     "\nEnter the number of columns:  4\n" ENTRY_MODE "T\n"
     "\n        Enter row 1:  5 3 8 9\n"
     "Enter column totals:  10 10 10 10\n"
     "\nChi-square statistic for order restriction =   8.853\n"
     "Indices for use with the distribution table:     C1 =  .500,     C2 =  .500\n"
     " \n"},
    // 2 2 18 of 2 24 19: columns 1 and 2 pool to 2/13, pbar = 22/45; the
    // statistic is 1728720/62491 = 27.66350, which single precision gives
    // only when each square is formed before it is weighted (N(j) times the
    // difference first, then times it again, gives 27.663). Index
    // sqrt(2 * 19 / (26 * 43)) = 0.184.
    {"bartholomew_statistic_weights_the_squares", bartholomew_dialogue, "3\nT\n2 2 18\n2 24 19\n",
     BARTHOLOMEW_START "\nEnter the number of columns:  3\n" ENTRY_MODE "T\n"
                       "\n        Enter row 1:  2 2 18\n"
                       "Enter column totals:  2 24 19\n"
                       "\nChi-square statistic for order restriction =  27.664\n"
                       "Index for use with the distribution table =  .184\n"
                       " \n"},
    // Columns 1, 11 and letters ask again silently, so does a mode letter
    // other than R or T; rows 2 4 and 8 6 give N = 10 10, p = 0.2 0.4,
    // pbar = 0.3: 10 (0.01 + 0.01) / 0.21 = 0.952; no index for 2 columns.
    {"bartholomew_both_rows_and_reprompts", bartholomew_dialogue, "1\n11\nx\n2\nq\nr\n2 4\n8 6\n",
     BARTHOLOMEW_START "\nEnter the number of columns:  1\n"
                       "Enter the number of columns:  11\n"
                       "Enter the number of columns:  x\n"
                       "Enter the number of columns:  2\n" ENTRY_MODE "q\n" ENTRY_MODE "r\n"
                       "\n        Enter row 1:  2 4\n"
                       "        Enter row 2:  8 6\n"
                       "\nChi-square statistic for order restriction =    .952\n"
                       " \n"},
    // A zero column total and an overall proportion of 0 are refused with a
    // word and the table asked for anew; then 3 5 4 of 10 20 10: columns 1
    // and 2 pool to 0.2667, statistic 0.635, index sqrt(100 / 900) = 0.333.
    {"bartholomew_refusals_then_three_columns", bartholomew_dialogue,
     "3\nt\n3 5 4\n10 0 10\n3\nT\n0 0 0\n10 20 10\n3\nt\n3 5 4\n10 20 10\n",
     BARTHOLOMEW_START "\nEnter the number of columns:  3\n" ENTRY_MODE "t\n"
                       "\n        Enter row 1:  3 5 4\n"
                       "Enter column totals:  10 0 10\n"
                       "\nCan't evaluate with a column total of 0 or less.\n"
                       "Enter the number of columns:  3\n" ENTRY_MODE "T\n"
                       "\n        Enter row 1:  0 0 0\n"
                       "Enter column totals:  10 20 10\n"
                       "\nCan't evaluate with an overall proportion of 0 or 1.\n"
                       "Enter the number of columns:  3\n" ENTRY_MODE "t\n"
                       "\n        Enter row 1:  3 5 4\n"
                       "Enter column totals:  10 20 10\n"
                       "\nChi-square statistic for order restriction =    .635\n"
                       "Index for use with the distribution table =  .333\n"
                       " \n"},
};

INSTANTIATE_TEST_SUITE_P(Screens, TableDialogue, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<DialogueCase>& info) {
                           return std::string(info.param.what);
                         });

// Answers come from in_unit and everything else goes to out_unit: with the
// output on a file, the screen shows only the echoed answers and the stop.
TEST(TableDialogueUnits, ReadFromInUnitAndWriteToOutUnit) {
  struct Case {
    Procedure procedure;
    const char* answers;
  };
  const Case cases[] = {
      {contingency_dialogue, "2\n2\n10 20\n30 40\nn\n"},
      {mantel_haenszel_dialogue, "1\n10 5\n5 10\n0.95\n"},
      {mcnemar_dialogue, "3 3\n"},
      {bartholomew_dialogue, "4\nT\n5 3 8 9\n10 10 10 10\n"},
  };
  for (const Case& c : cases) {
    const console::testing::Run run =
        console::testing::run_session(c.answers, [&](console::Console& cs) {
          console::Unit& file = cs.unit(10);
          console::open_unit(file, "table_dialogue_output.txt", console::Direction::write);
          c.procedure(cs.user(), file);
          console::stop_with_message(" ");
        });
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.screen, std::string(c.answers) + " \n");
  }
}

// Input that runs out in the middle of a dialogue ends the run with the
// error report (status 2) instead of asking again without end.
struct EndOfInputCase {
  const char* what;
  Procedure procedure;
  const char* answers;
};

class TableDialogueEndOfInput : public testing::TestWithParam<EndOfInputCase> {};

TEST_P(TableDialogueEndOfInput, EndsTheRunWithTheErrorReport) {
  const EndOfInputCase& c = GetParam();
  const int status = console::testing::run_session(c.answers, [&](console::Console& cs) {
                       c.procedure(cs.user(), cs.user());
                       console::stop_with_message(" ");
                     }).status;
  EXPECT_EQ(status, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, TableDialogueEndOfInput,
    testing::Values(
        EndOfInputCase{"contingency_at_rows", contingency_dialogue, ""},
        EndOfInputCase{"contingency_in_a_row", contingency_dialogue, "2\n2\n1 2\n3\n"},
        EndOfInputCase{"mantel_haenszel_at_row_2", mantel_haenszel_dialogue, "1\n10 5\n"},
        EndOfInputCase{"mantel_haenszel_at_level", mantel_haenszel_dialogue, "1\n10 5\n5 10\n"},
        EndOfInputCase{"mcnemar_at_cells", mcnemar_dialogue, "3\n"},
        EndOfInputCase{"bartholomew_at_mode", bartholomew_dialogue, "4\n"},
        EndOfInputCase{"bartholomew_at_totals", bartholomew_dialogue, "4\nT\n5 3 8 9\n"}),
    [](const testing::TestParamInfo<EndOfInputCase>& info) {
      return std::string(info.param.what);
    });

}  // namespace
}  // namespace mulberan
