// KERVANTIS in one command on data of any size: more than 100 cases, tables
// beyond the dialogue's 36000 elements, thousands of rows, counts past the
// range of double, constant data, and the whole numbers formed from the
// decimal texts exactly. Reference figures from R (coin, t.test, pbinom),
// from hand calculation, or from the files' own make-up.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "one_command_run.h"

namespace kervantis {
namespace {

using testing::run_one_command_words;
using testing::scratch_file;

// The number after "KEY": in the JSON object of test TEST ("null" gives NaN).
double json_figure(const std::string& json, const std::string& test, const std::string& key) {
  const std::size_t object = json.find("{\"test\": \"" + test + "\"");
  EXPECT_NE(object, std::string::npos) << test << " in " << json;
  const std::size_t end = json.find('}', object);
  const std::size_t at = json.find("\"" + key + "\": ", object);
  EXPECT_LT(at, end) << key << " of " << test << " in " << json;
  const std::string text = json.substr(at + key.size() + 4, 24);
  return text.rfind("null", 0) == 0 ? NAN : std::stod(text);
}

void expect_relative(double actual, double expected, double tolerance, const std::string& what) {
  EXPECT_LE(std::fabs(actual - expected), tolerance * std::fabs(expected))
      << what << ": " << actual << " against " << expected;
}

TEST(OneCommandSizes, WholeNumbersFromTheDecimalTextsExactly) {
  const struct {
    const char* a;
    const char* b;  // "0" for a single value
    std::int32_t power;
    std::int64_t whole;
  } cases[] = {
      // 0.00484848484848 x 10^4 = 48.48: 48 (from the single-precision
      // difference, 49).
      {"71.0", "70.99515151515152", 4, 48},
      {"70.99515151515152", "71.0", 4, -48},
      // Halves round away from 0, decided on the texts: 1.005 x 100 is
      // 100.5 exactly, 100.49999999999999 in double.
      {"1.005", "0", 2, 101},
      {"-1.005", "0", 2, -101},
      {"2.5", "0", 0, 3},
      {"0.5", "1", 0, -1},
      {"0.125", "0", 2, 13},
      {"12.5", "10.5", 0, 2},
      {"1e-3", "0", 3, 1},
      {"123.456e2", "0", -2, 123},
      {"-0", "0", 3, 0},
      {"0.3", "0.3", 6, 0},
      {"-2.75", "-2.5", 1, -3},
      {"1.25", "-1.25", 1, 25},
      {"0.0000005", "0", 6, 1},
      {"0.0000004999", "0", 6, 0},
      // Beyond 2^62 the whole number stops there.
      {"1e20", "0", 0, whole_limit},
      {"-1e300", "0", 6, -whole_limit},
  };
  for (const auto& c : cases) {
    DecimalNumber a, b;
    ASSERT_EQ(parse_decimal(c.a, false, a), DecimalStatus::ok) << c.a;
    ASSERT_EQ(parse_decimal(c.b, false, b), DecimalStatus::ok) << c.b;
    EXPECT_EQ(scaled_difference(a, b, c.power), c.whole)
        << c.a << " - " << c.b << " at power " << c.power;
  }
  // Through a whole run: the one pair's difference is 48 at 10^-4, Pitman's
  // statistic 0.0048.
  const auto run =
      run_one_command_words({"--paired", "a,b", "--power", "4", "--format", "json",
                             scratch_file("pair.csv", "a,b\n71.0,70.99515151515152\n")});
  EXPECT_NE(run.out.find("{\"test\": \"pitman\", \"fits\": true, \"statistic\": 0.0048,"),
            std::string::npos)
      << run.out;
}

TEST(OneCommandSizes, HundredPairsAtThreeDecimalsAgainstR) {
  // d(i) = round(sin(1.7 i) x 3 + 0.4, 3), i = 1..100: Pitman's test needs
  // sums up to 2.0e5, far beyond the dialogue's 36000 elements. R (coin,
  // on round(d x 1000)): wilcoxsign_test 0.038574025991180455, the paired
  // symmetry_test with raw scores 0.060158356212452503.
  std::string csv = "d\n";
  for (int i = 1; i <= 100; ++i) {
    const double d = std::round((std::sin(i * 1.7) * 3 + 0.4) * 1000) / 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%.3f\n", d);
    csv += text;
  }
  const auto run = run_one_command_words(
      {"--paired", "d", "--format", "json", scratch_file("hundred.csv", csv)});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\"power\": 3,"), std::string::npos);
  expect_relative(json_figure(run.out, "wilcoxon_signed_rank", "p_value"), 0.038574025991180455,
                  1e-10, "Wilcoxon");
  expect_relative(json_figure(run.out, "pitman", "p_value"), 0.060158356212452503, 1e-10, "Pitman");
}

TEST(OneCommandSizes, TwoSamplesOfEightyAndSeventyAgainstR) {
  // u(i) = round(5 + 2 sin(2.3 i), 1), i = 1..80, v(i) = round(5.6 + 2
  // cos(1.1 i), 1), i = 1..70. R on round(10 x values), coin with
  // alternative = "less" (the two-sided P-values of R are P(|T - E T| >=
  // |t - E T|), not twice the smaller tail): wilcox_test
  // 0.003800584663743702, oneway_test 0.0066587777286567238; t.test with
  // var.equal: t = -2.5174002088752934, P = 0.01288725888064832.
  std::string csv = "y,g\n";
  auto row = [&csv](double v, const char* g) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f,%s\n", std::round(v * 10) / 10, g);
    csv += text;
  };
  // Interleaved, so that the samples are gathered from file order.
  for (int i = 1; i <= 80; ++i) {
    row(5 + std::sin(i * 2.3) * 2, "u");
    if (i <= 70) row(5.6 + std::cos(i * 1.1) * 2, "v");
  }
  const auto run = run_one_command_words(
      {"--two-sample", "y", "--group", "g", "--format", "json", scratch_file("eighty.csv", csv)});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\"n\": 150,\n  \"n1\": 80,\n  \"n2\": 70,"), std::string::npos)
      << run.out;
  expect_relative(json_figure(run.out, "wilcoxon_mann_whitney", "lower_tail"), 0.003800584663743702,
                  1e-10, "Wilcoxon-Mann-Whitney");
  expect_relative(json_figure(run.out, "wilcoxon_mann_whitney", "p_value"),
                  2 * 0.003800584663743702, 1e-10, "Wilcoxon-Mann-Whitney");
  expect_relative(json_figure(run.out, "pitman", "lower_tail"), 0.0066587777286567238, 1e-10,
                  "Pitman");
  expect_relative(json_figure(run.out, "pitman", "p_value"), 2 * 0.0066587777286567238, 1e-10,
                  "Pitman");
  expect_relative(json_figure(run.out, "t", "t"), -2.5174002088752934, 1e-12, "t");
  expect_relative(json_figure(run.out, "t", "p_value"), 0.01288725888064832, 1e-9, "t P");
}

TEST(OneCommandSizes, IrisPetalLengthTTest) {
  // R: t.test(setosa, versicolor, var.equal = TRUE) on iris$Petal.Length:
  // t = -39.492719391538103 with 98 d.f., P = 5.4049105134416774e-62 (the
  // single-precision tail gave 1.19e-7).
  const char* setosa =
      "1.4,1.4,1.3,1.5,1.4,1.7,1.4,1.5,1.4,1.5,1.5,1.6,1.4,1.1,1.2,1.5,1.3,1.4,1.7,1.5,1.7,1.5,1,"
      "1.7,1.9,1.6,1.6,1.5,1.4,1.6,1.6,1.5,1.5,1.4,1.5,1.2,1.3,1.4,1.3,1.5,1.3,1.3,1.3,1.6,1.9,"
      "1.4,1.6,1.4,1.5,1.4";
  const char* versicolor =
      "4.7,4.5,4.9,4,4.6,4.5,4.7,3.3,4.6,3.9,3.5,4.2,4,4.7,3.6,4.4,4.5,4.1,4.5,3.9,4.8,4,4.9,4.7,"
      "4.3,4.4,4.8,5,4.5,3.5,3.8,3.7,3.9,5.1,4.5,4.5,4.7,4.4,4.1,4,4.4,4.6,4,3.3,4.2,4.2,4.2,4.3,"
      "3,4.1";
  std::string csv = "Petal.Length;Species\n";
  for (const auto& [values, species] : {std::pair{setosa, "setosa"}, {versicolor, "versicolor"}}) {
    for (const std::string& v : onecommand::split_list(values)) {
      csv += v + ";" + species + "\n";
    }
  }
  const auto run = run_one_command_words({"--two-sample", "Petal.Length", "--group", "Species",
                                          "--format", "json", scratch_file("iris.csv", csv)});
  ASSERT_EQ(run.status, 0) << run.err;
  expect_relative(json_figure(run.out, "t", "t"), -39.492719391538103, 1e-12, "t");
  expect_relative(json_figure(run.out, "t", "p_value"), 5.4049105134416774e-62, 1e-9, "P");
  EXPECT_EQ(json_figure(run.out, "t", "df"), 98);
}

TEST(OneCommandSizes, TTestsInTheFarTail) {
  // Forty differences 5, 3, 5, 3, ...: t = 4 sqrt(39) = 24.98 with 39 d.f.;
  // R's t.test: P = 1.325485429817007e-25 (the single-precision tail gave
  // 5.96e-8 near here). Thirty values 2.1, 0.1, ... against thirty 3.6, 1.6,
  // ...: R, var.equal = TRUE: t = -5.7118298293979315 with 58 d.f., P =
  // 4.0491623117107274e-07.
  std::string paired = "d\n";
  for (int i = 0; i < 40; ++i) paired += i % 2 ? "3\n" : "5\n";
  const auto one =
      run_one_command_words({"--paired", "d", "--format", "json", scratch_file("far.csv", paired)});
  expect_relative(json_figure(one.out, "t", "t"), 24.979991993593593, 1e-12, "t");
  expect_relative(json_figure(one.out, "t", "p_value"), 1.325485429817007e-25, 1e-9, "P");
  std::string samples = "y,g\n";
  for (int i = 0; i < 30; ++i) samples += std::string(i % 2 ? "0.1" : "2.1") + ",a\n";
  for (int i = 0; i < 30; ++i) samples += std::string(i % 2 ? "1.6" : "3.6") + ",b\n";
  const auto two = run_one_command_words(
      {"--two-sample", "y", "--group", "g", "--format", "json", scratch_file("far2.csv", samples)});
  expect_relative(json_figure(two.out, "t", "t"), -5.7118298293979315, 1e-12, "pooled t");
  expect_relative(json_figure(two.out, "t", "p_value"), 4.0491623117107274e-07, 1e-9, "pooled P");
}

TEST(OneCommandSizes, ThousandsOfRowsGiveTheTrueSizes) {
  // 5000 rows, every 100th value missing (all in group b): 2500 and 2450
  // cases. The rank
  // tests' tables pass a --max-memory of 1M at every power: each is a
  // problem line naming the test, its memory and the power search; the
  // t-test is still made; exit 1.
  std::string csv = "y,g\n";
  for (int i = 0; i < 5000; ++i) {
    csv += (i % 100 == 7 ? std::string() : std::to_string(i % 97) + "." + std::to_string(i % 10)) +
           "," + (i % 2 ? "b" : "a") + "\n";
  }
  const std::string file = scratch_file("rows.csv", csv);
  const auto text =
      run_one_command_words({"--two-sample", "y", "--group", "g", "--max-memory", "1M", file});
  EXPECT_EQ(text.status, 1);
  const std::vector<std::string> lines = testing::shown_lines(text.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].substr(lines[0].find(": ") + 2),
            "y by g, n = 4950 (2500, 2450), power of 10 =  1, left out 50");
  EXPECT_NE(text.out.find("** Your data set requires"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("Student's t-statistic ="), std::string::npos) << text.out;
  EXPECT_NE(text.err.find(": Wilcoxon-Mann-Whitney test: needs "), std::string::npos) << text.err;
  EXPECT_NE(text.err.find(": Pitman randomization test: needs "), std::string::npos) << text.err;
  EXPECT_NE(text.err.find("more than --max-memory 1.0 MiB; "), std::string::npos) << text.err;
  const auto json = run_one_command_words(
      {"--two-sample", "y", "--group", "g", "--max-memory", "1M", "--format", "json", file});
  EXPECT_EQ(json.status, 1);
  EXPECT_NE(json.out.find("\"n\": 4950,\n  \"n1\": 2500,\n  \"n2\": 2450,"), std::string::npos);
  EXPECT_NE(json.out.find("{\"test\": \"wilcoxon_mann_whitney\", \"fits\": false, \"memory\": "),
            std::string::npos)
      << json.out;
  EXPECT_TRUE(json_figure(json.out, "t", "df") == 4948);
}

TEST(OneCommandSizes, WholeNumbersBeyondTwoToThe62AreNotCounted) {
  // At 10^7 the magnitudes 1e20 .. 4e20 pass 2^62 (4.6e18), where they
  // would tie; at 10^5 (4e18 at most) the signed ranks are counted again.
  // Both exact tests are problem lines; the sign test and the t-test stand.
  const std::string file = scratch_file(
      "big.csv", "d\n10000000000000.5\n-20000000000000.25\n30000000000000\n40000000000000\n");
  const auto run = run_one_command_words({"--paired", "d", "--power", "7", file});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("Sign test:  P-value =  .6250"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("beyond 2**62, more than the exact tests count."), std::string::npos);
  EXPECT_NE(run.out.find("Student's t-statistic ="), std::string::npos);
  EXPECT_NE(run.err.find("Wilcoxon signed-rank test: the values times 10^7 pass 2^62, more than "
                         "the exact tests count; the largest power of 10 that fits is 5"),
            std::string::npos)
      << run.err;
  // Two samples: the spread counts, not the magnitudes alone.
  const std::string spread =
      scratch_file("spread.csv", "y,g\n-3000000000000,a\n3000000000000,b\n1,a\n2,b\n");
  const auto two =
      run_one_command_words({"--two-sample", "y", "--group", "g", "--power", "6", spread});
  EXPECT_EQ(two.status, 1);
  EXPECT_NE(two.err.find("Wilcoxon-Mann-Whitney test: the values times 10^6 pass 2^62"),
            std::string::npos)
      << two.err;
}

TEST(OneCommandSizes, CountsPastTheRangeOfDoubleAreLeftOut) {
  // 600 differences of 1 and 500 of -1: 2^1100 sign assignments. Pitman's
  // test is then the sign test: R's 2 * pbinom(500, 1100, 0.5).
  std::string csv = "d\n";
  for (int i = 0; i < 1100; ++i) csv += i < 600 ? "1\n" : "-1\n";
  const std::string file = scratch_file("signs.csv", csv);
  const auto json = run_one_command_words({"--paired", "d", "--format", "json", file});
  ASSERT_EQ(json.status, 0) << json.err;
  const std::size_t pitman = json.out.find("{\"test\": \"pitman\"");
  EXPECT_NE(
      json.out.find("\"lower_count\": null, \"upper_count\": null, \"outcomes\": null", pitman),
      std::string::npos)
      << json.out;
  expect_relative(json_figure(json.out, "pitman", "p_value"), 0.0028195449914364345, 1e-12,
                  "Pitman");
  expect_relative(json_figure(json.out, "sign", "p_value"), 0.0028195449914364345, 1e-12, "sign");
  const auto csv_run = run_one_command_words({"--paired", "d", "--format", "csv", file});
  const std::vector<std::string> rows = testing::shown_lines(csv_run.out);
  ASSERT_EQ(rows.size(), 5u);
  // ...,test,fits,statistic,nonzero,t,df,lower_count,upper_count,outcomes,lower_tail,...
  EXPECT_NE(rows[3].find(",pitman,true,600,,,,,,,0."), std::string::npos) << rows[3];
}

TEST(OneCommandSizes, EqualValuesHaveNoTTest) {
  // Ten times 0.1: the dialogue's line in text, null figures in JSON, empty
  // fields in CSV.
  std::string csv = "d\n";
  for (int i = 0; i < 10; ++i) csv += "0.1\n";
  const std::string file = scratch_file("tenths.csv", csv);
  const auto text = run_one_command_words({"--paired", "d", file});
  EXPECT_EQ(testing::without_estimates(text.out).back(), "All data values equal.  No t-test.");
  EXPECT_EQ(testing::shown_lines(text.out).back(), "Student's t: no estimate");
  const auto json = run_one_command_words({"--paired", "d", "--format", "json", file});
  EXPECT_NE(json.out.find("{\"test\": \"t\", \"t\": null, \"df\": null, \"p_value\": null, "
                          "\"estimate\": null, \"interval\": null, \"level\": 0.95, "
                          "\"alternative\": \"two-sided\", "
                          "\"note\": \"All data values equal.  No t-test.\"}"),
            std::string::npos)
      << json.out;
  const auto csv_run = run_one_command_words({"--paired", "d", "--format", "csv", file});
  EXPECT_NE(
      csv_run.out.find(",t,,,,,,,,,,,,,,All data values equal.  No t-test.,,,,0.95,two-sided\n"),
      std::string::npos)
      << csv_run.out;
  // Two samples each of equal values.
  const auto groups = run_one_command_words(
      {"--two-sample", "y", "--group", "g",
       scratch_file("groups.csv", "y,g\n0.1,a\n0.1,a\n0.1,a\n0.7,b\n0.7,b\n")});
  EXPECT_EQ(testing::without_estimates(groups.out).back(),
            "Within group variance zero.  No t-test.");
}

// The sanitizers reserve far more address space than the limit below.
// 7 and 14 against 1999 values (i x 7919 mod 50, i = 1..1999): past 2000
// values both exact tests read P = 1 (all counts scaled out of range). The
// counts of the 2,001,000 splits, from Python's whole numbers over every
// pair of values (ranks as doubled mid-ranks):
//   ranks: 200660 at most, 1816421 at least; values: 202220 and 1816421.
TEST(OneCommandSizes, TwoAgainstNineteenNinetyNineCountEverySplit) {
  std::string csv = "v,g\n7,a\n14,a\n";
  for (int i = 1; i <= 1999; ++i) csv += std::to_string(i * 7919 % 50) + ",b\n";
  const auto r = run_one_command_words(
      {"--two-sample", "v", "--group", "g", "--format", "json", scratch_file("two.csv", csv)});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(json_figure(r.out, "wilcoxon_mann_whitney", "lower_count"), 200660.0);
  EXPECT_EQ(json_figure(r.out, "wilcoxon_mann_whitney", "upper_count"), 1816421.0);
  EXPECT_EQ(json_figure(r.out, "pitman", "lower_count"), 202220.0);
  EXPECT_EQ(json_figure(r.out, "pitman", "upper_count"), 1816421.0);
  EXPECT_EQ(json_figure(r.out, "pitman", "outcomes"), 2001000.0);
  EXPECT_EQ(json_figure(r.out, "pitman", "p_value"), 2.0 * 202220.0 / 2001000.0);
}

// Ten pairs, one difference with six decimals: Pitman's table would take
// 2 x 10^8 counts (1.5 GiB, past the default --max-memory); the 2^10 sign
// assignments are visited instead, and the P-value is that of every
// assignment counted here.
TEST(OneCommandSizes, TenPairsAtSixDecimalsAreCountedByTheirSignAssignments) {
  const std::vector<std::int64_t> whole = {41500000, -37250000, 45125000,  33000000, -48500000,
                                           39750000, 44000000,  -35500000, 46250000, 38123456};
  const char* texts[] = {"41.5",  "-37.25", "45.125", "33",    "-48.5",
                         "39.75", "44",     "-35.5",  "46.25", "38.123456"};
  std::string csv = "d\n";
  for (const char* t : texts) csv += std::string(t) + "\n";
  const auto r =
      run_one_command_words({"--paired", "d", "--format", "json", scratch_file("ten.csv", csv)});
  ASSERT_EQ(r.status, 0) << r.err;
  std::int64_t statistic = 0;
  for (std::int64_t w : whole) statistic += w > 0 ? w : 0;
  std::int64_t at_most = 0, at_least = 0;
  for (std::uint32_t signs = 0; signs < 1024; ++signs) {
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < 10; ++i) sum += (signs >> i & 1u) ? std::abs(whole[i]) : 0;
    at_most += sum <= statistic;
    at_least += sum >= statistic;
  }
  EXPECT_EQ(json_figure(r.out, "pitman", "lower_count"), static_cast<double>(at_most));
  EXPECT_EQ(json_figure(r.out, "pitman", "upper_count"), static_cast<double>(at_least));
  EXPECT_EQ(json_figure(r.out, "pitman", "p_value"),
            std::min(1.0, 2.0 * static_cast<double>(std::min(at_most, at_least)) / 1024.0));
  EXPECT_LE(json_figure(r.out, "pitman", "memory"), 1024.0);
}

// --max-time bounds the exact tests of a run together: a count past it is
// stopped, its figures null and a problem line naming the bound, while the
// sign test and the t-test are still given, status 1. 3000 pairs at two
// decimals count for seconds; the bound is a millisecond. --threads is
// taken from 1 to 1024, and the figures are the same for every count of
// threads.
TEST(OneCommandSizes, MaxTimeStopsTheCountsAndThreadsGiveTheSameFigures) {
  std::string pairs = "d\n";
  // 1000 pairs: both exact tests large enough to count side by side, their
  // intervals (a few dozen tests more) still quick.
  for (int i = 1; i <= 1000; ++i) {
    pairs += std::to_string((i * 7919) % 90 - 44) + "." + std::to_string(10 + i % 90) + "\n";
  }
  const std::string file = scratch_file("slow.csv", pairs);
  const auto stopped =
      run_one_command_words({"--paired", "d", "--max-time", "0.001", "--format", "json", file});
  EXPECT_EQ(stopped.status, 1);
  EXPECT_NE(stopped.err.find(": Pitman randomization test was stopped after 0.001 s "
                             "(--max-time 0.001)\n"),
            std::string::npos)
      << stopped.err;
  EXPECT_NE(stopped.err.find(": Wilcoxon signed-rank test was stopped after 0.001 s"),
            std::string::npos)
      << stopped.err;
  EXPECT_TRUE(std::isnan(json_figure(stopped.out, "pitman", "p_value"))) << stopped.out;
  EXPECT_FALSE(std::isnan(json_figure(stopped.out, "sign", "p_value"))) << stopped.out;
  EXPECT_FALSE(std::isnan(json_figure(stopped.out, "t", "p_value"))) << stopped.out;
  const auto text = run_one_command_words({"--paired", "d", "--max-time", "0.001", file});
  EXPECT_NE(text.out.find("** The count was stopped after 0.001 s (--max-time).\n"),
            std::string::npos)
      << text.out;

  // The same data at power 0, small enough to count at once.
  const auto one = run_one_command_words(
      {"--paired", "d", "--power", "0", "--threads", "1", "--format", "json", file});
  ASSERT_EQ(one.status, 0) << one.err;
  for (const char* threads : {"2", "7", "1024"}) {
    const auto many = run_one_command_words(
        {"--paired", "d", "--power", "0", "--threads", threads, "--format", "json", file});
    EXPECT_EQ(many.out, one.out) << threads;
  }
  // At the default power both exact tests are large, and on several
  // threads they count side by side: the same figures as one after the
  // other on one thread.
  const auto alone =
      run_one_command_words({"--paired", "d", "--threads", "1", "--format", "json", file});
  ASSERT_EQ(alone.status, 0) << alone.err;
  const auto beside =
      run_one_command_words({"--paired", "d", "--threads", "4", "--format", "json", file});
  EXPECT_EQ(beside.out, alone.out);
  for (const char* bad : {"0", "1025", "two", ""}) {
    const auto misuse = run_one_command_words({"--paired", "d", "--threads", bad, file});
    EXPECT_EQ(misuse.status, 64) << bad;
    EXPECT_EQ(misuse.out, "") << bad;
  }
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool address_space_reserved = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || \
    __has_feature(thread_sanitizer)
constexpr bool address_space_reserved = true;
#else
constexpr bool address_space_reserved = false;
#endif
#else
constexpr bool address_space_reserved = false;
#endif

TEST(OneCommandSizes, ATableTheSystemRefusesIsAProblemLine) {
  if (address_space_reserved) GTEST_SKIP() << "the sanitizers reserve the address space";
  // Pitman's table needs 2.2 GiB (300000019 + 1 counts), within --max-memory
  // 4G, in a run whose address space is limited to 1 GiB: the system gives
  // no such table. The test is a problem line that says so, the memory
  // report in text says the system refused it (not --max-memory), the other
  // tests stand; status 1. 42 values, so that the sign assignments are not
  // visited one by one instead.
  std::string values = "d\n300000000\n-299999999\n";
  for (int i = 0; i < 40; ++i) values += i % 2 ? "-1\n" : "1\n";
  const std::string file = scratch_file("refused.csv", values);
  const std::string out = (testing::scratch_folder() / "refused.out").string();
  const std::string err = (testing::scratch_folder() / "refused.err").string();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit limit{rlim_t{1} << 30, rlim_t{1} << 30};
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(100);
    dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
    dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
    const std::vector<std::string> words = {"--paired",     "d",  "--power", "0",
                                            "--max-memory", "4G", file};
    const int status = run_one_command(words);
    std::fflush(nullptr);
    _exit(status);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  auto text_of = [](const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  };
  const std::string shown = text_of(out);
  const std::string errors = text_of(err);
  EXPECT_NE(shown.find("** Your data set requires 2.2 GiB of memory.\n"
                       "   The system gives no more at present.\n"),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find("Sign test:  P-value = 1.0000\nWilcoxon signed-rank test:  P-value ="),
            std::string::npos)
      << shown;
  EXPECT_NE(errors.find(": Pitman randomization test: needs 2.2 GiB of memory, more than the "
                        "system gives\n"),
            std::string::npos)
      << errors;
}

}  // namespace
}  // namespace kervantis
