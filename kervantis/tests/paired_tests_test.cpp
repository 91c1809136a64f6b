// The paired tests: sign test, Wilcoxon signed-rank and Pitman P-values, the
// storage reports that replace a line, and the signed mid-ranks.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "console/testing/session.h"
#include "kervantis/kervantis.h"
#include "observations_of.h"

namespace kervantis {
namespace {

using console::testing::run_session;
using console::testing::shown_lines;

// Checks the paired tests by the lines they put on the screen, by an independent count of sign
// assignments, and by direct calls of signed_sum_tails and signed_ranks where four printed
// decimals would show too little. run_paired copies the differences into an array, runs
// paired_tests in a console session without answers and returns the non-blank lines. Each test
// owns its Storage and passes a limit along with it; a limit below the need turns a P-value line
// into a two-line report.
struct PairedCase {
  const char* name;
  std::vector<float> differences;
  // The limit handed to paired_tests; the Storage itself keeps its full size, so a small limit
  // only simulates a small array.
  std::int32_t storage_size;
  std::vector<std::string> lines;  // as shown on the screen
};

// Moves from the vector's index 0 to the array's first index 1; v must not be longer than the
// array.
Observations from_vector(const std::vector<float>& v) {
  Observations a;
  for (std::size_t i = 0; i < v.size(); ++i) a(static_cast<std::int32_t>(i) + 1) = v[i];
  return a;
}

// paired_tests rearranges the array it is given, so it works on a local copy and the caller's
// differences stay usable, as the enumeration test needs.
std::vector<std::string> run_paired(const std::vector<float>& differences,
                                    std::int32_t storage_size, Storage& storage) {
  Observations work;
  Observations scaled = from_vector(differences);
  const auto n = static_cast<std::int32_t>(differences.size());
  const auto run = run_session({}, [&](console::Console& c) {
    paired_tests(work, scaled, n, storage, storage_size, c.user());
  });
  // EXPECT rather than ASSERT, because a fatal assertion can only stand in a function returning
  // void.
  EXPECT_EQ(run.status, 0);
  return shown_lines(run.screen);
}

// For 2999 and 3000 the twelve values add up to 2999 + 11 x 3000 = 35999, one less than twelve
// times 3000.
std::vector<float> twelve_of(float first, float rest) {
  std::vector<float> v(12, rest);
  v[0] = first;
  return v;
}

// Pitman's need is the sum of the magnitudes plus 1, as sums start at 0: 300 + 200 + 250 + 100 +
// 80 = 930 needs 931 elements, and twelve times 3000 needs 36001. The ranks of those five values
// add up to only 15, so the Wilcoxon line still fits in 100. P-values double the smaller tail: for
// 1 .. 8 with -6, 14 of the 256 rank subsets add up to 6 or less, giving 28 / 256 = .1094.
const std::vector<PairedCase> kPairedCases = {
    {"distinct_ranks",
     {1, 2, 3, 4, 5, -6, 7, 8},
     36000,
     {"Sign test:  P-value =  .0703", "Wilcoxon signed-rank test:  P-value =  .1094",
      "Pitman randomization test:  P-value =  .1094"}},
    {"ties_keep_ranks_doubled",
     {3, -1, -1, 2, 5, -2},
     36000,
     {"Sign test:  P-value = 1.0000", "Wilcoxon signed-rank test:  P-value =  .5000",
      "Pitman randomization test:  P-value =  .5000"}},
    {"tied_negatives",
     {-1, -1, 2, 3},
     36000,
     {"Sign test:  P-value = 1.0000", "Wilcoxon signed-rank test:  P-value =  .6250",
      "Pitman randomization test:  P-value =  .6250"}},
    {"zeros_dropped",
     {4, 0, -2, 7, 9, 3, 0, 5, -1, 12},
     36000,
     {"Sign test:  P-value =  .2891", "Wilcoxon signed-rank test:  P-value =  .0391",
      "Pitman randomization test:  P-value =  .0391"}},
    {"pitman_needs_36001",
     std::vector<float>(12, 3000.0f),
     36000,
     {"Sign test:  P-value =  .0005", "Wilcoxon signed-rank test:  P-value =  .0005",
      "** Your data set requires a storage array of   36001 elements.",
      "   At present, the array contains  36000 elements."}},
    {"pitman_needs_exactly_36000",
     twelve_of(2999.0f, 3000.0f),
     36000,
     {"Sign test:  P-value =  .0005", "Wilcoxon signed-rank test:  P-value =  .0005",
      "Pitman randomization test:  P-value =  .0005"}},
    {"small_storage_100",
     {300, 200, 250, -100, 80},
     100,
     {"Sign test:  P-value =  .3750", "Wilcoxon signed-rank test:  P-value =  .1875",
      "** Your data set requires a storage array of     931 elements.",
      "   At present, the array contains    100 elements."}},
    {"same_data_full_storage",
     {300, 200, 250, -100, 80},
     36000,
     {"Sign test:  P-value =  .3750", "Wilcoxon signed-rank test:  P-value =  .1875",
      "Pitman randomization test:  P-value =  .1875"}},
    {"one_nonzero_difference",
     {0, 5, 0},
     36000,
     {"Sign test:  P-value = 1.0000", "Wilcoxon signed-rank test:  P-value = 1.0000",
      "Pitman randomization test:  P-value = 1.0000"}},
    {"equal_differences",
     {2, 2, 2, 2},
     36000,
     {"Sign test:  P-value =  .1250", "Wilcoxon signed-rank test:  P-value =  .1250",
      "Pitman randomization test:  P-value =  .1250"}},
};

class PairedTable : public ::testing::TestWithParam<PairedCase> {};

TEST_P(PairedTable, WritesThePValueLinesOrTheStorageReport) {
  const auto storage = std::make_unique<Storage>();
  EXPECT_EQ(run_paired(GetParam().differences, GetParam().storage_size, *storage),
            GetParam().lines);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PairedTable, ::testing::ValuesIn(kPairedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Calls paired_tests directly, since run_paired expects status 0 and this run ends with 1.
TEST(PairedTests, AllZeroEndsTheRunBeforeAnyLine) {
  const auto storage = std::make_unique<Storage>();
  Observations work;
  Observations scaled = testing::observations_of({0, 0, 0});
  const auto run = run_session({}, [&](console::Console& c) {
    paired_tests(work, scaled, 3, *storage, storage_size, c.user());
  });
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(shown_lines(run.screen), std::vector<std::string>{"All observations are 0."});
}

TEST(PairedTests, NonzeroValuesMoveToTheFrontInOrder) {
  const auto storage = std::make_unique<Storage>();
  Observations work;
  Observations scaled = testing::observations_of({0, 4, 0, -2, 7});
  run_session({}, [&](console::Console& c) {
    paired_tests(work, scaled, 5, *storage, storage_size, c.user());
  });
  // Three nonzero values remain, so positions 1 to 3 are compared; what stays behind at 4 and 5 is
  // left open.
  EXPECT_EQ(scaled(1), 4.0f);
  EXPECT_EQ(scaled(2), -2.0f);
  EXPECT_EQ(scaled(3), 7.0f);
}

// Whatever an earlier problem left in the storage does not matter, and
// nothing past the elements the distribution needs is touched.
TEST(PairedTests, UsesOnlyTheElementsItNeeds) {
  const auto storage = std::make_unique<Storage>();
  // A count of assignments is never negative, so -7 marks an untouched element and would also
  // spoil the P-value if it were taken for a starting count.
  storage->fill(-7.0f);
  const auto lines = run_paired({300, 200, 250, -100, 80}, 931, *storage);
  // A storage report would make four lines; three mean that the limit of 931 was just enough.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2], "Pitman randomization test:  P-value =  .1875");
  // Here storage_size is the library's constant; inside run_paired the parameter of the same name
  // hides it.
  for (std::int32_t i = 932; i <= storage_size; ++i) ASSERT_EQ((*storage)(i), -7.0f) << i;
}

// Pitman's P-value against a count over every sign assignment.
double enumerated_pitman(const std::vector<float>& d) {
  // The differences must be whole numbers, since the casts to long drop fractions, and fewer than
  // 32, since the masks are shifted in an unsigned.
  const auto m = static_cast<int>(d.size());
  long observed = 0;
  for (float v : d) observed += v > 0 ? static_cast<long>(v) : 0;
  double low = 0, high = 0;
  // A set bit gives that difference a plus sign. For 300, 200, 250, -100, 80 the observed sum is
  // 830, reached by all plus, by leaving out 100 and by leaving out 80: 2 x 3 / 32 = .1875.
  for (unsigned mask = 0; mask < (1u << m); ++mask) {
    long sum = 0;
    for (int i = 0; i < m; ++i) {
      if ((mask >> i) & 1u) sum += static_cast<long>(std::fabs(d[static_cast<std::size_t>(i)]));
    }
    if (sum <= observed) ++low;
    if (sum >= observed) ++high;
  }
  // The observed sum counts in both tails, so doubling can pass 1: for 2 and -2 both tails hold 3
  // of 4 assignments, 1.5 before the cap.
  return std::min(1.0, 2.0 * std::min(low, high) / std::ldexp(1.0, m));
}

TEST(PairedTests, PitmanMatchesEnumerationOfSignAssignments) {
  const auto storage = std::make_unique<Storage>();
  std::mt19937 random(20261222);
  for (int trial = 0; trial < 200; ++trial) {
    // At most 12 magnitudes of at most 40 keep the sum within 480 and the enumeration within 4096
    // masks.
    const int m = 1 + static_cast<int>(random() % 12);
    std::vector<float> d;
    for (int i = 0; i < m; ++i) {
      const int magnitude = 1 + static_cast<int>(random() % 40);
      d.push_back(static_cast<float>(random() % 2 ? magnitude : -magnitude));
    }
    const auto lines = run_paired(d, storage_size, *storage);
    ASSERT_EQ(lines.size(), 3u);
    const double shown = std::stod(lines[2].substr(lines[2].rfind('=') + 1));
    // The screen shows four decimals, so the printed figure may be off by half a unit of the last
    // one.
    ASSERT_NEAR(shown, enumerated_pitman(d), 0.00005 + 1e-9) << "trial " << trial;
  }
}

// Beyond 24 scores the counts are rounded and no longer add up to 2^m exactly:
// the upper tail of a statistic at or near its largest value must still be
// its own few assignments, never 2^m minus an inexact lower sum (which went
// below 0). With scores 1..m all plus, exactly one assignment reaches the
// observed sum, and m - 1 of the others lie within 1 of it.
TEST(PairedTests, UpperTailOfManyScoresIsItsOwnCount) {
  const auto storage = std::make_unique<Storage>();
  for (const std::int32_t m : {30, 40, 60}) {
    Observations scores;
    for (std::int32_t i = 1; i <= m; ++i) scores(i) = static_cast<float>(i);
    const ExactTestResult r = signed_sum_tails(scores, m, *storage, storage_size);
    ASSERT_TRUE(r.fits) << m;
    const double all = std::ldexp(1.0, m);
    EXPECT_EQ(r.upper_count, 1.0) << m;
    // The tolerance is relative: at m = 60 the P-value is about 1.7e-18, and a fixed tolerance
    // would accept 0 as well.
    EXPECT_NEAR(r.p_value, 2.0 / all, 1e-6 * 2.0 / all) << m;
    // Only score 1 turns negative, which lowers the observed sum by 1.
    for (std::int32_t i = 1; i <= m; ++i) scores(i) = static_cast<float>(i == 1 ? -1 : i);
    const ExactTestResult near_top = signed_sum_tails(scores, m, *storage, storage_size);
    // Sums of at least the observed one (the largest less 1): the largest
    // itself and the one leaving out score 1.
    EXPECT_EQ(near_top.upper_count, 2.0) << m;
    EXPECT_GE(near_top.p_value, 0.0f) << m;
  }
}

struct RankCase {
  const char* name;
  std::vector<float> values;
  std::vector<float> ranks;
};

// If any mid-rank is a half, the whole set is doubled, which keeps ranks whole and leaves the
// P-value as it was: 3, -1, -1, 2, 5, -2 has ranks 5, 1.5, 1.5, 3.5, 6, 3.5. Three tied values at
// places 2 to 4 share the whole rank 3, so nothing is doubled there. Fractions are cut before
// ranking, so 2.9 and 2.1 tie as 2.
const std::vector<RankCase> kRankCases = {
    {"distinct_halved", {1, 2, 3, 4, 5, -6, 7, 8}, {1, 2, 3, 4, 5, -6, 7, 8}},
    {"half_ranks_doubled", {3, -1, -1, 2, 5, -2}, {10, -3, -3, 7, 12, -7}},
    {"pair_of_ties_doubled", {-1, -1, 2, 3}, {-3, -3, 6, 8}},
    {"odd_tie_group_halved", {5, -5, 5, 1}, {3, -3, 3, 1}},
    {"magnitudes_truncated", {2.9f, -2.1f, 7}, {3, -3, 6}},
};

class RankTable : public ::testing::TestWithParam<RankCase> {};

TEST_P(RankTable, SignedMidRanks) {
  const auto& c = GetParam();
  Observations values;
  for (std::size_t i = 0; i < c.values.size(); ++i)
    values(static_cast<std::int32_t>(i) + 1) = c.values[i];
  Observations ranks;
  signed_ranks(ranks, values, static_cast<std::int32_t>(c.values.size()));
  for (std::size_t i = 0; i < c.ranks.size(); ++i) {
    EXPECT_EQ(ranks(static_cast<std::int32_t>(i) + 1), c.ranks[i]) << "rank " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RankTable, ::testing::ValuesIn(kRankCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kervantis
