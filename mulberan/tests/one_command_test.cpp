// MULBERAN in one command: each analysis against reference figures, its
// bad input and misuse, the problems it reports, and its three outputs (the
// JSON parsed strictly, the CSV read back).
//
// Reference figures: SciPy 1.10.1 (Debian's python3-scipy; scipy.stats norm,
// t, chi2, f: sf, cdf, isf; chi2_contingency without correction), each
// checked against 40-digit mpmath 1.2.1 values of the same quantity; where
// the two differ by more than 1e-12 (SciPy's t quantile) the mpmath value is
// written, so marked. Statistics are hand calculations from the formulas,
// done exactly (fractions) or in 40-digit mpmath.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "console/testing/help_text.h"
#include "console/testing/session.h"
#include "mulberan/mulberan.h"
#include "one_command_run.h"
#include "strict_json.h"

namespace mulberan {
namespace {

using testing::Json;
using testing::json_of;
using testing::StrictJson;

using console::testing::CommandRun;
using testing::run_words;
using testing::scratch;
using testing::scratch_file;

// The records of a CSV text (RFC 4180 quoting), read back.
std::vector<std::vector<std::string>> csv_records(const std::string& text) {
  // Reading starts with one open record, so records.back() is valid from the first character on.
  // An empty text leaves that record empty, and it is dropped at the end.
  std::vector<std::vector<std::string>> records(1);
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // Inside quotes a doubled quote stands for one quote, so the second is skipped; a lone quote
      // closes the quoted stretch. The bound on i + 1 comes first, so a quote that ends the text
      // is taken as a closing one.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field.push_back('"');
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        // Commas and newlines within quotes land here and stay part of the field instead of ending
        // it.
        field.push_back(c);
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      records.back().push_back(field);
      field.clear();
    } else if (c == '\n') {
      // The newline is what pushes a record's last field, so the text is expected to end in one.
      // It also opens the next record at once: "a,b\n" gives {a, b} and an empty record after it.
      records.back().push_back(field);
      field.clear();
      records.emplace_back();
    } else {
      field.push_back(c);
    }
  }
  // Drops the empty record opened by the final newline, so that records.size() is the number of
  // lines written, the header included.
  if (records.back().empty()) records.pop_back();
  return records;
}

// The allowed error scales with the reference: 1e-14 about 50/63 allows some 8e-15. A reference of
// 0 would allow no error at all, so figures that must be 0 are compared in other ways. A NaN value
// fails, since no comparison with NaN holds.
void expect_relative(double value, double reference, double tolerance, const std::string& what) {
  EXPECT_LE(std::fabs(value - reference), tolerance * std::fabs(reference))
      << what << ": " << value << " for " << reference;
}

// ---------------------------------------------------------------------------
// The distributions: every direction, each figure within 1e-10 relative.

struct DistributionCase {
  // The words hold the analysis and its options without --format, which json_of appends.
  std::vector<std::string> words;
  const char* key;
  double reference;
};

TEST(OneCommandDistributions, FiguresWithinOneInTenBillion) {
  // Very small tails such as 9.48e-18 pass a relative bound only if they are computed directly: 1
  // minus the other tail would lose every digit. The p of a quantile is an upper tail, hence 0.025
  // gives +1.96 and 0.9 gives -1.28.
  const DistributionCase cases[] = {
      {{"normal", "--z", "1.96"}, "upper_tail", 0.024997895148220435},
      {{"normal", "--z", "1.96"}, "lower_tail", 0.9750021048517795},
      {{"normal", "--z", "1.96"}, "two_tailed", 2 * 0.024997895148220435},
      {{"normal", "--z", "-8.5"}, "lower_tail", 9.47953482220325e-18},
      {{"normal", "--p", "0.025"}, "quantile", 1.9599639845400545},
      {{"normal", "--p", "1e-300"}, "quantile", 37.0470962993612},
      {{"normal", "--p", "0.9"}, "quantile", -1.2815515655446004},
      {{"t", "--t", "2.228", "--df", "10"}, "upper_tail", 0.025005885908555667},
      {{"t", "--t", "2.228", "--df", "10"}, "lower_tail", 0.9749941140914443},
      {{"t", "--t", "-40", "--df", "3"}, "lower_tail", 1.719034039457927e-05},
      {{"t", "--t", "3", "--df", "1000000"}, "upper_tail", 0.0013499312707108977},
      {{"t", "--p", "0.025", "--df", "5"}, "quantile", 2.570581835636315469},   // mpmath
      {{"t", "--p", "1e-12", "--df", "30"}, "quantile", 11.39721752331141119},  // mpmath
      {{"chisq", "--x", "3.841459", "--df", "1"}, "upper_tail", 0.04999999465319563},
      {{"chisq", "--x", "150", "--df", "100"}, "upper_tail", 0.0009039320423540184},
      {{"chisq", "--x", "150", "--df", "100"}, "lower_tail", 0.9990960679576459},
      {{"chisq", "--p", "1e-10", "--df", "2.5"}, "quantile", 47.855951712898964},
      {{"chisq", "--p", "0.05", "--df", "1"}, "quantile", 3.8414588206941285},
      {{"f", "--f", "4.96", "--df1", "1", "--df2", "10"}, "upper_tail", 0.050087650566468196},
      {{"f", "--f", "0.01", "--df1", "0.5", "--df2", "3"}, "lower_tail", 0.23104050852065927},
  };
  for (const DistributionCase& c : cases) {
    const Json json = json_of(c.words);
    // A figure that is null or otherwise not a number stops the test here, named by analysis and
    // key, before its value is compared.
    ASSERT_EQ(json[c.key].kind, Json::Kind::number) << c.words[0] << " " << c.key;
    expect_relative(json[c.key].number, c.reference, 1e-10, c.words[0] + " " + c.key);
  }
}

TEST(OneCommandDistributions, TextIsTheDialoguesLines) {
  // The dialogue's screen: 25X less the carriage-control blank, F7.4
  // without the leading zero.
  EXPECT_EQ(run_words({"normal", "--z", "1.96"}).out,
            "\n"
            "                        Upper tail =   .0250\n"
            "                        Lower tail =   .9750\n"
            "                        Two-tailed =   .0500\n");
  // The upper tail is 0.04999999465, which five decimals round to .05000; the exact figure is
  // covered by the JSON cases above.
  EXPECT_EQ(run_words({"chisq", "--x", "3.841459", "--df", "1"}).out,
            "\nP-value (upper tail) =  .05000\nP-value (lower tail) =  .95000\n");
  // The four blanks after the number belong to the expected line, as the whole output is compared
  // byte for byte.
  EXPECT_EQ(run_words({"chisq", "--p", "0.05", "--df", "1"}).out, "\nPercentile =   3.8415    \n");
}

TEST(OneCommandDistributions, CsvReadsBack) {
  const CommandRun r = run_words({"t", "--t", "2.228", "--df", "10", "--format", "csv"});
  ASSERT_EQ(r.status, 0);
  const auto records = csv_records(r.out);
  // One header and one record of values. Their equal width is asserted as well, because the loop
  // below uses the index of a header name to pick the value.
  ASSERT_EQ(records.size(), 2u);
  ASSERT_EQ(records[0].size(), records[1].size());
  EXPECT_EQ(records[0][0], "analysis");
  EXPECT_EQ(records[1][0], "t");
  for (std::size_t k = 0; k < records[0].size(); ++k) {
    if (records[0][k] == "upper_tail") {
      // At 1e-15 relative the CSV has to carry the double to within a few units of its last place;
      // a figure rounded as in the text output would fail.
      expect_relative(std::stod(records[1][k]), 0.025005885908555667, 1e-15, "csv upper tail");
    }
  }
}

// ---------------------------------------------------------------------------
// Tables of counts.

TEST(OneCommandTable, TwoByTwoFromCountsAndFromRawData) {
  // N = 100, R = 30, 70, C = 40, 60; E = 12, 18, 28, 42; |O - E| = 2:
  // X = 4 (1/12 + 1/18 + 1/28 + 1/42) = 50/63, Yates 2.25/4 of it.
  const std::string counts = scratch_file("two.csv", ",yes,no\nfirst,10,20\nsecond,30,40\n");
  const std::string no_corner = scratch_file("corner.csv", "yes,no\nfirst,10,20\nsecond,30,40\n");
  std::string raw = "group,answer\n";
  // Each tuple is a cell of the table and its count, written out as that many lines, 100 in all.
  // The first element names the type std::tuple, and the braced ones after it take the same type.
  for (const auto& [g, a, n] : {std::tuple{"first", "yes", 10},
                                {"first", "no", 20},
                                {"second", "yes", 30},
                                {"second", "no", 40}}) {
    for (int k = 0; k < n; ++k) raw += std::string(g) + "," + a + "\n";
  }
  // One more case without an answer. It must change none of the figures below and show up as 1 in
  // left_out.
  raw += "second,NA\n";
  const std::string cases = scratch_file("cases.csv", raw);
  // Whole counts in other decimal forms are the same counts.
  const std::string forms =
      scratch_file("forms.csv", ",yes,no\nfirst,1e1,20.00\nsecond,3.0E1,0040\n");
  // Three ways to give the same table (counts with labels, the same counts in other number forms,
  // one line per case) must all lead to the same figures.
  for (const auto& words :
       {std::vector<std::string>{"table", counts}, std::vector<std::string>{"table", forms},
        std::vector<std::string>{"table", cases, "--rows", "group", "--columns", "answer"}}) {
    const Json json = json_of(words);
    expect_relative(json["pearson_chisq"].number, 50.0 / 63.0, 1e-14, "pearson");
    EXPECT_EQ(json["df"].number, 1.0);
    expect_relative(json["p_value"].number, 0.37299848361348686, 1e-10, "pearson P");
    // The correction takes 0.5 off each |O - E| = 2 before squaring, so 1.5^2 = 2.25 replaces 2^2
    // = 4 in every term.
    expect_relative(json["yates_chisq"].number, 2.25 / 4.0 * 50.0 / 63.0, 1e-14, "yates");
    expect_relative(json["yates_p_value"].number, 0.5040358664525046, 1e-10, "yates P");
    ASSERT_EQ(json["expected"].items.size(), 2u);
    // Row 2, column 2 by the margins: 70 x 60 / 100 = 42.
    expect_relative(json["expected"].items[1].items[1].number, 42.0, 1e-15, "expected");
    ASSERT_EQ(json["column_labels"].items.size(), 2u);
    // For the raw data this also fixes the order of the labels: "yes" is met first in the file,
    // whereas sorting would put "no" in front.
    EXPECT_EQ(json["column_labels"].items[0].text, "yes");
    EXPECT_EQ(json["row_labels"].items[1].text, "second");
  }
  EXPECT_EQ(json_of({"table", cases, "--rows", "group", "--columns", "answer"})["left_out"].number,
            1.0);
  EXPECT_EQ(run_words({"table", counts}).out,
            "\n Pearson chi-square equals   .7937     with  1 d.f.  (P-value =  .37300)\n"
            " Yates's corrected chi-square equals   .4464         (P-value =  .50404)\n"
            "\n Expected counts:\n"
            "   12.000      18.000    \n"
            "   28.000      42.000    \n");
}

TEST(OneCommandTable, ThreeByThreeAgainstScipy) {
  // This file has semicolons between its fields and neither header nor row labels, so rows and
  // columns go by their numbers in the CSV below.
  const std::string file = scratch_file("three.csv", "12;5;7\n3;14;9\n8;6;20\n");
  const Json json = json_of({"table", file});
  expect_relative(json["pearson_chisq"].number, 17.922915710319803, 1e-13, "pearson");
  EXPECT_EQ(json["df"].number, 4.0);
  expect_relative(json["p_value"].number, 0.0012776479591792046, 1e-10, "P");
  // The first row adds up to 24, the first column to 23 and the table to 84: 24 x 23 / 84 =
  // 6.571428...
  expect_relative(json["expected"].items[0].items[0].number, 6.571428571428571, 1e-15, "E11");
  // Yates's correction is given for a 2 x 2 table; here its key is present with a null value, and
  // the CSV has no record for it.
  EXPECT_EQ(json["yates_chisq"].kind, Json::Kind::null);
  const CommandRun csv = run_words({"table", file, "--format", "csv"});
  const auto records = csv_records(csv.out);
  ASSERT_EQ(records.size(), 11u);  // the header, the Pearson record and the nine counts
  EXPECT_EQ(records[0], (std::vector<std::string>{"test", "statistic", "df", "p_value",
                                                  "log10_p_value", "row", "column", "count"}));
  EXPECT_EQ(records[1][0], "pearson");
  expect_relative(std::stod(records[1][3]), 0.0012776479591792046, 1e-10, "csv P");
  // The counts follow the two leading records row by row, so record 7 is the sixth count: row 2,
  // column 3, which is 9. The columns that belong to a test stay empty in it.
  EXPECT_EQ(records[7], (std::vector<std::string>{"observed", "", "", "", "", "2", "3", "9"}));
}

TEST(OneCommandTable, ThousandByThousandUnderItsOwnMemory) {
  // Counts (i mod 7 + 1)(j mod 5 + 1) are exactly R(i) C(j) / N: X = 0, P = 1,
  // with 999 x 999 d.f.
  std::string text;
  // The largest count is 7 x 5 = 35, so a cell takes at most two digits and a separator; four
  // bytes a cell is enough to build the text without growing it.
  text.reserve(1000 * 1000 * 4);
  for (int i = 0; i < 1000; ++i) {
    for (int j = 0; j < 1000; ++j) {
      text += std::to_string((i % 7 + 1) * (j % 5 + 1));
      // The last cell of a row ends the line instead of adding a comma, as a trailing comma would
      // make an extra empty field.
      text += j == 999 ? '\n' : ',';
    }
  }
  const std::string file = scratch_file("big.csv", text);
  const Json json = json_of({"table", file});
  EXPECT_EQ(json["df"].number, 999.0 * 999.0);
  // The statistic is 0 in exact arithmetic, but a million rounded terms may leave a tiny
  // remainder, hence a bound here. P is still required to be exactly 1.
  EXPECT_LT(json["pearson_chisq"].number, 1e-9);
  EXPECT_EQ(json["p_value"].number, 1.0);
  // The same table in less memory than its counts need is refused: a
  // problem the run cannot handle (1), as a table beyond the bound is.
  const CommandRun small = run_words({"table", file, "--max-memory", "1M"});
  EXPECT_EQ(small.status, 1);
  EXPECT_NE(small.err.find("--max-memory"), std::string::npos) << small.err;
}

TEST(OneCommandTable, ZeroMarginIsAProblem) {
  // A margin is named once: by its label, or by its kind and number.
  const struct {
    // In the first text the total of column b is 0, which makes two expected counts 0, one in each
    // row, yet a single message is expected. In the second the rows have no labels, so the row is
    // named by its number, not counting the header line.
    const char* text;
    const char* message;
  } cases[] = {
      {"a,b,c\n1,0,3\n4,0,6\n", "column 'b' has a total of 0: its expected counts are 0"},
      {"a,b\n1,2\n3,4\n0,0\n", "row 3 has a total of 0: its expected counts are 0"},
  };
  for (const auto& c : cases) {
    const CommandRun r = run_words({"table", scratch_file("margin.csv", c.text)});
    // Status 1 is for input that reads well but gives no result, unlike 2 for bad input and 64 for
    // misuse. In text form nothing goes to standard output.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, std::string("mulberan: ") + c.message + "\n");
  }
  const std::string file = scratch_file("zero.csv", "a,b,c\n1,0,3\n4,0,6\n");
  // The JSON is written even when there is a problem: the figures that cannot be had are null, the
  // message is in "problems", and the status is still 1.
  const Json json = json_of({"table", file}, 1);
  EXPECT_EQ(json["p_value"].kind, Json::Kind::null);
  ASSERT_EQ(json["problems"].items.size(), 1u);
}

// The exact test beside chi-square: R 4.2's fisher.test(m, workspace = 2e8)
// for the 4 x 4 table (n = 80), as in exact_independence_test.cpp.
const char* const kFourByFour = "6,1,3,11\n4,3,6,6\n5,5,4,9\n5,2,0,10\n";
// The reference for kFourByFour, checked below in the JSON, as its logarithm, in the text and in
// the CSV.
constexpr double kFourByFourP = 0.304665575451258;

TEST(OneCommandTable, ExactFiguresBesideChiSquare) {
  const std::string file = scratch_file("four.csv", kFourByFour);
  const Json plain = json_of({"table", file});
  // The exact keys are present without --exact too, as false and null, so a reader of the JSON
  // finds the same keys either way.
  EXPECT_FALSE(plain["exact"].boolean);
  EXPECT_EQ(plain["exact_p_value"].kind, Json::Kind::null);
  EXPECT_EQ(plain["exact_log10_p_value"].kind, Json::Kind::null);
  const Json json = json_of({"table", file, "--exact"});
  EXPECT_TRUE(json["exact"].boolean);
  expect_relative(json["exact_p_value"].number, kFourByFourP, 1e-10, "exact P");
  expect_relative(json["exact_log10_p_value"].number, std::log10(kFourByFourP), 1e-10, "log10");
  EXPECT_EQ(json["df"].number, 9.0);  // chi-square is still given
  // Text: the dialogue's lines as without --exact, then the exact lines.
  const std::string without = run_words({"table", file}).out;
  const std::string with = run_words({"table", file, "--exact"}).out;
  // The text with --exact has to begin with the whole text without it. This is an assertion
  // because the substr below throws when its start lies past the end.
  ASSERT_EQ(with.substr(0, without.size()), without);
  EXPECT_EQ(with.substr(without.size()),
            "\n  Exact test of independence (tables no more probable than the observed):\n"
            "  P-value = 0.3046655755  (log10 P = -0.516177)\n");
  const auto records = csv_records(run_words({"table", file, "--exact", "--format", "csv"}).out);
  // Asserted before records[2] is read. The exact record comes right after the Pearson one, as a 4
  // x 4 table has no Yates record; field 3 is p_value in both.
  ASSERT_GE(records.size(), 3u);
  EXPECT_EQ(records[2][0], "exact");
  expect_relative(std::stod(records[2][3]), kFourByFourP, 1e-10, "csv exact P");
}

TEST(OneCommandTable, ExactBoundsAreProblemLinesBesideTheOtherFigures) {
  const std::string six = scratch_file(
      "six.csv", "7,2,1,3,2,4\n4,4,5,2,2,2\n3,2,5,1,1,4\n2,5,2,2,5,3\n3,1,2,1,2,5\n2,1,2,3,0,5\n");
  // The 6 x 6 table has to keep the exact test busy for longer than a millisecond, or the limit
  // would not be reached. If the table is changed, the new one must be as demanding.
  const CommandRun timed = run_words({"table", six, "--exact", "--max-time", "0.001"});
  EXPECT_EQ(timed.status, 1);
  EXPECT_EQ(timed.err, "mulberan: the exact test was stopped after 0.001 s (--max-time 0.001)\n");
  // Stopping the exact test costs its own figures only; chi-square is still printed, though the
  // status is 1.
  EXPECT_NE(timed.out.find("Pearson chi-square"), std::string::npos) << timed.out;
  // A total of 1,000,001 in just six cells: chi-square fits into 1M with ease while the exact test
  // does not. The last column adds up to 1, so no margin is 0 and the memory message is the one
  // problem.
  const std::string large = scratch_file("large.csv", "300000,200000,1\n200000,300000,0\n");
  const Json json = json_of({"table", large, "--exact", "--max-memory", "1M"}, 1);
  EXPECT_EQ(json["exact_p_value"].kind, Json::Kind::null);
  EXPECT_EQ(json["df"].number, 2.0);
  ASSERT_EQ(json["problems"].items.size(), 1u);
  EXPECT_EQ(json["problems"].items[0].text,
            "the exact test needs more memory than --max-memory allows (1M)");
}

TEST(OneCommandTable, ExactMisuse) {
  const std::string four = scratch_file("four.csv", kFourByFour);
  const std::string two = scratch_file("pair.csv", "1,2\n3,4\n");
  const struct {
    std::vector<std::string> words;
    // The first case can be judged only once the file has been read and its size is known. It
    // counts as misuse all the same, with status 64, the hint line and no output.
    const char* message;
  } cases[] = {
      {{"table", four, "--exact", "--alternative", "less"},
       "mulberan: --alternative less is for a 2 x 2 table, not one of 4 x 4\n"},
      {{"table", two, "--alternative", "greater"}, "mulberan: --alternative goes with --exact\n"},
      {{"table", two, "--exact=yes"}, "mulberan: option '--exact' takes no value\n"},
      {{"normal", "--z", "1", "--exact"}, "mulberan: option '--exact' is not taken by normal\n"},
  };
  for (const auto& c : cases) {
    const CommandRun r = run_words(c.words);
    EXPECT_EQ(r.status, 64);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, std::string(c.message) + "Try 'mulberan --help' for more information.\n");
  }
}

TEST(OneCommandTable, OneRowIsChiSquareZeroWithNoDegreesOfFreedom) {
  // Every expected count is the observed one; the margins allow this table
  // only, so the exact P is 1 too.
  const std::string file = scratch_file("one_row.csv", "3,5,7,9\n");
  // With one row each column total is the count itself, so E = 24 x 3 / 24 = 3 for the first cell,
  // and likewise for the others. The degrees of freedom are (1 - 1)(4 - 1) = 0, which must give P
  // = 1 and not a problem.
  const Json json = json_of({"table", file, "--exact"});
  EXPECT_EQ(json["pearson_chisq"].number, 0.0);
  EXPECT_EQ(json["df"].number, 0.0);
  EXPECT_EQ(json["p_value"].number, 1.0);
  EXPECT_EQ(json["exact_p_value"].number, 1.0);
  EXPECT_EQ(json["problems"].items.size(), 0u);
  EXPECT_EQ(run_words({"table", file}).out,
            "\n Pearson chi-square equals   .0000     with  0 d.f.  (P-value = 1.00000)\n"
            "\n Expected counts:\n"
            "   3.0000      5.0000      7.0000      9.0000    \n");
}

TEST(OneCommandTable, ObservedTableFromRawData) {
  // Five cases, two of them with a missing value (an empty field, NA).
  const std::string file =
      scratch_file("raw.csv",
                   "arm,outcome\nplacebo,worse\ndrug,better\nplacebo,NA\ndrug,better\n"
                   ",better\nplacebo,better\n");
  const std::vector<std::string> words = {"table", file, "--rows", "arm", "--columns", "outcome"};
  const std::string text = run_words(words).out;
  // The chi-square lines come first in the text, so the comparison starts at the table of observed
  // counts. The position is asserted because substr throws on npos.
  const std::size_t at = text.find("\n  Observed counts");
  ASSERT_NE(at, std::string::npos) << text;
  EXPECT_EQ(text.substr(at),
            "\n  Observed counts (rows: arm, columns: outcome; 2 cases left out for a missing "
            "value):\n"
            "           worse  better  Total\n"
            "  placebo      1       1      2\n"
            "  drug         0       2      2\n"
            "  Total        1       3      4\n");
  const Json json = json_of(words);
  // Of the six data lines, "placebo,NA" and ",better" are left out, which leaves the 4 cases of
  // the grand total.
  EXPECT_EQ(json["left_out"].number, 2.0);
  ASSERT_EQ(json["observed"].items.size(), 2u);
  EXPECT_EQ(json["observed"].items[1].items[1].number, 2.0);
  // Labels stand in the order in which the file first shows them: placebo before drug and worse
  // before better, not alphabetically.
  EXPECT_EQ(json["row_labels"].items[1].text, "drug");
  EXPECT_EQ(json["column_labels"].items[0].text, "worse");
  std::vector<std::string> csv_words = words;
  csv_words.insert(csv_words.end(), {"--format", "csv"});
  const auto records = csv_records(run_words(csv_words).out);
  ASSERT_EQ(records.size(), 7u);  // header, Pearson, Yates, four counts
  EXPECT_EQ(records[6],
            (std::vector<std::string>{"observed", "", "", "", "", "drug", "better", "2"}));
}

TEST(OneCommandTable, FullDeviceIsAWriteError) {
  // Standard output on a full device: a scratch node like /dev/full, in a
  // child process so that the test's own output is untouched.
  const std::string device = (scratch().path() / "full").string();
  // Making a device node normally takes privileges, so the test is skipped where the call fails.
  if (::mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 7)) != 0) {
    GTEST_SKIP() << "no device node can be made here";
  }
  const std::string file = scratch_file("four.csv", kFourByFour);
  // The pipe brings the child's standard error back to this process; its standard output goes to
  // the device.
  int error_pipe[2];
  ASSERT_EQ(::pipe(error_pipe), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int out = ::open(device.c_str(), O_WRONLY);
    ::dup2(out, 1);
    ::dup2(error_pipe[1], 2);
    ::close(error_pipe[0]);
    // The child leaves by _exit, so it neither returns into the test runner nor flushes the output
    // buffers it inherited from the parent, which would print their contents twice.
    const std::vector<std::string> words = {"table", file, "--exact"};
    ::_exit(run_one_command(words));
  }
  ::close(error_pipe[1]);
  std::string err;
  char buffer[256];
  // The loop ends when the last write end of the pipe is closed, which is why the parent has
  // closed its own copy by now. Reading comes before waitpid, so a child with much to say cannot
  // block on a full pipe.
  for (ssize_t n; (n = ::read(error_pipe[0], buffer, sizeof buffer)) > 0;) {
    err.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(error_pipe[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The exit status has a meaning only for a child that ended by itself, not for one killed by a
  // signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_EQ(err, "mulberan: cannot write the output: No space left on device\n");
}

// ---------------------------------------------------------------------------
// Mantel-Haenszel, McNemar, correlation, Bartholomew.

TEST(OneCommandMantelHaenszel, OneStratumByTheDialoguesFormulas) {
  // S1 = 2.5, S2 = 15^4 / (30^2 29) = 50625/26100: X = 4 / S2; the interval
  // exp(ln 4 -+ 1.959964 / sqrt(w)), w = 1/(1/10 + 1/5 + 1/5 + 1/10) (mpmath).
  const std::string file = scratch_file("mh.csv", "a,b,c,d\n10,5,5,10\n");
  // The same stratum as 30 single cases. The value y comes first in both columns, so y,y is cell a
  // and the odds ratio stays 4 instead of turning into 1/4.
  std::string raw = "clinic,exposed,case\n";
  for (const auto& [e, c, n] :
       {std::tuple{"y", "y", 10}, {"y", "n", 5}, {"n", "y", 5}, {"n", "n", 10}}) {
    for (int k = 0; k < n; ++k) raw += std::string("north,") + e + "," + c + "\n";
  }
  const std::string cases = scratch_file("mh_cases.csv", raw);
  // The first run leaves the level out and the second gives 0.95. Both must meet the same limits,
  // so this also fixes the default level.
  for (const auto& words :
       {std::vector<std::string>{"mantel-haenszel", file},
        std::vector<std::string>{"mantel-haenszel", cases, "--stratum", "clinic", "--rows",
                                 "exposed", "--columns", "case", "--level", "0.95"}}) {
    const Json json = json_of(words);
    expect_relative(json["odds_ratio"].number, 4.0, 1e-15, "odds ratio");
    // a is 10 against an expected 15 x 15 / 30 = 7.5. The difference 2.5 less the correction 0.5
    // gives 2^2 = 4, and 4 x 26100 / 50625 = 2.062.
    expect_relative(json["statistic"].number, 4.0 * 26100.0 / 50625.0, 1e-14, "statistic");
    expect_relative(json["p_value"].number, 0.15098983600637417, 1e-10, "P");
    expect_relative(json["lower"].number, 0.87643984040428344914, 1e-10, "lower");
    // The half width is 1.959964 x sqrt(0.6) = 1.518 on the log scale; ln 4 = 1.386 then gives
    // exp(-0.132) = .876 and exp(2.904) = 18.256.
    expect_relative(json["upper"].number, 18.255673991975916056, 1e-10, "upper");
  }
  EXPECT_EQ(run_words({"mantel-haenszel", file}).out,
            "\nCommon odds ratio =   4.0000    \n"
            "Mantel-Haenszel chi-square statistic =   2.062    \n"
            "P-value =  .1510\n\n"
            "Approximate 95.0-% confidence interval for the odds ratio:\n"
            "     (   .876, 18.256)\n"
            "\nThe statistic is continuity-corrected: (|sum(a - E a)| - 0.5)^2 / sum(var a).\n"
            "The interval is Woolf's, centred on the weighted mean log odds ratio,\n"
            "not on the common odds ratio above.\n");
}

TEST(OneCommandMantelHaenszel, RowsAndColumnsOfTwoValues) {
  const std::string file = scratch_file("mh3.csv", "s,r,c\n1,a,x\n1,b,y\n1,c,x\n");
  const CommandRun r =
      run_words({"mantel-haenszel", file, "--stratum", "s", "--rows", "r", "--columns", "c"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, file +
                       ":4:1: a third value \"c\" in the column \"r\" (the values are \"a\" "
                       "and \"b\")\n");
}

TEST(OneCommandMantelHaenszel, ZeroCellIsAProblem) {
  // The second stratum has a = 0, so its log odds ratio is not finite. The first one is fine by
  // itself, but the common odds ratio is still withheld.
  const std::string file = scratch_file("mh0.csv", "10,5,5,10\n0,2,1,3\n");
  const CommandRun r = run_words({"mantel-haenszel", file});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "mulberan: stratum on line 2 has a count of 0: its odds ratio cannot be evaluated\n");
  EXPECT_EQ(json_of({"mantel-haenszel", file}, 1)["odds_ratio"].kind, Json::Kind::null);
}

TEST(OneCommandMcNemar, CountsAndPairedColumns) {
  // (|b - c| - 1)^2 / (b + c): 1/6 for 3, 3 and 49/12 for 10, 2.
  Json json = json_of({"mcnemar", "--counts", "3,3"});
  // b = c does not give a statistic of 0: the correction leaves (|0| - 1)^2 / 6 = 1/6.
  expect_relative(json["statistic"].number, 1.0 / 6.0, 1e-15, "3,3");
  expect_relative(json["p_value"].number, 0.6830913983096086, 1e-10, "3,3 P");
  std::string raw = "before,after\n";
  // b counts the pairs that go from yes to no and c those from no to yes. The seven yes,yes pairs
  // agree and must not enter the statistic: (|10 - 2| - 1)^2 / 12 = 49/12.
  for (int k = 0; k < 10; ++k) raw += "yes,no\n";
  for (int k = 0; k < 2; ++k) raw += "no,yes\n";
  for (int k = 0; k < 7; ++k) raw += "yes,yes\n";
  const std::string file = scratch_file("paired.csv", raw);
  json = json_of({"mcnemar", file, "--first", "before", "--second", "after"});
  EXPECT_EQ(json["b"].number, 10.0);
  EXPECT_EQ(json["c"].number, 2.0);
  expect_relative(json["statistic"].number, 49.0 / 12.0, 1e-15, "10,2");
  expect_relative(json["p_value"].number, 0.04330814281079206, 1e-10, "10,2 P");
  // With no discordant pair the statistic would divide by 0, so this is reported as a problem (1),
  // although the option itself is well formed.
  const CommandRun none = run_words({"mcnemar", "--counts", "0,0"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.err, "mulberan: the discordant counts b + c add up to 0: no test\n");
  EXPECT_EQ(run_words({"mcnemar", "--counts", "3,3"}).out,
            "Chi-square statistic =   .1667     with 1 d.f.  P-value =  .6831\n"
            "\nThe statistic is continuity-corrected: (|b - c| - 1)^2 / (b + c).\n");
}

TEST(OneCommandCorrelation, IntervalAndComparison) {
  Json json = json_of({"correlation", "--r", "0.5", "--n", "20"});
  expect_relative(json["lower"].number, 0.070315426651747109981, 1e-12, "lower");
  expect_relative(json["upper"].number, 0.76169426119161919564, 1e-12, "upper");
  // Two values for --r and --n switch from an interval to a comparison, paired by position. The
  // statistic is (atanh .5 - atanh .3) / sqrt(1/47 + 1/57) = .239786 / .197029 = 1.2170, and P is
  // two-tailed.
  json = json_of({"correlation", "--r", "0.5,0.3", "--n", "50,60"});
  expect_relative(json["statistic"].number, 1.2170109575154872357, 1e-13, "statistic");
  expect_relative(json["p_value"].number, 0.22360004683034118, 1e-10, "P");
  EXPECT_EQ(run_words({"correlation", "--r", "0.5", "--n", "20"}).out,
            "The 95.0-% confidence interval is (  .0703,   .7617)\n"
            "\nThe interval is from a series for Fisher's z in powers of 1/sqrt(n - 1),\n"
            "not the normal approximation z +- u/sqrt(n - 3).\n");
  // The variance 1/(n - 3) has no value at n = 3. The number is within the bounds of --n, so the
  // status is 1 and not 64.
  EXPECT_EQ(run_words({"correlation", "--r", "0.5,0.3", "--n", "3,60"}).status, 1);
}

TEST(OneCommandBartholomew, PooledFitStatisticAndIndices) {
  // Pooled proportions .4 .4 .8 .9 about pbar = .625:
  // 10 (2 .225^2 + .175^2 + .275^2) / (.625 .375) = 8.85333...; C1 = C2 = 1/2.
  const std::string file = scratch_file("groups.csv", "successes,total\n5,10\n3,10\n8,10\n9,10\n");
  const Json json = json_of({"bartholomew", file});
  expect_relative(json["statistic"].number, 2.075 / 0.234375, 1e-14, "statistic");
  expect_relative(json["index_c1"].number, 0.5, 1e-15, "C1");
  expect_relative(json["index_c2"].number, 0.5, 1e-15, "C2");
  ASSERT_EQ(json["fitted"].items.size(), 4u);
  // The raw proportions are .5, .3, .8, .9. The first two fall where they should rise, so they are
  // pooled to 8/20 = .4, which replaces the second group's own .3.
  expect_relative(json["fitted"].items[1].number, 0.4, 1e-15, "pooled");
  // Without a single success pbar is 0, and so is the divisor pbar (1 - pbar): a problem, not a
  // statistic.
  const std::string none = scratch_file("none.csv", "0,10\n0,5\n");
  EXPECT_EQ(run_words({"bartholomew", none}).status, 1);
}

// ---------------------------------------------------------------------------
// Misuse (64) and bad input (2).

TEST(OneCommandErrors, MisuseIsOneLineAndAHint) {
  // Among the rules held here: normal takes exactly one of --z and --p, p = 1 is out of range, and
  // t wants a whole df, while chisq and f accept fractions in the cases above. a.csv is never
  // created, so status 64 also shows that the lone --rows is refused before a missing file is.
  const std::vector<std::vector<std::string>> cases = {
      {"normal"},
      {"normal", "--z", "1", "--p", "0.5"},
      {"normal", "--p", "1"},
      {"t", "--t", "2"},
      {"t", "--t", "2", "--df", "0"},
      {"t", "--t", "2", "--df", "2.5"},
      {"chisq", "--x", "2", "--df", "1", "--z", "3"},
      {"f", "--f", "-1", "--df1", "1", "--df2", "2"},
      {"table"},
      {"table", "a.csv", "--rows", "x"},
      {"mcnemar", "--counts", "3"},
      {"correlation", "--r", "1", "--n", "20"},
      {"normal", "--z", "1", "--format", "xml"},
  };
  for (const auto& words : cases) {
    const CommandRun r = run_words(words);
    EXPECT_EQ(r.status, 64) << words[0] << " " << r.err;
    EXPECT_NE(r.err.find("\nTry 'mulberan --help' for more information.\n"), std::string::npos)
        << r.err;
    EXPECT_EQ(r.out, "");
  }
}

// The bounds a misuse message names are written as the numbers they are.
TEST(OneCommandErrors, BoundsAreWrittenAsNumbers) {
  const struct {
    std::vector<std::string> words;
    const char* message;
  } cases[] = {
      {{"correlation", "--r", "1", "--n", "20"},
       "--r takes one or two numbers above -1 and below 1, not '1'"},
      {{"correlation", "--r", "0.5", "--n", "0"},
       "--n takes one or two numbers above 1 and below 2147483648, not '0'"},
  };
  for (const auto& c : cases) {
    const CommandRun r = run_words(c.words);
    EXPECT_EQ(r.status, 64);
    // The whole of standard error is compared, so a bound printed in another form, such as
    // 2.14748e+09, would fail.
    EXPECT_EQ(r.err, std::string("mulberan: ") + c.message +
                         "\nTry 'mulberan --help' for more information.\n");
  }
}

TEST(OneCommandErrors, BadInputIsPlacedInItsFile) {
  // Places are line and character, both from 1: in "3,1.5" the bad field starts at character 3. A
  // wrong number of fields is placed at the start of its line. 9007199254740993 is 2^53 + 1, which
  // a double would round to 2^53, so the digits themselves have to be judged.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"1,2\n3,1.5\n", ":2:3: not a whole count from 0 to 2^53: \"1.5\"\n"},
      {"1,2\n3,-4\n", ":2:3: not a whole count from 0 to 2^53: \"-4\"\n"},
      // Texts that round to a whole double but are not a whole count from 0
      // to 2^53 themselves.
      {"1,2\n3,3.0000000000000001\n",
       ":2:3: not a whole count from 0 to 2^53: \"3.0000000000000001\"\n"},
      {"1,2\n3,9007199254740993\n",
       ":2:3: not a whole count from 0 to 2^53: \"9007199254740993\"\n"},
      {"1,2\n3,9.0071992547409925e15\n",
       ":2:3: not a whole count from 0 to 2^53: \"9.0071992547409925e15\"\n"},
      {"1,2\n3,4,5\n", ":2:1: 3 fields, where the first line has 2\n"},
      {",2\n3,4\n", ":1:1: not a whole count from 0 to 2^53: \"\"\n"},
      {"1,2\n3,\"4,0\"\n",
       ":2:3: not a whole count from 0 to 2^53: \"4,0\" (with a decimal comma, give "
       "--decimal-comma)\n"},
      {"", ":1:1: the file holds no records\n"},
  };
  for (const auto& c : cases) {
    const std::string file = scratch_file("bad.csv", c.text);
    const CommandRun r = run_words({"table", file});
    EXPECT_EQ(r.status, 2) << c.text;
    EXPECT_EQ(r.err, file + c.message);
    // Nothing is printed for a file that fails part of the way through, even if its first line was
    // good.
    EXPECT_EQ(r.out, "");
  }
  // A file that does not exist counts as bad input (2), not as misuse of the command line (64).
  const CommandRun missing = run_words({"table", (scratch().path() / "absent.csv").string()});
  EXPECT_EQ(missing.status, 2);
}

TEST(OneCommandOutput, WrittenWholeToTheFileNamed) {
  const std::string target = (scratch().path() / "result.json").string();
  const CommandRun r = run_words({"normal", "--z", "1.96", "--format", "json", "-o", target});
  EXPECT_EQ(r.status, 0);
  // With -o the result goes to the file alone. The strict parse of its bytes then also shows that
  // the JSON is complete and that nothing follows it.
  EXPECT_EQ(r.out, "");
  Json json;
  EXPECT_TRUE(StrictJson::parse(console::testing::file_bytes(target), json));
  EXPECT_EQ(json["analysis"].text, "normal");
}

TEST(OneCommandOutput, JsonCheckerIsStrict) {
  Json json;
  // The other tests rely on this parser to reject faulty output, so it is tried itself: one valid
  // text with nesting, a signed exponent, null and an escape, then texts that lenient parsers
  // often accept.
  EXPECT_TRUE(StrictJson::parse("{\"a\": [1, -0.5e3, null, \"x\\n\"]}", json));
  // In order: NaN, a trailing comma, a leading zero, a missing colon, a second value after the
  // first, and a raw tab inside a string.
  for (const char* bad : {"{\"a\": NaN}", "{\"a\": 1,}", "[01]", "{\"a\" 1}", "[1] 2", "\"\t\""}) {
    EXPECT_FALSE(StrictJson::parse(bad, json)) << bad;
  }
}

// The help names every option the one-command mode takes (its own and the
// shared ones, whose lines come from the shared tables' help) and no long
// option it does not take.
TEST(OneCommandHelp, NamesTheOptionsTheModeTakes) {
  // The comparison runs both ways, and printing the lists against an empty one makes a failure
  // name the options concerned. An option added to the tables therefore needs its line in the help
  // as well.
  const auto agreement = console::testing::help_against_tables(program_info);
  EXPECT_EQ(agreement.not_in_help, std::vector<std::string>{});
  EXPECT_EQ(agreement.not_taken, std::vector<std::string>{});
}

}  // namespace
}  // namespace mulberan
