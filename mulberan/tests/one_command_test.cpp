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
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "console/testing/session.h"
#include "mulberan/mulberan.h"
#include "strict_json.h"

namespace mulberan {
namespace {

using testing::Json;
using testing::StrictJson;

const console::testing::ScratchFolder& scratch() {
  static const console::testing::ScratchFolder folder;
  return folder;
}

std::string scratch_file(const std::string& name, const std::string& text) {
  scratch().put(name, text);
  return (scratch().path() / name).string();
}

using console::testing::CommandRun;

CommandRun run_words(const std::vector<std::string>& words) {
  return console::testing::run_command([&words] { return run_one_command(words); });
}

// The JSON result of the words, parsed strictly.
Json json_of(std::vector<std::string> words, int status = 0) {
  words.insert(words.end(), {"--format", "json"});
  const CommandRun r = run_words(words);
  EXPECT_EQ(r.status, status) << r.err;
  Json json;
  EXPECT_TRUE(StrictJson::parse(r.out, json)) << r.out;
  return json;
}

// The records of a CSV text (RFC 4180 quoting), read back.
std::vector<std::vector<std::string>> csv_records(const std::string& text) {
  std::vector<std::vector<std::string>> records(1);
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field.push_back('"');
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field.push_back(c);
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      records.back().push_back(field);
      field.clear();
    } else if (c == '\n') {
      records.back().push_back(field);
      field.clear();
      records.emplace_back();
    } else {
      field.push_back(c);
    }
  }
  if (records.back().empty()) records.pop_back();
  return records;
}

void expect_relative(double value, double reference, double tolerance, const std::string& what) {
  EXPECT_LE(std::fabs(value - reference), tolerance * std::fabs(reference))
      << what << ": " << value << " for " << reference;
}

// ---------------------------------------------------------------------------
// The distributions: every direction, each figure within 1e-10 relative.

struct DistributionCase {
  std::vector<std::string> words;
  const char* key;
  double reference;
};

TEST(OneCommandDistributions, FiguresWithinOneInTenBillion) {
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
  EXPECT_EQ(run_words({"chisq", "--x", "3.841459", "--df", "1"}).out,
            "\nP-value (upper tail) =  .05000\nP-value (lower tail) =  .95000\n");
  EXPECT_EQ(run_words({"chisq", "--p", "0.05", "--df", "1"}).out, "\nPercentile =   3.8415    \n");
}

TEST(OneCommandDistributions, CsvReadsBack) {
  const CommandRun r = run_words({"t", "--t", "2.228", "--df", "10", "--format", "csv"});
  ASSERT_EQ(r.status, 0);
  const auto records = csv_records(r.out);
  ASSERT_EQ(records.size(), 2u);
  ASSERT_EQ(records[0].size(), records[1].size());
  EXPECT_EQ(records[0][0], "analysis");
  EXPECT_EQ(records[1][0], "t");
  for (std::size_t k = 0; k < records[0].size(); ++k) {
    if (records[0][k] == "upper_tail") {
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
  for (const auto& [g, a, n] : {std::tuple{"first", "yes", 10},
                                {"first", "no", 20},
                                {"second", "yes", 30},
                                {"second", "no", 40}}) {
    for (int k = 0; k < n; ++k) raw += std::string(g) + "," + a + "\n";
  }
  raw += "second,NA\n";
  const std::string cases = scratch_file("cases.csv", raw);
  for (const auto& words :
       {std::vector<std::string>{"table", counts},
        std::vector<std::string>{"table", cases, "--rows", "group", "--columns", "answer"}}) {
    const Json json = json_of(words);
    expect_relative(json["pearson_chisq"].number, 50.0 / 63.0, 1e-14, "pearson");
    EXPECT_EQ(json["df"].number, 1.0);
    expect_relative(json["p_value"].number, 0.37299848361348686, 1e-10, "pearson P");
    expect_relative(json["yates_chisq"].number, 2.25 / 4.0 * 50.0 / 63.0, 1e-14, "yates");
    expect_relative(json["yates_p_value"].number, 0.5040358664525046, 1e-10, "yates P");
    ASSERT_EQ(json["expected"].items.size(), 2u);
    expect_relative(json["expected"].items[1].items[1].number, 42.0, 1e-15, "expected");
    ASSERT_EQ(json["column_labels"].items.size(), 2u);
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
  const std::string file = scratch_file("three.csv", "12;5;7\n3;14;9\n8;6;20\n");
  const Json json = json_of({"table", file});
  expect_relative(json["pearson_chisq"].number, 17.922915710319803, 1e-13, "pearson");
  EXPECT_EQ(json["df"].number, 4.0);
  expect_relative(json["p_value"].number, 0.0012776479591792046, 1e-10, "P");
  expect_relative(json["expected"].items[0].items[0].number, 6.571428571428571, 1e-15, "E11");
  EXPECT_EQ(json["yates_chisq"].kind, Json::Kind::null);
  const CommandRun csv = run_words({"table", file, "--format", "csv"});
  const auto records = csv_records(csv.out);
  ASSERT_EQ(records.size(), 11u);  // the header, the Pearson record and the nine counts
  EXPECT_EQ(records[0], (std::vector<std::string>{"test", "statistic", "df", "p_value",
                                                  "log10_p_value", "row", "column", "count"}));
  EXPECT_EQ(records[1][0], "pearson");
  expect_relative(std::stod(records[1][3]), 0.0012776479591792046, 1e-10, "csv P");
  EXPECT_EQ(records[7], (std::vector<std::string>{"observed", "", "", "", "", "2", "3", "9"}));
}

TEST(OneCommandTable, ThousandByThousandUnderItsOwnMemory) {
  // Counts (i mod 7 + 1)(j mod 5 + 1) are exactly R(i) C(j) / N: X = 0, P = 1,
  // with 999 x 999 d.f.
  std::string text;
  text.reserve(1000 * 1000 * 4);
  for (int i = 0; i < 1000; ++i) {
    for (int j = 0; j < 1000; ++j) {
      text += std::to_string((i % 7 + 1) * (j % 5 + 1));
      text += j == 999 ? '\n' : ',';
    }
  }
  const std::string file = scratch_file("big.csv", text);
  const Json json = json_of({"table", file});
  EXPECT_EQ(json["df"].number, 999.0 * 999.0);
  EXPECT_LT(json["pearson_chisq"].number, 1e-9);
  EXPECT_EQ(json["p_value"].number, 1.0);
  // The same table in less memory than its counts need is refused.
  const CommandRun small = run_words({"table", file, "--max-memory", "1M"});
  EXPECT_EQ(small.status, 2);
  EXPECT_NE(small.err.find("--max-memory"), std::string::npos) << small.err;
}

TEST(OneCommandTable, ZeroMarginIsAProblem) {
  const std::string file = scratch_file("zero.csv", "a,b,c\n1,0,3\n4,0,6\n");
  const CommandRun r = run_words({"table", file});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "mulberan: column 'b' has a total of 0: its expected counts are 0\n");
  const Json json = json_of({"table", file}, 1);
  EXPECT_EQ(json["p_value"].kind, Json::Kind::null);
  ASSERT_EQ(json["problems"].items.size(), 1u);
}

// ---------------------------------------------------------------------------
// Mantel-Haenszel, McNemar, correlation, Bartholomew.

TEST(OneCommandMantelHaenszel, OneStratumByTheDialoguesFormulas) {
  // S1 = 2.5, S2 = 15^4 / (30^2 29) = 50625/26100: X = 4 / S2; the interval
  // exp(ln 4 -+ 1.959964 / sqrt(w)), w = 1/(1/10 + 1/5 + 1/5 + 1/10) (mpmath).
  const std::string file = scratch_file("mh.csv", "a,b,c,d\n10,5,5,10\n");
  std::string raw = "clinic,exposed,case\n";
  for (const auto& [e, c, n] :
       {std::tuple{"y", "y", 10}, {"y", "n", 5}, {"n", "y", 5}, {"n", "n", 10}}) {
    for (int k = 0; k < n; ++k) raw += std::string("north,") + e + "," + c + "\n";
  }
  const std::string cases = scratch_file("mh_cases.csv", raw);
  for (const auto& words :
       {std::vector<std::string>{"mantel-haenszel", file},
        std::vector<std::string>{"mantel-haenszel", cases, "--stratum", "clinic", "--rows",
                                 "exposed", "--columns", "case", "--level", "0.95"}}) {
    const Json json = json_of(words);
    expect_relative(json["odds_ratio"].number, 4.0, 1e-15, "odds ratio");
    expect_relative(json["statistic"].number, 4.0 * 26100.0 / 50625.0, 1e-14, "statistic");
    expect_relative(json["p_value"].number, 0.15098983600637417, 1e-10, "P");
    expect_relative(json["lower"].number, 0.87643984040428344914, 1e-10, "lower");
    expect_relative(json["upper"].number, 18.255673991975916056, 1e-10, "upper");
  }
  EXPECT_EQ(run_words({"mantel-haenszel", file}).out,
            "\nCommon odds ratio =   4.0000    \n"
            "Mantel-Haenszel chi-square statistic =   2.062    \n"
            "P-value =  .1510\n\n"
            "Approximate 95.0-% confidence interval for the odds ratio:\n"
            "     (   .876, 18.256)\n");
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
  expect_relative(json["statistic"].number, 1.0 / 6.0, 1e-15, "3,3");
  expect_relative(json["p_value"].number, 0.6830913983096086, 1e-10, "3,3 P");
  std::string raw = "before,after\n";
  for (int k = 0; k < 10; ++k) raw += "yes,no\n";
  for (int k = 0; k < 2; ++k) raw += "no,yes\n";
  for (int k = 0; k < 7; ++k) raw += "yes,yes\n";
  const std::string file = scratch_file("paired.csv", raw);
  json = json_of({"mcnemar", file, "--first", "before", "--second", "after"});
  EXPECT_EQ(json["b"].number, 10.0);
  EXPECT_EQ(json["c"].number, 2.0);
  expect_relative(json["statistic"].number, 49.0 / 12.0, 1e-15, "10,2");
  expect_relative(json["p_value"].number, 0.04330814281079206, 1e-10, "10,2 P");
  const CommandRun none = run_words({"mcnemar", "--counts", "0,0"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.err, "mulberan: the discordant counts b + c add up to 0: no test\n");
  EXPECT_EQ(run_words({"mcnemar", "--counts", "3,3"}).out,
            "Chi-square statistic =   .1667     with 1 d.f.  P-value =  .6831\n");
}

TEST(OneCommandCorrelation, IntervalAndComparison) {
  Json json = json_of({"correlation", "--r", "0.5", "--n", "20"});
  expect_relative(json["lower"].number, 0.070315426651747109981, 1e-12, "lower");
  expect_relative(json["upper"].number, 0.76169426119161919564, 1e-12, "upper");
  json = json_of({"correlation", "--r", "0.5,0.3", "--n", "50,60"});
  expect_relative(json["statistic"].number, 1.2170109575154872357, 1e-13, "statistic");
  expect_relative(json["p_value"].number, 0.22360004683034118, 1e-10, "P");
  EXPECT_EQ(run_words({"correlation", "--r", "0.5", "--n", "20"}).out,
            "The 95.0-% confidence interval is (  .0703,   .7617)\n");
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
  expect_relative(json["fitted"].items[1].number, 0.4, 1e-15, "pooled");
  const std::string none = scratch_file("none.csv", "0,10\n0,5\n");
  EXPECT_EQ(run_words({"bartholomew", none}).status, 1);
}

// ---------------------------------------------------------------------------
// Misuse (64) and bad input (2).

TEST(OneCommandErrors, MisuseIsOneLineAndAHint) {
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

TEST(OneCommandErrors, BadInputIsPlacedInItsFile) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"1,2\n3,1.5\n", ":2:3: not a whole count from 0 to 2^53: \"1.5\"\n"},
      {"1,2\n3,-4\n", ":2:3: not a whole count from 0 to 2^53: \"-4\"\n"},
      {"1,2\n3,4,5\n", ":2:1: 3 fields, where the first line has 2\n"},
      {",2\n3,4\n", ":1:1: not a whole count from 0 to 2^53: \"\"\n"},
      {"", ":1:1: the file holds no records\n"},
  };
  for (const auto& c : cases) {
    const std::string file = scratch_file("bad.csv", c.text);
    const CommandRun r = run_words({"table", file});
    EXPECT_EQ(r.status, 2) << c.text;
    EXPECT_EQ(r.err, file + c.message);
    EXPECT_EQ(r.out, "");
  }
  const CommandRun missing = run_words({"table", (scratch().path() / "absent.csv").string()});
  EXPECT_EQ(missing.status, 2);
}

TEST(OneCommandOutput, WrittenWholeToTheFileNamed) {
  const std::string target = (scratch().path() / "result.json").string();
  const CommandRun r = run_words({"normal", "--z", "1.96", "--format", "json", "-o", target});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  Json json;
  EXPECT_TRUE(StrictJson::parse(console::testing::file_bytes(target), json));
  EXPECT_EQ(json["analysis"].text, "normal");
}

TEST(OneCommandOutput, JsonCheckerIsStrict) {
  Json json;
  EXPECT_TRUE(StrictJson::parse("{\"a\": [1, -0.5e3, null, \"x\\n\"]}", json));
  for (const char* bad : {"{\"a\": NaN}", "{\"a\": 1,}", "[01]", "{\"a\" 1}", "[1] 2", "\"\t\""}) {
    EXPECT_FALSE(StrictJson::parse(bad, json)) << bad;
  }
}

}  // namespace
}  // namespace mulberan
