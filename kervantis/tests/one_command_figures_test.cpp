// The figures of a run in one command against counts made another way: every sign
// assignment or every split of small data sets with ties and zeros counted by
// brute force, to the last bit in double precision; and the default power of
// 10 from the decimal texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "one_command_run.h"

namespace kervantis {
namespace {

using testing::read_text;

// Twice the mid-rank of each magnitude among all of them, a whole number.
std::vector<std::int64_t> doubled_ranks(const std::vector<std::int64_t>& v) {
  std::vector<std::int64_t> r;
  for (std::int64_t a : v) {
    std::int64_t below = 0, equal = 0;
    for (std::int64_t b : v) {
      below += std::llabs(b) < std::llabs(a);
      equal += std::llabs(b) == std::llabs(a);
    }
    r.push_back(2 * below + equal + 1);
  }
  return r;
}

struct Counts {
  double lower = 0, upper = 0, outcomes = 0;
};

// Sign assignments of the scores with a plus-signed sum at most / at least
// the observed one (the scores that carry a plus sign in positive).
Counts count_signs(const std::vector<std::int64_t>& scores, const std::vector<bool>& positive) {
  std::int64_t observed = 0;
  for (std::size_t i = 0; i < scores.size(); ++i) observed += positive[i] ? scores[i] : 0;
  Counts c;
  for (std::uint64_t mask = 0; mask < (1ull << scores.size()); ++mask) {
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < scores.size(); ++i) sum += (mask >> i & 1) ? scores[i] : 0;
    c.lower += sum <= observed;
    c.upper += sum >= observed;
    c.outcomes += 1;
  }
  return c;
}

// Splits of the scores into a first sample of n1 and the rest, by the first
// sample's sum against that of the first n1 scores.
Counts count_splits(const std::vector<std::int64_t>& scores, std::size_t n1) {
  std::int64_t observed = 0;
  for (std::size_t i = 0; i < n1; ++i) observed += scores[i];
  Counts c;
  for (std::uint64_t mask = 0; mask < (1ull << scores.size()); ++mask) {
    if (static_cast<std::size_t>(__builtin_popcountll(mask)) != n1) continue;
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < scores.size(); ++i) sum += (mask >> i & 1) ? scores[i] : 0;
    c.lower += sum <= observed;
    c.upper += sum >= observed;
    c.outcomes += 1;
  }
  return c;
}

double two_sided(const Counts& c) {
  return std::min(1.0, 2.0 * std::min(c.lower, c.upper) / c.outcomes);
}

std::unique_ptr<OneCommandRun> tested(const std::string& csv, Design design, const char* first,
                                      const char* second = "") {
  auto s = std::make_unique<OneCommandRun>();
  s->request.design = design;
  s->request.first_column = first;
  s->request.second_column = second;
  EXPECT_TRUE(read_text(csv, *s).ok);
  make_one_command_tests(*s);
  return s;
}

TEST(OneCommandFigures, PairedCountsEqualEverySignAssignment) {
  // Differences with zeros and ties, as whole numbers after the default power
  // (scaled: the values times 10^places, written here by hand).
  const struct {
    std::string csv;
    std::int32_t power;
    std::vector<std::int64_t> scaled;
  } cases[] = {
      {"d\n3\n-1\n-1\n2\n5\n-2\n0\n0\n4\n-4\n1\n", 0, {3, -1, -1, 2, 5, -2, 4, -4, 1}},
      {"d\n0.5\n-0.25\n0.25\n0\n1.75\n-1.0\n0.50\n", 2, {50, -25, 25, 175, -100, 50}},
      {"d\n7\n-3\n12\n9\n-3\n6\n1\n15\n-8\n4\n7\n2\n-11\n5\n",
       0,
       {7, -3, 12, 9, -3, 6, 1, 15, -8, 4, 7, 2, -11, 5}},
  };
  for (const auto& c : cases) {
    const auto s = tested(c.csv, Design::paired_differences, "d");
    ASSERT_TRUE(s->tests_made) << c.csv;
    EXPECT_EQ(s->power, c.power);
    std::vector<bool> positive;
    std::vector<std::int64_t> magnitudes;
    std::int64_t pitman_sum = 0;
    for (std::int64_t v : c.scaled) {
      positive.push_back(v > 0);
      magnitudes.push_back(std::llabs(v));
      pitman_sum += v > 0 ? v : 0;
    }
    const std::vector<std::int64_t> ranks = doubled_ranks(c.scaled);
    std::int64_t rank_sum = 0;
    for (std::size_t i = 0; i < ranks.size(); ++i) rank_sum += positive[i] ? ranks[i] : 0;

    const Counts w = count_signs(ranks, positive);
    const ExactTest<double>& wilcoxon = s->exact[0].result;
    EXPECT_EQ(wilcoxon.lower_count, w.lower) << c.csv;
    EXPECT_EQ(wilcoxon.upper_count, w.upper) << c.csv;
    EXPECT_EQ(wilcoxon.outcomes, w.outcomes) << c.csv;
    EXPECT_EQ(wilcoxon.lower_tail, w.lower / w.outcomes) << c.csv;
    EXPECT_EQ(wilcoxon.upper_tail, w.upper / w.outcomes) << c.csv;
    EXPECT_EQ(wilcoxon.p_value, two_sided(w)) << c.csv;
    EXPECT_EQ(s->exact[0].rank_statistic, rank_sum / 2.0) << c.csv;

    const Counts p = count_signs(magnitudes, positive);
    const ExactTest<double>& pitman = s->exact[1].result;
    EXPECT_EQ(pitman.lower_count, p.lower) << c.csv;
    EXPECT_EQ(pitman.upper_count, p.upper) << c.csv;
    EXPECT_EQ(pitman.p_value, two_sided(p)) << c.csv;
    EXPECT_EQ(s->exact[1].pitman_sum, pitman_sum) << c.csv;

    // The sign test: the plus signs of every assignment of signs to m values.
    std::int64_t plus = 0;
    for (bool b : positive) plus += b;
    const Counts sign = count_signs(std::vector<std::int64_t>(c.scaled.size(), 1), positive);
    EXPECT_EQ(s->positives, plus);
    EXPECT_EQ(s->sign.lower_tail, sign.lower / sign.outcomes) << c.csv;
    EXPECT_EQ(s->sign.upper_tail, sign.upper / sign.outcomes) << c.csv;
    EXPECT_EQ(s->sign.p_value, two_sided(sign)) << c.csv;
  }
}

TEST(OneCommandFigures, TwoSampleCountsEqualEverySplit) {
  const struct {
    std::string csv;
    std::int32_t power;
    std::vector<std::int64_t> scaled;  // sample 1 first
    std::size_t n1;
  } cases[] = {
      {"y,g\n3,a\n3,a\n2,b\n5,a\n7,b\n1,a\n3,b\n1,a\n", 0, {3, 3, 5, 1, 1, 2, 7, 3}, 5},
      {"g;y\nx;1,5\ny;0\nx;-0,5\ny;0,75\nx;2,25\ny;3\nx;0\ny;1,5\ny;-0,5\n",
       2,
       {150, -50, 225, 0, 0, 75, 300, 150, -50},
       4},
      {"y,g\n5,1\n7,1\n8,1\n1,1\n2,2\n3,2\n4,2\n", 0, {5, 7, 8, 1, 2, 3, 4}, 4},
      // Skewed: the tail on the statistic's side of the mean is the larger
      // (5 of 7 splits reach 21, 3 stay at or below it): P = 6/7, not 1.
      {"y,g\n10,a\n10,a\n0,a\n0,a\n1,a\n0,a\n2,b\n", 0, {10, 10, 0, 0, 1, 0, 2}, 6},
  };
  for (const auto& c : cases) {
    const auto s = tested(c.csv, Design::two_samples, "y", "g");
    ASSERT_TRUE(s->tests_made) << c.csv;
    EXPECT_EQ(s->power, c.power);
    ASSERT_EQ(static_cast<std::size_t>(s->n1), c.n1);
    const std::vector<std::int64_t> ranks = doubled_ranks(c.scaled);
    std::int64_t rank_sum = 0, value_sum = 0;
    for (std::size_t i = 0; i < c.n1; ++i) {
      rank_sum += ranks[i];
      value_sum += c.scaled[i];
    }
    const struct {
      const ExactTest<double>& result;
      Counts counts;
    } tests[] = {{s->exact[0].result, count_splits(ranks, c.n1)},
                 {s->exact[1].result, count_splits(c.scaled, c.n1)}};
    for (const auto& t : tests) {
      EXPECT_EQ(t.result.lower_count, t.counts.lower) << c.csv;
      EXPECT_EQ(t.result.upper_count, t.counts.upper) << c.csv;
      EXPECT_EQ(t.result.outcomes, t.counts.outcomes) << c.csv;
      EXPECT_EQ(t.result.lower_tail, t.counts.lower / t.counts.outcomes) << c.csv;
      EXPECT_EQ(t.result.upper_tail, t.counts.upper / t.counts.outcomes) << c.csv;
      EXPECT_EQ(t.result.p_value, two_sided(t.counts)) << c.csv;
    }
    EXPECT_EQ(s->exact[0].rank_statistic, rank_sum / 2.0) << c.csv;
    EXPECT_EQ(s->exact[1].pitman_sum, value_sum) << c.csv;
  }
}

TEST(OneCommandFigures, DefaultPowerFromTheDecimalTexts) {
  const struct {
    const char* a;
    const char* b;  // "" for a single value
    std::int32_t places;
  } cases[] = {
      {"1.50", "", 1},
      {"1.5e-3", "", 4},
      {"12E-1", "", 1},
      {"1e3", "", 0},
      {".5", "", 1},
      {"-0.000", "", 0},
      {"0.1234567", "", 7},
      {"1.25", "0.05", 1},
      {"2.50", "1.5", 0},
      {"-1.25", "0.75", 0},
      {"0.3", "0.3", 0},
      {"100.10", "0.1", 0},
      {"0.1234567", "0.0000007", 6},
      {"-0.15", "-0.05", 1},
      {"0.12345675", "0.00000005", 7},
      {"0.1", "1e-9", 7},
  };
  for (const auto& c : cases) {
    DecimalNumber a, b;
    b.mantissa = "0";
    ASSERT_EQ(parse_decimal(c.a, false, a), DecimalStatus::ok) << c.a;
    if (*c.b != '\0') {
      ASSERT_EQ(parse_decimal(c.b, false, b), DecimalStatus::ok) << c.b;
    }
    EXPECT_EQ(difference_places(a, b), c.places) << c.a << " - " << c.b;
  }
  // More than 6 places: the power is 6, and values round there.
  const auto s = tested("d\n0.0012345678\n-0.001\n", Design::paired_differences, "d");
  EXPECT_EQ(s->power, 6);
  EXPECT_EQ(s->exact[1].pitman_sum, 1235);
}

TEST(OneCommandFigures, MemoryRefusedWithTheLargestPowerThatFits) {
  // Only the smaller tail is counted: 21 differences of 3000 and 21 of
  // -2999 have Pitman's sum 63000 of 125979, so the counts of sums 0..62979
  // are needed, 62980 doubles, 492 KiB. (Forty-two values: the sign
  // assignments of more than 40 are never visited one by one, and of fewer
  // visiting them would be the cheaper way.) With
  // --max-memory 100K (12800 doubles) the test is not made; at 10^-1 the
  // values are 300 and -300 (-299.9 rounded), which count as 1 and -1.
  auto limited = [](const std::string& csv) {
    auto s = std::make_unique<OneCommandRun>();
    s->request.design = Design::paired_differences;
    s->request.first_column = "d";
    s->request.common.max_memory = 100 * 1024;
    EXPECT_TRUE(read_text(csv, *s).ok);
    make_one_command_tests(*s);
    return s;
  };
  auto alternating = [](const char* plus, const char* minus) {
    std::string csv = "d\n";
    for (int i = 0; i < 42; ++i) csv += std::string(i % 2 ? minus : plus) + "\n";
    return csv;
  };
  const auto s = limited(alternating("3000", "-2999"));
  EXPECT_TRUE(s->exact[0].result.fits);
  EXPECT_FALSE(s->exact[1].result.fits);
  EXPECT_EQ(s->exact[1].result.need, 62980);
  EXPECT_EQ(s->exact[1].memory, 62980 * sizeof(double));
  EXPECT_FALSE(s->exact[0].has_largest_power);
  ASSERT_TRUE(s->exact[1].has_largest_power);
  EXPECT_EQ(s->exact[1].largest_power, -1);
  ASSERT_EQ(s->problems.size(), 1u);
  EXPECT_EQ(s->problems[0],
            "Pitman randomization test: needs 492 KiB of memory, more than --max-memory 100 KiB; "
            "--max-memory 493K would do, or the largest power of 10 that fits, -1");
  // The other tests are made: the sign test, the signed-rank test, the t-test.
  EXPECT_EQ(s->sign.p_value, 1.0);
  // The signed mid-ranks 32 (3000) and 11 (2999), doubled 64 and 22: 64a +
  // 22b >= 1344 for sum over a, b of C(21, a) C(21, b) = 8656794080 of the
  // 2^42 assignments (counted in Python's whole numbers), twice that over
  // 2^42.
  EXPECT_EQ(s->exact[0].result.p_value, 2.0 * 8656794080.0 / 4398046511104.0);
  EXPECT_TRUE(s->t.made);
  // 30001 and -29989: at 10^-1, 3000 and -2999 still need 62980; at 10^-2,
  // 300 and -300 fit.
  const auto b = limited(alternating("30001", "-29989"));
  ASSERT_TRUE(b->exact[1].has_largest_power);
  EXPECT_EQ(b->exact[1].largest_power, -2);
  // Two values are counted by their four sign assignments, whatever their
  // size; 41 of 40000 and -39999 need a table, 400000 doubles at 10^0, and
  // at 10^-1 they are 4000 and -4000.
  const auto few = limited("d\n40000\n-39999\n");
  EXPECT_TRUE(few->exact[1].result.fits);
  EXPECT_EQ(few->exact[1].result.p_value, 1.0);  // 2 x 2 of 4 beyond: min(1, ...)
  std::string many = "d\n";
  for (int i = 0; i < 41; ++i) many += i % 2 ? "-39999\n" : "40000\n";
  const auto n = limited(many);
  EXPECT_FALSE(n->exact[1].result.fits);
  ASSERT_TRUE(n->exact[1].has_largest_power);
  EXPECT_EQ(n->exact[1].largest_power, -1);
}

// A rank test refused names the --max-memory that would do and no power of
// 10 (its ranks hardly change with one); run again with that bound, it is
// made. The bound is the bytes rounded up to a whole number of the largest
// unit that leaves at least 100 of it.
TEST(OneCommandFigures, ARefusedRankTestNamesTheMemoryThatWouldDo) {
  std::string csv = "y,g\n";
  for (int i = 0; i < 120; ++i) {
    csv += std::to_string((i * 37) % 120) + (i < 60 ? ",a\n" : ",b\n");  // no ties
  }
  const std::string file = testing::scratch_file("ranks.csv", csv);
  const auto refused = testing::run_one_command_words(
      {"--two-sample", "y", "--group", "g", "--max-memory", "16K", "--format", "json", file});
  EXPECT_EQ(refused.status, 1);
  const std::string lead = ": Wilcoxon-Mann-Whitney test: needs ";
  const std::size_t at = refused.err.find(lead);
  ASSERT_NE(at, std::string::npos) << refused.err;
  const std::size_t option = refused.err.find("; --max-memory ", at);
  const std::size_t end = refused.err.find(" would do\n", option);
  ASSERT_NE(end, std::string::npos) << refused.err;
  EXPECT_EQ(refused.err.substr(at, end - at).find("power"), std::string::npos) << refused.err;
  EXPECT_NE(refused.out.find("\"largest_power\": null"), std::string::npos) << refused.out;
  const std::string enough = refused.err.substr(option + 15, end - option - 15);
  const auto made = testing::run_one_command_words(
      {"--two-sample", "y", "--group", "g", "--max-memory", enough, "--format", "json", file});
  // The test is made; its interval may need more at some shift (a problem
  // line of its own).
  EXPECT_NE(made.out.find("{\"test\": \"wilcoxon_mann_whitney\", \"fits\": true"),
            std::string::npos)
      << enough << ": " << made.out;
  EXPECT_EQ(made.err.find("Wilcoxon-Mann-Whitney test: needs"), std::string::npos) << made.err;

  const struct {
    std::uint64_t bytes;
    const char* text;
  } sizes[] = {{503840, "493K"},
               {7651339696, "7297M"},
               {std::uint64_t{100} << 30, "100G"},
               {1, "1K"},
               {1 << 20, "1024K"},
               {(std::uint64_t{100} << 20) + 1, "101M"},
               {std::uint64_t{5} << 40, "5120G"}};
  for (const auto& size : sizes) EXPECT_EQ(max_memory_text(size.bytes), size.text) << size.bytes;
}

// The JSON text carries the brute-force counts, the signed-rank sum in
// mid-ranks (5 + 3.5 + 6 for the plus signs of 3, 2, 5) and the P-value read
// back as the figure computed.
TEST(OneCommandFigures, JsonCarriesTheCounts) {
  const auto s = tested("d\n3\n-1\n-1\n2\n5\n-2\n0\n0\n", Design::paired_differences, "d");
  std::string json;
  write_one_command_json(*s, json);
  const std::vector<std::int64_t> scaled = {3, -1, -1, 2, 5, -2};
  std::vector<bool> positive;
  for (std::int64_t v : scaled) positive.push_back(v > 0);
  const Counts w = count_signs(doubled_ranks(scaled), positive);
  const std::string wilcoxon =
      "{\"test\": \"wilcoxon_signed_rank\", \"fits\": true, \"statistic\": 14.5, "
      "\"lower_count\": " +
      std::to_string(static_cast<int>(w.lower)) +
      ", \"upper_count\": " + std::to_string(static_cast<int>(w.upper)) + ", \"outcomes\": 64";
  EXPECT_NE(json.find(wilcoxon), std::string::npos) << json;
  const std::size_t at = json.find("\"p_value\": ", json.find(wilcoxon));
  EXPECT_EQ(std::stod(json.substr(at + 11)), static_cast<double>(two_sided(w))) << json;
}

TEST(OneCommandFigures, DecimalTextOfScaledSums) {
  const struct {
    std::int64_t value;
    std::int32_t power;
    const char* text;
  } cases[] = {{125, 1, "12.5"}, {-3, 2, "-0.03"}, {4, -3, "4000"}, {0, -2, "0"},
               {120, 2, "1.2"},  {100, 2, "1"},    {0, 3, "0"},     {-7, 0, "-7"}};
  for (const auto& c : cases) EXPECT_EQ(decimal_text(c.value, c.power), c.text);
}

}  // namespace
}  // namespace kervantis
