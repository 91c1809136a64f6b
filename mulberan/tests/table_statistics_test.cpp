// The arithmetic of the analyses of tables of counts, against hand
// calculations and the worked figures of the tests' own examples.
#include "mulberan/table_statistics.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace mulberan {
namespace {

ContingencyTable make_table(std::initializer_list<std::initializer_list<std::int32_t>> rows) {
  ContingencyTable table;
  std::int32_t i = 0;
  for (const auto& row : rows) {
    ++i;
    std::int32_t j = 0;
    for (std::int32_t v : row) table.count(i, ++j) = v;
  }
  return table;
}

// ---------------------------------------------------------------------------
struct ContingencyCase {
  const char* what;
  std::vector<std::vector<std::int32_t>> counts;
  float pearson;
  float yates;  // checked for 2 x 2 tables only
};

class ContingencyStatistics : public testing::TestWithParam<ContingencyCase> {};

TEST_P(ContingencyStatistics, PearsonAndYates) {
  const ContingencyCase& c = GetParam();
  ContingencyTable table;
  const auto rows = static_cast<std::int32_t>(c.counts.size());
  const auto columns = static_cast<std::int32_t>(c.counts[0].size());
  for (std::int32_t i = 1; i <= rows; ++i) {
    for (std::int32_t j = 1; j <= columns; ++j) {
      table.count(i, j) =
          c.counts[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)];
    }
  }
  const ContingencyTotals totals = contingency_totals(table, rows, columns);
  ASSERT_FALSE(has_zero_total(totals, rows, columns));
  EXPECT_NEAR(pearson_chisq(table, totals, rows, columns), c.pearson, 1e-5f * (1.0f + c.pearson));
  if (rows == 2 && columns == 2) {
    EXPECT_NEAR(yates_chisq(table, totals), c.yates, 1e-5f * (1.0f + c.yates));
  }
}

// Expected counts by hand: R(i) C(j) / N.
INSTANTIATE_TEST_SUITE_P(
    HandCalculations, ContingencyStatistics,
    testing::Values(
        // E = 12 18 / 28 42, every |O - E| = 2.
        ContingencyCase{"two_by_two",
                        {{10, 20}, {30, 40}},
                        4.0f / 12 + 4.0f / 18 + 4.0f / 28 + 4.0f / 42,
                        2.25f * (1.0f / 12 + 1.0f / 18 + 1.0f / 28 + 1.0f / 42)},
        // O = E: Yates's term (|0| - 0.5)^2 / 5 is not clamped, so 4 * 0.25 / 5.
        ContingencyCase{"independent_two_by_two", {{5, 5}, {5, 5}}, 0.0f, 0.2f},
        // E = 2 everywhere.
        ContingencyCase{"two_by_three", {{1, 2, 3}, {3, 2, 1}}, 2.0f, 0.0f},
        ContingencyCase{"three_by_two", {{1, 3}, {2, 2}, {3, 1}}, 2.0f, 0.0f},
        // One row or one column: O = E, the statistic is 0.
        ContingencyCase{"one_row", {{3, 5, 7}}, 0.0f, 0.0f},
        ContingencyCase{"one_column", {{4}, {9}}, 0.0f, 0.0f},
        // Full 5 x 10: row i holds i in every column; the rows are
        // proportional, so the statistic is 0.
        ContingencyCase{"largest_table_proportional_rows",
                        {std::vector<std::int32_t>(10, 1), std::vector<std::int32_t>(10, 2),
                         std::vector<std::int32_t>(10, 3), std::vector<std::int32_t>(10, 4),
                         std::vector<std::int32_t>(10, 5)},
                        0.0f,
                        0.0f}),
    [](const testing::TestParamInfo<ContingencyCase>& info) {
      return std::string(info.param.what);
    });

TEST(ContingencyTotalsTest, SumsOnlyTheCurrentRowsAndColumns) {
  // Counts left over outside the current 2 x 2 do not enter the totals.
  ContingencyTable table = make_table({{1, 2, 99}, {3, 4, 99}, {99, 99, 99}});
  const ContingencyTotals totals = contingency_totals(table, 2, 2);
  EXPECT_EQ(totals.row[1], 3);
  EXPECT_EQ(totals.row[2], 7);
  EXPECT_EQ(totals.column[1], 4);
  EXPECT_EQ(totals.column[2], 6);
  EXPECT_EQ(totals.grand, 10.0f);
}

TEST(ContingencyTotalsTest, LargestCountsDoNotOverflowTheTotals) {
  constexpr std::int32_t big = 2147483647;
  ContingencyTable table = make_table({{big, big}, {big, 1}});
  const ContingencyTotals totals = contingency_totals(table, 2, 2);
  EXPECT_EQ(totals.row[1], 2LL * big);
  EXPECT_EQ(totals.column[2], std::int64_t{big} + 1);
  EXPECT_FALSE(has_zero_total(totals, 2, 2));
  EXPECT_TRUE(std::isfinite(pearson_chisq(table, totals, 2, 2)));
}

TEST(ContingencyTotalsTest, ZeroTotalsAreFound) {
  struct Case {
    const char* what;
    ContingencyTable table;
    bool zero;
  };
  const Case cases[] = {
      {"zero row", make_table({{0, 0}, {3, 4}}), true},
      {"zero column", make_table({{0, 2}, {0, 4}}), true},
      // Negative counts, taken as typed, can cancel in N alone.
      {"zero grand total", make_table({{2, -1}, {-3, 2}}), true},
      {"zero cell only", make_table({{0, 2}, {3, 4}}), false},
  };
  for (const Case& c : cases) {
    const ContingencyTotals totals = contingency_totals(c.table, 2, 2);
    EXPECT_EQ(has_zero_total(totals, 2, 2), c.zero) << c.what;
  }
}

// ---------------------------------------------------------------------------
TEST(MantelHaenszelTest, OneStratumWorkedExample) {
  MantelHaenszelSums sums;
  add_stratum(sums, 10, 5, 5, 10);
  EXPECT_NEAR(sums.s1, 2.5f, 1e-6f);                      // 10 - 15 * 15 / 30
  EXPECT_NEAR(sums.s2, 50625.0f / 26100.0f, 1e-6f);       // 15^4 / (30^2 * 29)
  EXPECT_NEAR(sums.s3 / sums.s4, 4.0f, 1e-6f);            // (100/30) / (25/30)
  EXPECT_NEAR(sums.s6, 1.0f / 0.6f, 1e-6f);               // 1 / (1/10 + 1/5 + 1/5 + 1/10)
  EXPECT_NEAR(sums.s5 / sums.s6, std::log(4.0f), 1e-6f);  // the log odds ratio
  EXPECT_NEAR(mantel_haenszel_chisq(sums), 4.0f * 26100.0f / 50625.0f, 1e-5f);  // 2.062
}

TEST(MantelHaenszelTest, StrataAccumulate) {
  MantelHaenszelSums sums;
  add_stratum(sums, 10, 5, 5, 10);
  add_stratum(sums, 10, 5, 5, 10);
  EXPECT_NEAR(sums.s1, 5.0f, 1e-6f);
  // (|5| - 0.5)^2 / (2 * 1.93966)
  EXPECT_NEAR(mantel_haenszel_chisq(sums), 20.25f / (2.0f * 50625.0f / 26100.0f), 1e-5f);
  // Odd ratios of 1 and 9 (same weights) pool to 3 on the log scale.
  MantelHaenszelSums mixed;
  add_stratum(mixed, 3, 1, 1, 3);
  add_stratum(mixed, 1, 3, 3, 1);
  EXPECT_NEAR(mixed.s5 / mixed.s6, 0.0f, 1e-6f);
  EXPECT_NEAR(mixed.s3 / mixed.s4, 1.0f, 1e-6f);
}

TEST(MantelHaenszelTest, MantelHaenszelChisqIsNotClampedBelowHalf) {
  MantelHaenszelSums sums;
  add_stratum(sums, 5, 5, 5, 5);  // s1 = 0, so (|0| - 0.5)^2 / s2
  EXPECT_NEAR(mantel_haenszel_chisq(sums), 0.25f / (10.0f * 10 * 10 * 10 / (400.0f * 19)), 1e-6f);
}

// Counts in the billions: the products of margins and of cells are formed in
// double, each sum rounded to single precision as it is assigned.
TEST(MantelHaenszelTest, CountsBeyondSinglePrecisionProducts) {
  MantelHaenszelSums sums;
  add_stratum(sums, 3e9f, 1.5e9f, 1.5e9f, 3e9f);
  // n = 9e9 is not exact in single precision (its neighbours are 1024 apart),
  // so the figures agree with the exact ones to about 1 part in 10^6.
  EXPECT_NEAR(sums.s1, 7.5e8f, 750.0f);    // 3e9 - 4.5e9^2 / 9e9
  EXPECT_NEAR(sums.s2, 5.625e8f, 562.0f);  // 4.5e9^4 / (9e9^2 (9e9 - 1))
  EXPECT_NEAR(sums.s3 / sums.s4, 4.0f, 1e-6f);
  EXPECT_NEAR(mantel_haenszel_chisq(sums), 999999998.56f, 1000.0f);
  // Cells of 1e20: a d and b c are 1e40 and 4e40; their ratio is 1/4.
  MantelHaenszelSums huge;
  add_stratum(huge, 1e20f, 2e20f, 2e20f, 1e20f);
  EXPECT_NEAR(huge.s3 / huge.s4, 0.25f, 1e-6f);
  EXPECT_NEAR(huge.s5 / huge.s6, std::log(0.25f), 1e-6f);
  // Four tiny cells: their product 1e-48 is 0 in single precision, not in double.
  EXPECT_FALSE(stratum_has_nonpositive_cell(1e-12f, 1e-12f, 1e-12f, 1e-12f));
}

TEST(MantelHaenszelTest, UnusableStrata) {
  struct Case {
    float a, b, c, d;
    bool nonpositive;
    bool too_small;
  };
  const Case cases[] = {
      {10, 5, 5, 10, false, false},
      {0, 5, 5, 10, true, false},
      {10, 5, 5, -1, true, false},
      {-1, -1, 5, 10, true, false},  // the product is positive, the counts are not
      {-1, -1, -1, -1, true, true},
      {0.25f, 0.25f, 0.25f, 0.25f, false, true},  // n = 1: n^2 (n - 1) is 0
      {0.2f, 0.2f, 0.2f, 0.2f, false, true},      // n < 1: a negative variance
      {0.5f, 0.5f, 0.5f, 0.5f, false, false},     // n = 2
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stratum_has_nonpositive_cell(c.a, c.b, c.c, c.d), c.nonpositive)
        << c.a << " " << c.b << " " << c.c << " " << c.d;
    EXPECT_EQ(stratum_total_too_small(c.a, c.b, c.c, c.d), c.too_small)
        << c.a << " " << c.b << " " << c.c << " " << c.d;
  }
}

// ---------------------------------------------------------------------------
TEST(McNemarTest, ContinuityCorrectedStatistic) {
  struct Case {
    float b, c, x;
  };
  const Case cases[] = {
      {3, 3, 1.0f / 6.0f},                             // (|0| - 1)^2 / 6: not 0
      {3, 4, 0.0f},                                    // |b - c| = 1
      {4, 3, 0.0f},           {10, 2, 49.0f / 12.0f},  // (8 - 1)^2 / 12
      {2, 10, 49.0f / 12.0f},                          // the order does not matter
      {0.5f, 2.0f, 0.1f},                              // fractions as typed: (1.5 - 1)^2 / 2.5
      {0, 1, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(mcnemar_chisq(c.b, c.c), c.x, 1e-6f) << c.b << " " << c.c;
  }
  // A cell of 1e20: (1e20 - 1)^2 / 1e20 = 1e20, though the square is 1e40.
  EXPECT_NEAR(mcnemar_chisq(1e20f, 0.0f), 1e20f, 1e14f);
}

// ---------------------------------------------------------------------------
struct PoolingCase {
  const char* what;
  std::vector<float> proportions;
  std::vector<float> weights;
  std::vector<float> fitted;
};

class Pooling : public testing::TestWithParam<PoolingCase> {};

TEST_P(Pooling, GivesTheIsotonicFit) {
  const PoolingCase& c = GetParam();
  std::vector<float> p = c.proportions;
  pool_adjacent_violators(p, c.weights);
  ASSERT_EQ(p.size(), c.fitted.size());
  for (std::size_t j = 0; j < p.size(); ++j)
    EXPECT_NEAR(p[j], c.fitted[j], 1e-6f) << "column " << j + 1;
}

INSTANTIATE_TEST_SUITE_P(
    HandCalculations, Pooling,
    testing::Values(
        PoolingCase{
            "first_two_pool", {0.5f, 0.3f, 0.8f, 0.9f}, {10, 10, 10, 10}, {0.4f, 0.4f, 0.8f, 0.9f}},
        // The pooled 0.4 meets column 3's 0.4: equal neighbours are not pooled.
        PoolingCase{"equal_neighbour_stays",
                    {0.6f, 0.2f, 0.4f, 0.9f},
                    {10, 10, 10, 10},
                    {0.4f, 0.4f, 0.4f, 0.9f}},
        PoolingCase{
            "unequal_weights", {0.3f, 0.25f, 0.4f}, {10, 20, 10}, {8.0f / 30, 8.0f / 30, 0.4f}},
        PoolingCase{
            "already_ordered", {0.1f, 0.2f, 0.2f, 0.5f}, {5, 7, 9, 11}, {0.1f, 0.2f, 0.2f, 0.5f}},
        // Column 3 falls below the 0.5 of both earlier columns: the block
        // grows to the left over both.
        PoolingCase{
            "block_grows_left", {0.5f, 0.5f, 0.3f}, {10, 10, 10}, {1.3f / 3, 1.3f / 3, 1.3f / 3}},
        // An already pooled block is extended: 0.9, 0.5 pool to 0.7; 0.1
        // pools with column 2 to 0.4 < 0.7, then takes in column 1: 0.5.
        PoolingCase{"pooled_block_extended", {0.9f, 0.5f, 0.1f}, {10, 10, 10}, {0.5f, 0.5f, 0.5f}},
        PoolingCase{"decreasing_throughout",
                    {0.9f, 0.6f, 0.3f, 0.0f},
                    {1, 2, 3, 4},
                    {0.3f, 0.3f, 0.3f, 0.3f}}),
    [](const testing::TestParamInfo<PoolingCase>& info) { return std::string(info.param.what); });

TEST(BartholomewTest, OrderRestrictionStatistic) {
  struct Case {
    std::vector<float> fitted, weights;
    float pbar, chi;
  };
  const Case cases[] = {
      // 10 (2 * 0.225^2 + 0.175^2 + 0.275^2) / (0.625 * 0.375)
      {{0.4f, 0.4f, 0.8f, 0.9f}, {10, 10, 10, 10}, 0.625f, 8.85333f},
      {{0.4f, 0.4f, 0.4f, 0.9f}, {10, 10, 10, 10}, 0.525f, 7.51880f},
      // (30 (0.8/30 - 0.3)^2 + 10 * 0.1^2) / 0.21
      {{8.0f / 30, 8.0f / 30, 0.4f}, {10, 20, 10}, 0.3f, 0.634921f},
      {{0.5f, 0.5f}, {4, 6}, 0.5f, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(order_restriction_chisq(c.fitted, c.weights, c.pbar), c.chi,
                2e-5f * (1.0f + c.chi));
  }
}

TEST(BartholomewTest, Index) {
  EXPECT_NEAR(bartholomew_index(10, 10, 10), 0.5f, 1e-6f);
  EXPECT_NEAR(bartholomew_index(10, 20, 10), 1.0f / 3.0f, 1e-6f);
  EXPECT_NEAR(bartholomew_index(1, 0, 1), 1.0f, 1e-6f);
  // Totals of 1e20: the products 1e40 are formed in double.
  EXPECT_NEAR(bartholomew_index(1e20f, 1e20f, 1e20f), 0.5f, 1e-6f);
}

}  // namespace
}  // namespace mulberan
