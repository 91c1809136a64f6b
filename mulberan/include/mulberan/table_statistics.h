// The arithmetic of the four analyses of tables of counts, apart from their
// dialogues: totals and chi-square statistics of a contingency table, the
// Mantel-Haenszel sums over 2 x 2 strata, McNemar's statistic, and the
// isotonic fit and statistic of Bartholomew's test. All in single precision,
// every named quantity a float rounded where it is assigned.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace mulberan {

// ---------------------------------------------------------------------------
// Contingency tables of up to 5 rows and 10 columns.

inline constexpr std::int32_t max_table_rows = 5;
inline constexpr std::int32_t max_table_columns = 10;

// The counts O(i, j), 1-based, stored column by column; only the first rows
// and columns of the current table are used.
struct ContingencyTable {
  std::array<std::int32_t, max_table_rows * max_table_columns> cells{};

  std::int32_t& count(std::int32_t i, std::int32_t j) {
    return cells[static_cast<std::size_t>((j - 1) * max_table_rows + (i - 1))];
  }
  std::int32_t count(std::int32_t i, std::int32_t j) const {
    return cells[static_cast<std::size_t>((j - 1) * max_table_rows + (i - 1))];
  }
};

// Row totals R(i), column totals C(j) (1-based, element 0 unused) and the
// grand total N, a real summed from the row totals in row order. The totals
// are whole numbers held in 64 bits, so that ten 32-bit counts cannot overflow.
struct ContingencyTotals {
  std::array<std::int64_t, max_table_rows + 1> row{};
  std::array<std::int64_t, max_table_columns + 1> column{};
  float grand = 0.0f;
};

// The totals of the first rows x columns of table: column totals first, then
// row totals, each added to N as a real.
ContingencyTotals contingency_totals(const ContingencyTable& table, std::int32_t rows,
                                     std::int32_t columns);

// True when some row or column total, or N, is 0: an expected count would be
// 0 and the statistic undefined.
bool has_zero_total(const ContingencyTotals& totals, std::int32_t rows, std::int32_t columns);

// Expected count E(i, j) = R(i) C(j) / N.
float expected_count(const ContingencyTotals& totals, std::int32_t i, std::int32_t j);

// Pearson's X = sum (O - E)^2 / E, rows outer, columns inner.
float pearson_chisq(const ContingencyTable& table, const ContingencyTotals& totals,
                    std::int32_t rows, std::int32_t columns);

// Yates's continuity-corrected statistic of a 2 x 2 table,
// sum (|O - E| - 0.5)^2 / E (|O - E| - 0.5 is not clamped at 0).
float yates_chisq(const ContingencyTable& table, const ContingencyTotals& totals);

// ---------------------------------------------------------------------------
// Mantel-Haenszel test over 2 x 2 strata (cells a b / c d).

struct MantelHaenszelSums {
  float s1 = 0.0f;  // sum of a - (a + b)(a + c)/n, observed minus expected
  float s2 = 0.0f;  // sum of (a + b)(c + d)(a + c)(b + d)/(n^2 (n - 1)), its variance
  float s3 = 0.0f;  // sum of a d / n
  float s4 = 0.0f;  // sum of b c / n
  float s5 = 0.0f;  // sum of w ln(a d / (b c)), w = 1/(1/a + 1/b + 1/c + 1/d)
  float s6 = 0.0f;  // sum of w
};

// True when a stratum cannot be used: a cell of 0 or below (its odds ratio or
// log odds ratio is undefined).
bool stratum_has_nonpositive_cell(float a, float b, float c, float d);

// True when the stratum's counts add up to 1 or less: the variance term's
// denominator n^2 (n - 1) is 0 or negative.
bool stratum_total_too_small(float a, float b, float c, float d);

// Adds one stratum's terms to s1 ... s6, in that order.
void add_stratum(MantelHaenszelSums& sums, float a, float b, float c, float d);

// The continuity-corrected statistic (|s1| - 0.5)^2 / s2.
float mantel_haenszel_chisq(const MantelHaenszelSums& sums);

// ---------------------------------------------------------------------------
// McNemar's test from the two discordant cells.

// (2 min(b, c) - (b + c) + 1)^2 / (b + c), that is (|b - c| - 1)^2 / (b + c).
float mcnemar_chisq(float b, float c);

// ---------------------------------------------------------------------------
// Bartholomew's test for proportions that increase over ordered columns.

inline constexpr std::int32_t max_ordered_columns = 10;

// Pool-adjacent-violators for a non-decreasing sequence: for each column j
// from the second on whose proportion is strictly below its left neighbour's,
// pool it with that neighbour and further columns to the left while the
// pooled value stays below the next one, weights n. proportions is
// overwritten with the fitted values.
void pool_adjacent_violators(std::span<float> proportions, std::span<const float> weights);

// sum n(j) (p(j) - pbar)^2 / (pbar (1 - pbar)) over the fitted proportions.
float order_restriction_chisq(std::span<const float> proportions, std::span<const float> weights,
                              float overall_proportion);

// The index sqrt(n1 n3 / ((n1 + n2)(n2 + n3))) of three adjacent columns,
// for looking the statistic up in a table of its distribution.
float bartholomew_index(float n1, float n2, float n3);

}  // namespace mulberan
