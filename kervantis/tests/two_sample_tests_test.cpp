// The two-sample tests: Wilcoxon-Mann-Whitney and Pitman P-values from the
// size-and-sum table, and the storage reports that replace a line.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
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

// Checks the two-sample tests by their screen lines against a table of cases, and Pitman's P-value
// against a count over every split of small random problems. run_two_samples lays sample 1 and
// then sample 2 into one array, runs two_sample_tests in a console session and returns the
// non-blank lines. The caller owns the Storage and passes a limit that may be smaller than the
// array. Two further tests look at what the call leaves behind in the values and in the storage.
struct TwoSampleCase {
  const char* name;
  std::vector<float> sample1;
  std::vector<float> sample2;
  std::int32_t storage_size;
  std::vector<std::string> lines;
};

// two_sample_tests tells the samples apart by position alone: 1 to n1 is sample 1, the rest up to
// n is sample 2. The values are shifted in place, so it gets a local array and not the caller's
// vectors.
std::vector<std::string> run_two_samples(const std::vector<float>& sample1,
                                         const std::vector<float>& sample2,
                                         std::int32_t storage_size, Storage& storage) {
  Observations work;
  Observations scaled;
  std::int32_t n = 0;
  // n is raised before use, so the first value lands at index 1 and n ends as the total; with both
  // samples empty it stays 0.
  for (float v : sample1) scaled(++n) = v;
  for (float v : sample2) scaled(++n) = v;
  const auto n1 = static_cast<std::int32_t>(sample1.size());
  const auto n2 = static_cast<std::int32_t>(sample2.size());
  const auto run = run_session({}, [&](console::Console& c) {
    two_sample_tests(work, scaled, n1, n2, n, storage, storage_size, c.user());
  });
  EXPECT_EQ(run.status, 0);
  return shown_lines(run.screen);
}

// Both numbers come already padded, the need to 8 characters and the size to 7, because the lines
// are compared character by character.
std::vector<std::string> storage_report(const char* need, const char* size) {
  return {std::string("** Your data set requires a storage array of") + need + " elements.",
          std::string("   At present, the array contains") + size + " elements."};
}

// Joins the parts in the order given, which must be the order on the screen: Wilcoxon-Mann-Whitney
// first, then Pitman.
std::vector<std::string> lines_of(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// These two strings must stay above the table: objects at namespace scope are initialized in the
// order of their definitions, and the table's initializer reads them.
const std::string kWmw = "Wilcoxon-Mann-Whitney test:  P-value =";
const std::string kPitman = "Pitman randomization test:  P-value =";

// Each test is checked against the limit by itself, so with 131 elements both lines become
// reports, and with 203 only Pitman's does. The tests can differ on the same data: for 5, 7, 8, 1
// against 2, 3, 4, sample 2 has rank sum 9, which 7 of the 35 triples of ranks do not exceed,
// giving 14 / 35 = .4000, but only 6 triples of the values stay within 9, giving 12 / 35 = .3429.
const std::vector<TwoSampleCase> kTwoSampleCases = {
    {"first_example", {1, 4, 6}, {2, 8, 9, 10}, 36000, {kWmw + "  .2286", kPitman + "  .2286"}},
    {"pitman_storage_203",
     {1, 4, 6},
     {2, 8, 9, 10},
     203,
     lines_of({{kWmw + "  .2286"}, storage_report("     204", "    203")})},
    {"pitman_storage_exactly_204",
     {1, 4, 6},
     {2, 8, 9, 10},
     204,
     {kWmw + "  .2286", kPitman + "  .2286"}},
    {"wilcoxon_storage_131",
     {1, 4, 6},
     {2, 8, 9, 10},
     131,
     lines_of({storage_report("     132", "    131"), storage_report("     204", "    131")})},
    {"larger_first_sample",
     {5, 7, 8, 1},
     {2, 3, 4},
     36000,
     {kWmw + "  .4000", kPitman + "  .3429"}},
    {"ties_doubled_ranks",
     {3, 3, 5, 1, 1},
     {2, 7, 3},
     36000,
     {kWmw + "  .5357", kPitman + "  .4286"}},
    {"two_against_four",
     {10, 20},
     {30, 40, 15, 25},
     36000,
     {kWmw + "  .2667", kPitman + "  .2667"}},
    {"pitman_need_5706_fits",
     {100, 250, 300},
     {20, 0, 90},
     5706,
     {kWmw + "  .1000", kPitman + "  .1000"}},
    {"pitman_need_5706",
     {100, 250, 300},
     {20, 0, 90},
     5705,
     lines_of({{kWmw + "  .1000"}, storage_report("    5706", "   5705")})},
    {"pitman_need_4255",
     {100, 250},
     {300, 20, 0, 90},
     4254,
     lines_of({{kWmw + "  .5333"}, storage_report("    4255", "   4254")})},
    {"pitman_need_5205",
     {100, 250, 300, 20},
     {0, 90},
     5204,
     lines_of({{kWmw + "  .2667"}, storage_report("    5205", "   5204")})},
    {"pitman_need_256008",
     {1000, 2500, 3000, 4000, 5000},
     {200, 0, 900, 6000, 7000},
     36000,
     lines_of({{kWmw + "  .6905"}, storage_report("  256008", "  36000")})},
    {"all_values_equal", {3, 3, 3}, {3, 3}, 36000, {kWmw + " 1.0000", kPitman + " 1.0000"}},
    {"first_sample_empty", {}, {1, 2, 3, 4, 5}, 36000, {kWmw + " 1.0000", kPitman + " 1.0000"}},
    {"second_sample_empty", {4, 1, 3}, {}, 36000, {kWmw + " 1.0000", kPitman + " 1.0000"}},
    {"both_empty", {}, {}, 36000, {kWmw + " 1.0000", kPitman + " 1.0000"}},
    {"negative_values_shifted",
     {-5, -2, -1},
     {-9, -8, -7, -6},
     36000,
     {kWmw + "  .0571", kPitman + "  .0571"}},
};

class TwoSampleTable : public ::testing::TestWithParam<TwoSampleCase> {};

TEST_P(TwoSampleTable, WritesThePValueLinesOrTheStorageReport) {
  const auto storage = std::make_unique<Storage>();
  const auto& c = GetParam();
  EXPECT_EQ(run_two_samples(c.sample1, c.sample2, c.storage_size, *storage), c.lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, TwoSampleTable, ::testing::ValuesIn(kTwoSampleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TwoSampleTests, ShiftsTheValuesInPlace) {
  const auto storage = std::make_unique<Storage>();
  Observations work;
  Observations scaled = testing::observations_of({12, 15, 10, 11});
  run_session({}, [&](console::Console& c) {
    two_sample_tests(work, scaled, 2, 2, 4, *storage, storage_size, c.user());
  });
  // The smallest value of both samples together, 10, is taken off each one, and the order stays.
  EXPECT_EQ(scaled(1), 2.0f);
  EXPECT_EQ(scaled(2), 5.0f);
  EXPECT_EQ(scaled(3), 0.0f);
  EXPECT_EQ(scaled(4), 1.0f);
}

// The re-lays of the table stay within the need worked out beforehand.
TEST(TwoSampleTests, UsesOnlyTheElementsItNeeds) {
  const auto storage = std::make_unique<Storage>();
  storage->fill(-7.0f);
  const auto lines = run_two_samples({100, 250, 300}, {20, 0, 90}, 5706, *storage);
  // Two lines mean two P-values; a report in place of one would make three.
  ASSERT_EQ(lines.size(), 2u);
  for (std::int32_t i = 5707; i <= storage_size; ++i) ASSERT_EQ((*storage)(i), -7.0f) << i;
}

// The two-sided P-value of sample 1's sum counted over every split.
double enumerated_split_p_value(const std::vector<long>& scores, int n1) {
  // Needs n1 from 0 to n and fewer than 32 scores, as the masks are shifted in an unsigned. At
  // least one split then exists, so the division at the end is never by 0.
  const auto n = static_cast<int>(scores.size());
  long observed = 0;
  for (int i = 0; i < n1; ++i) observed += scores[static_cast<std::size_t>(i)];
  double low = 0, high = 0, splits = 0;
  for (unsigned mask = 0; mask < (1u << n); ++mask) {
    // A set bit puts that score into sample 1, so only masks with exactly n1 bits are splits; 3 of
    // 7 leaves 35 of the 128 masks.
    if (std::popcount(mask) != n1) continue;
    long sum = 0;
    for (int i = 0; i < n; ++i) {
      if ((mask >> i) & 1u) sum += scores[static_cast<std::size_t>(i)];
    }
    ++splits;
    if (sum <= observed) ++low;
    if (sum >= observed) ++high;
  }
  // The observed split lies in both tails, so the doubled share can pass 1 and is capped. With an
  // empty sample the only split gives 2 x 1 / 1, shown as 1.0000.
  return std::min(1.0, 2.0 * std::min(low, high) / splits);
}

// Random small problems, many ties and every split of the sizes, so that the
// widening, trimming and dropping re-lays all come into play.
TEST(TwoSampleTests, PitmanMatchesEnumerationOfSplits) {
  const auto storage = std::make_unique<Storage>();
  std::mt19937 random(19851210);
  for (int trial = 0; trial < 300; ++trial) {
    const int n = 1 + static_cast<int>(random() % 12);
    // The remainder by n + 1 lets n1 run from 0 to n, so either sample can be empty.
    const int n1 = static_cast<int>(random() % static_cast<unsigned>(n + 1));
    std::vector<long> scores;
    for (int i = 0; i < n; ++i) {
      // Small values from 0 to 5 make the ties; about one in four gets up to 39 more, which
      // spreads the sums.
      scores.push_back(static_cast<long>(random() % 6) + (random() % 4 == 0 ? random() % 40 : 0));
    }
    const long smallest = *std::min_element(scores.begin(), scores.end());
    std::vector<float> sample1, sample2;
    for (int i = 0; i < n; ++i) {
      (i < n1 ? sample1 : sample2)
          .push_back(static_cast<float>(scores[static_cast<std::size_t>(i)]));
    }
    // The samples above keep their unshifted values. Taking the smallest off here does not change
    // the count, since every split has n1 scores and all sums drop by the same n1 x smallest.
    for (long& s : scores) s -= smallest;
    const auto lines = run_two_samples(sample1, sample2, storage_size, *storage);
    ASSERT_EQ(lines.size(), 2u);
    const double shown = std::stod(lines[1].substr(lines[1].rfind('=') + 1));
    // Half a unit of the fourth printed decimal, plus a little for rounding in the calculation.
    ASSERT_NEAR(shown, enumerated_split_p_value(scores, n1), 0.00005 + 1e-6)
        << "trial " << trial << " n1 " << n1 << " n " << n;
  }
}

}  // namespace
}  // namespace kervantis
