// The exact tests of the one-command mode: mcnemar --exact (the binomial
// test of b among b + c at 1/2), mantel-haenszel --exact (the conditional
// test of a common odds ratio, its estimate and interval) and the odds-ratio
// figures of table --exact on a 2 x 2 table; their options, problems and
// outputs.
//
// References (never the program's output): exact rationals and 30-digit
// mpmath roots from tests/exact_odds_ratio_oracle.py and
// tests/exact_binomial_oracle.py. R 4.2 agrees where it answers:
//   binom.test(10, 12, 0.5)$p.value            0.038574218750000014
//   fisher.test(matrix(c(10, 3, 2, 15), 2))    P 0.00053672411914343593,
//     estimate 21.305331, conf.int 2.75344 300.683 (its ends to ~1e-3)
//   x <- array(c(0,2,3,4, 5,1,0,2, 3,2,3,6), dim = c(2, 2, 3))
//   mantelhaen.test(x, exact = TRUE, conf.level = 0.9)  P 0.42947528661814371,
//     estimate 2.3573592, conf.int 0.505808 11.54448
//   mantelhaen.test(x)   X-squared 0.53985374649836670, P 0.46249334495771205,
//     common odds ratio 2.31521739130434812 (= 213/92; X = 81133/150287)
//   fisher.test(matrix(c(520, 0, 0, 520), 2))  P 6.8630238951091117e-312,
//     lower end 8402.05 (the root of its own definition is 36571.331)
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "console/testing/session.h"
#include "mulberan/mulberan.h"
#include "one_command_run.h"
#include "strict_json.h"

namespace mulberan {
namespace {

using console::testing::CommandRun;
using testing::Json;
using testing::json_of;
using testing::StrictJson;

using testing::run_words;
using testing::scratch;
using testing::scratch_file;

void expect_relative(const Json& json, const char* key, double reference, double tolerance) {
  ASSERT_EQ(json[key].kind, Json::Kind::number) << key;
  EXPECT_LE(std::fabs(json[key].number - reference), tolerance * std::fabs(reference))
      << key << ": " << json[key].number << " for " << reference;
}

TEST(ExactMcNemar, BinomialTestOfTheDiscordantPairs) {
  const struct {
    std::vector<std::string> words;
    double exact_p, p_value, log10_p;
  } kCases[] = {
      // 2 (1 + 12 + 66) / 4096, doubled; p_value stays the chi-square's.
      {{"--counts", "10,2"}, 158.0 / 4096.0, 0.04330814281079206, -1.4137028610133517194},
      {{"--counts", "10,2", "--alternative", "greater"},
       79.0 / 4096.0,
       79.0 / 4096.0,
       std::log10(79.0 / 4096.0)},
      {{"--counts", "10,2", "--alternative", "less"},
       4083.0 / 4096.0,
       4083.0 / 4096.0,
       std::log10(4083.0 / 4096.0)},
      {{"--counts", "3,3"}, 1.0, 0.6830913983096086, 0.0},  // the doubled tail passes 1
  };
  for (const auto& c : kCases) {
    std::vector<std::string> words = {"mcnemar", "--exact"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    const Json json = json_of(words);
    EXPECT_EQ(json["two_sided"].text, "doubled");
    expect_relative(json, "exact_p_value", c.exact_p, 1e-10);
    expect_relative(json, "p_value", c.p_value, 1e-10);
    EXPECT_NEAR(json["log10_p_value"].number, c.log10_p, 1e-12) << c.words[1];
  }
  // 1100 to 0: 2^-1099, below the double range; its log10 is given.
  const Json far = json_of({"mcnemar", "--counts", "1100,0", "--exact"});
  EXPECT_EQ(far["exact_p_value"].number, 0.0);
  EXPECT_NEAR(far["log10_p_value"].number, -330.83196523471533354, 1e-12);
  EXPECT_EQ(run_words({"mcnemar", "--counts", "1100,0", "--exact"}).out,
            "Chi-square statistic =   1098.     with 1 d.f.  P-value =  .0000\n"
            "\n"
            "The statistic is continuity-corrected: (|b - c| - 1)^2 / (b + c).\n"
            "\n"
            "P-value 8.982e-241\n"  // erfc(sqrt(1099^2 / 1100 / 2)), mpmath
            "\n"
            "Exact binomial test of b among b + c at 1/2 (two-sided, doubled): P-value = "
            "1.472e-331\n"
            "One-sided P-values: less 1, greater 7.362e-332\n");
  // b + c = 0: the exact P is 1; the chi-square is still a problem.
  const Json none = json_of({"mcnemar", "--counts", "0,0", "--exact"}, 1);
  EXPECT_EQ(none["exact_p_value"].number, 1.0);
  EXPECT_EQ(none["statistic"].kind, Json::Kind::null);
}

// Strata: a zero cell in each of the first two, a stratum of one case and
// an empty one (left out), then the three of the oracle's last case.
const char kStrata[] = "0,3,2,4\n5,0,1,2\n1,0,0,0\n0,0,0,0\n3,3,2,6\n";

TEST(ExactMantelHaenszel, ZeroCellsAndStrataLeftOut) {
  const std::string file = scratch_file("exact_strata.csv", kStrata);
  const Json json = json_of({"mantel-haenszel", file, "--exact", "--level", "0.9"}, 1);
  EXPECT_EQ(json["left_out"].number, 2.0);
  EXPECT_EQ(json["two_sided"].text, "no_more_likely");
  // The exact figures: 9028/21021 two-sided, 52513/56056 and 38099/168168.
  expect_relative(json, "exact_p_value", 9028.0 / 21021.0, 1e-10);
  expect_relative(json, "p_less", 52513.0 / 56056.0, 1e-10);
  expect_relative(json, "p_greater", 38099.0 / 168168.0, 1e-10);
  expect_relative(json, "conditional_odds_ratio", 2.357352599137701282, 1e-8);
  expect_relative(json, "exact_lower", 0.50580867459240024532, 1e-8);
  expect_relative(json, "exact_upper", 11.544012076316822656, 1e-8);
  // The approximate figures that do not need every cell above 0.
  expect_relative(json, "statistic", 81133.0 / 150287.0, 1e-13);
  expect_relative(json, "p_value", 0.462493344957712170040641380039, 1e-10);
  expect_relative(json, "odds_ratio", 213.0 / 92.0, 1e-14);
  EXPECT_EQ(json["lower"].kind, Json::Kind::null);
  EXPECT_EQ(json["upper"].kind, Json::Kind::null);
  ASSERT_EQ(json["problems"].items.size(), 1u);
  EXPECT_EQ(json["problems"].items[0].text,
            "stratum on line 1 has a count of 0: the approximate interval cannot be evaluated");

  // One-sided: p_value is the exact test's, the interval one-sided.
  const Json less =
      json_of({"mantel-haenszel", file, "--exact", "--level", "0.9", "--alternative", "less"}, 1);
  expect_relative(less, "p_value", 52513.0 / 56056.0, 1e-10);
  EXPECT_EQ(less["exact_lower"].number, 0.0);
  expect_relative(less, "exact_upper", 8.5624523938863572622, 1e-8);

  const CommandRun text =
      run_words({"mantel-haenszel", file, "--exact", "--level", "0.9", "--alternative", "greater"});
  EXPECT_EQ(text.status, 1);
  EXPECT_EQ(text.out,
            "\nCommon odds ratio =   2.3152    \n"
            "Mantel-Haenszel chi-square statistic =   .5399    \n"
            "P-value =  .4625\n"
            "\n"
            "Exact conditional test of a common odds ratio of 1 (greater): P-value = 0.2266\n"
            "One-sided P-values: less 0.9368, greater 0.2266\n"
            "Conditional maximum-likelihood odds ratio = 2.357\n"
            "Exact 90-% confidence interval (greater) for the odds ratio: (0.6689, inf)\n");
  // Without --exact a zero cell is refused as before.
  EXPECT_EQ(run_words({"mantel-haenszel", file}).err,
            "mulberan: stratum on line 1 has a count of 0: its odds ratio cannot be evaluated\n");
}

TEST(ExactMantelHaenszel, RawDataAndAnInfiniteEstimate) {
  // Strata n: 2 0 / 1 1, s: 1 0 / 0 2, w: one case (left out). By hand:
  // S = 1, 2, 3 with probabilities 1/3, 1/2, 1/6; the observed 3 is the
  // greatest total, so the estimate and the upper end are infinite, and the
  // lower end solves psi^2 / (2 + 3 psi + psi^2) = 0.025, a quadratic.
  const std::string file =
      scratch_file("exact_raw.csv",
                   "clinic,exposed,case\nn,y,y\nn,y,y\nn,n,n\nn,n,y\ns,y,y\ns,n,n\ns,n,n\nw,y,n\n");
  const Json json = json_of({"mantel-haenszel", file, "--stratum", "clinic", "--rows", "exposed",
                             "--columns", "case", "--exact"},
                            1);
  EXPECT_EQ(json["left_out"].number, 1.0);
  expect_relative(json, "exact_p_value", 1.0 / 6.0, 1e-10);
  expect_relative(json, "p_greater", 1.0 / 6.0, 1e-10);
  EXPECT_EQ(json["p_less"].number, 1.0);
  EXPECT_EQ(json["conditional_odds_ratio"].kind, Json::Kind::null);
  expect_relative(json, "exact_lower", 0.268159908553447656213414296162, 1e-8);
  EXPECT_EQ(json["exact_upper"].kind, Json::Kind::null);
  // b c = 0 in both strata: no Mantel-Haenszel odds ratio either.
  EXPECT_EQ(json["odds_ratio"].kind, Json::Kind::null);
}

TEST(ExactMantelHaenszel, TheStatisticIsShownWithoutTheOddsRatio) {
  // b c = 0 in both strata, so the common odds ratio is undefined, but the
  // statistic is not. By hand: E(a) = 12/7 and 2, Var = 24/49 and 2/5,
  // (|6 - 26/7| - 1/2)^2 / (218/245) = 153125/42728 = 3.5837; its P from
  // R, pchisq(153125/42728, 1, lower.tail = FALSE) = 0.0583485059. S = 6
  // is the greatest total: 16/700 and, as likely or less, S = 1's 4/700.
  const std::string file = scratch_file("exact_bc_zero.csv", "3,1,0,3\n3,0,1,2\n");
  const Json json = json_of({"mantel-haenszel", file, "--exact"}, 1);
  expect_relative(json, "statistic", 153125.0 / 42728.0, 1e-13);
  EXPECT_EQ(json["odds_ratio"].kind, Json::Kind::null);
  const CommandRun text = run_words({"mantel-haenszel", file, "--exact"});
  EXPECT_EQ(text.status, 1);
  EXPECT_TRUE(
      text.out.starts_with("\nMantel-Haenszel chi-square statistic =   3.584    \n"
                           "P-value =  .0583\n"
                           "\nExact conditional test of a common odds ratio of 1 "
                           "(two-sided, totals no more likely): P-value = 0.02857\n"))
      << text.out;
}

TEST(ExactMantelHaenszel, BoundsStopTheExactPartOnly) {
  const std::string file = scratch_file("exact_strata_bounds.csv", kStrata);
  // The estimate's search looks at the clock at every step: its figures are
  // null, the P-values and the approximate figures stay.
  const Json timed = json_of({"mantel-haenszel", file, "--exact", "--max-time", "1e-9"}, 1);
  expect_relative(timed, "exact_p_value", 9028.0 / 21021.0, 1e-10);
  expect_relative(timed, "statistic", 81133.0 / 150287.0, 1e-13);
  EXPECT_EQ(timed["conditional_odds_ratio"].kind, Json::Kind::null);
  ASSERT_EQ(timed["problems"].items.size(), 2u);
  EXPECT_EQ(timed["problems"].items[1].text,
            "the exact estimate and interval of the odds ratio was stopped after 1e-09 s "
            "(--max-time 1e-09)");
  // 10^6 cases: the exact arrays take some 24 MB.
  const std::string big = scratch_file("exact_big.csv", "250600,249400,249400,250600\n");
  const Json memory = json_of({"mantel-haenszel", big, "--exact", "--max-memory", "1M"}, 1);
  EXPECT_EQ(memory["exact_p_value"].kind, Json::Kind::null);
  // Nothing of the inference was made: no estimate nor interval either
  // (they read 0, 0 and 0), in JSON and in CSV.
  for (const char* key : {"conditional_odds_ratio", "exact_lower", "exact_upper"}) {
    EXPECT_EQ(memory[key].kind, Json::Kind::null) << key;
  }
  EXPECT_TRUE(
      run_words({"mantel-haenszel", big, "--exact", "--max-memory", "1M", "--format", "csv"})
          .out.ends_with(",,,,,,,,,\n"));
  const std::string table = scratch_file("exact_big_table.csv", "250600,249400\n249400,250600\n");
  const Json table_memory = json_of({"table", table, "--exact", "--max-memory", "1M"}, 1);
  for (const char* key : {"p_less", "conditional_odds_ratio", "exact_lower", "exact_upper"}) {
    EXPECT_EQ(table_memory[key].kind, Json::Kind::null) << key;
  }
  ASSERT_EQ(memory["problems"].items.size(), 1u);
  EXPECT_EQ(memory["problems"].items[0].text,
            "the exact test needs more memory than --max-memory allows");
  expect_relative(memory, "odds_ratio", 250600.0 * 250600.0 / (249400.0 * 249400.0), 1e-14);
}

TEST(ExactTable, OddsRatioOfATwoByTwoTable) {
  const std::string file = scratch_file("exact_2x2.csv", "10,2\n3,15\n");
  Json json = json_of({"table", file, "--exact"});
  expect_relative(json, "p_less", 6653222.0 / 6653325.0, 1e-10);
  expect_relative(json, "p_greater", 619.0 / 1330665.0, 1e-10);
  expect_relative(json, "conditional_odds_ratio", 21.30531755675033736, 1e-8);
  expect_relative(json, "exact_lower", 2.7533827882493229491, 1e-8);
  expect_relative(json, "exact_upper", 301.4623379715164148, 1e-8);
  expect_relative(json, "pearson_chisq", 13.031674208144796, 1e-12);  // 2304 n / (12 18 13 17)
  // CSV: the exact figures are records of their own, a P under p_value,
  // an odds ratio under statistic, an infinite end empty.
  const std::string csv =
      run_words({"table", file, "--exact", "--alternative", "greater", "--format", "csv"}).out;
  EXPECT_NE(csv.find("\np_greater,,,0.000465180943362"), std::string::npos) << csv;
  EXPECT_NE(csv.find("\nconditional_odds_ratio,21.305317556"), std::string::npos) << csv;
  EXPECT_TRUE(csv.ends_with("\nexact_upper,,,,,,,\n")) << csv;
  EXPECT_EQ(json["alternative"].text, "two-sided");
  json = json_of({"table", file, "--exact", "--alternative", "greater"});
  // p_value is the one-sided exact P, and the JSON says of which side.
  EXPECT_EQ(json["alternative"].text, "greater");
  expect_relative(json, "p_value", 619.0 / 1330665.0, 1e-10);
  expect_relative(json, "exact_lower", 3.5092700538433156762, 1e-8);
  EXPECT_EQ(json["exact_upper"].kind, Json::Kind::null);  // infinity

  // 520 0 / 0 520: P = 1 / C(1040, 520) a tail (log10 from mpmath), an
  // infinite estimate.
  const std::string extreme = scratch_file("exact_520.csv", "520,0\n0,520\n");
  json = json_of({"table", extreme, "--exact"});
  EXPECT_NEAR(json["log10_p_greater"].number, -311.46451448468006745, 1e-12);
  EXPECT_EQ(json["conditional_odds_ratio"].kind, Json::Kind::null);
  expect_relative(json, "exact_lower", 36571.331014279126623, 1e-8);
  // The text: the lines after the dialogue's, an infinite end as inf.
  const std::string text = run_words({"table", extreme, "--exact"}).out;
  EXPECT_TRUE(text.ends_with(
      "   260.00      260.00    \n"
      "\n"
      "P-value 3.630e-228\n"          // erfc(sqrt(1040 / 2)), mpmath
      "P-value (Yates) 2.682e-227\n"  // erfc(sqrt(4 259.5^2 / 260 / 2))
      "\n"
      "  Exact test of independence (tables no more probable than the observed):\n"
      "  P-value = 6.863023895e-312  (log10 P = -311.163484)\n"  // 2 / C(1040, 520)
      "\nOne-sided P-values: less 1, greater 3.432e-312\n"
      "Conditional maximum-likelihood odds ratio = inf\n"
      "Exact 95-% confidence interval (two-sided) for the odds ratio: (3.657e+04, inf)\n"))
      << text;

  // Margins that allow one table only: no odds ratio.
  const std::string one = scratch_file("exact_one.csv", "5,0\n0,0\n");
  json = json_of({"table", one, "--exact"}, 1);
  EXPECT_EQ(json["p_less"].number, 1.0);
  EXPECT_EQ(json["p_greater"].number, 1.0);
  EXPECT_EQ(json["conditional_odds_ratio"].kind, Json::Kind::null);
  EXPECT_EQ(json["exact_lower"].kind, Json::Kind::null);
}

TEST(ExactOptions, TheLevelIsWrittenAsTyped) {
  // 100 x 0.57 is 56.99999999999999 in double; the line names the level typed.
  const std::string table = scratch_file("exact_level_table.csv", "3,1\n1,3\n");
  const std::string strata = scratch_file("exact_level_strata.csv", "3,1,1,3\n2,2,1,4\n");
  for (const auto& [words, line] : {
           std::pair{std::vector<std::string>{"table", table, "--exact", "--level", "0.57"},
                     "\nExact 57-% confidence interval (two-sided)"},
           {{"mantel-haenszel", strata, "--exact", "--level", ".955", "--alternative", "less"},
            "\nExact 95.5-% confidence interval (less)"},
       }) {
    const CommandRun r = run_words(words);
    EXPECT_NE(r.out.find(line), std::string::npos) << r.out;
  }
}

TEST(ExactOptions, TakenOnlyWhereTheyApply) {
  const std::string file = scratch_file("exact_misuse.csv", "10,2,3,15\n");
  for (const std::vector<std::string>& words : {
           std::vector<std::string>{"normal", "--z", "1", "--max-time", "3"},
           {"correlation", "--r", "0.5", "--n", "20", "--alternative", "less"},
           {"mcnemar", "--counts", "3,3", "--alternative", "less"},
           {"mantel-haenszel", file, "--alternative", "greater"},
           {"mcnemar", "--counts", "3,3", "--exact", "--alternative", "up"},
           {"mcnemar", "--counts", "3,3", "--exact", "--max-time", "0"},
       }) {
    const CommandRun r = run_words(words);
    EXPECT_EQ(r.status, 64) << words[0] << " " << r.err;
    EXPECT_EQ(r.out, "");
  }
  EXPECT_EQ(run_words({"normal", "--z", "1", "--max-time", "3"}).err,
            "mulberan: option '--max-time' is not taken by normal\n"
            "Try 'mulberan --help' for more information.\n");
}

}  // namespace
}  // namespace mulberan
