// The arithmetic of the four analyses of tables of counts, apart from their
// dialogues: totals and chi-square statistics of a contingency table, the
// Mantel-Haenszel sums over 2 x 2 strata, McNemar's statistic, and the
// isotonic fit and statistic of Bartholomew's test. Each is a template over
// the number type T: the dialogues work in single precision (T = float, the
// default), every named quantity rounded where it is assigned; the
// one-command modes in double precision (T = double), by the same steps.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

namespace mulberan {

// A count taken into double precision, so that the products of counts inside
// one formula cannot pass the single-precision range (about 3.4e38): a product
// of four margins does so once they reach about 4.3e9, a product of two cells
// at about 1.8e19. Only the formula runs in double; its result is rounded to
// the number type where it is assigned.
template <class T>
double wide(T count) {
  return static_cast<double>(count);
}

// ---------------------------------------------------------------------------
// Contingency tables: the dialogue's of up to 5 rows and 10 columns, and the
// one-command mode's of any size.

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

// A table of rows x columns whole counts, sized to the data, stored column
// by column.
struct CountTable {
  std::int32_t rows = 0;
  std::int32_t columns = 0;
  std::vector<std::int64_t> cells;

  CountTable() = default;
  CountTable(std::int32_t r, std::int32_t c)
      : rows(r), columns(c), cells(static_cast<std::size_t>(r) * static_cast<std::size_t>(c)) {}

  std::int64_t& count(std::int32_t i, std::int32_t j) {
    return cells[static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(rows) +
                 static_cast<std::size_t>(i - 1)];
  }
  std::int64_t count(std::int32_t i, std::int32_t j) const {
    return cells[static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(rows) +
                 static_cast<std::size_t>(i - 1)];
  }
};

// Row totals R(i), column totals C(j) (1-based, element 0 unused) and the
// grand total N, a real summed from the row totals in row order. The totals
// are whole numbers held in 64 bits: the dialogue's 32-bit counts cannot
// overflow them, and the one-command mode refuses a table whose counts add
// up to more than 2^62.
template <class T>
struct BasicContingencyTotals {
  std::vector<std::int64_t> row;
  std::vector<std::int64_t> column;
  T grand = T(0);
};
using ContingencyTotals = BasicContingencyTotals<float>;

// The totals of the first rows x columns of table: column totals first, then
// row totals, each added to N as a real.
template <class T = float, class Table>
BasicContingencyTotals<T> contingency_totals(const Table& table, std::int32_t rows,
                                             std::int32_t columns) {
  BasicContingencyTotals<T> totals;
  totals.row.assign(static_cast<std::size_t>(rows) + 1, 0);
  totals.column.assign(static_cast<std::size_t>(columns) + 1, 0);
  for (std::int32_t j = 1; j <= columns; ++j) {
    std::int64_t sum = 0;
    for (std::int32_t i = 1; i <= rows; ++i) sum += table.count(i, j);
    totals.column[static_cast<std::size_t>(j)] = sum;
  }
  for (std::int32_t i = 1; i <= rows; ++i) {
    std::int64_t sum = 0;
    for (std::int32_t j = 1; j <= columns; ++j) sum += table.count(i, j);
    totals.row[static_cast<std::size_t>(i)] = sum;
    totals.grand = totals.grand + static_cast<T>(sum);
  }
  return totals;
}

// True when some row or column total, or N, is 0: an expected count would be
// 0 and the statistic undefined.
template <class T>
bool has_zero_total(const BasicContingencyTotals<T>& totals, std::int32_t rows,
                    std::int32_t columns) {
  if (totals.grand == T(0)) return true;
  for (std::int32_t i = 1; i <= rows; ++i) {
    if (totals.row[static_cast<std::size_t>(i)] == 0) return true;
  }
  for (std::int32_t j = 1; j <= columns; ++j) {
    if (totals.column[static_cast<std::size_t>(j)] == 0) return true;
  }
  return false;
}

// Expected count E(i, j) = R(i) C(j) / N. The product of the two totals is
// formed as a real: as a whole number it could overflow even 64 bits.
template <class T>
T expected_count(const BasicContingencyTotals<T>& totals, std::int32_t i, std::int32_t j) {
  const T expected = static_cast<T>(totals.row[static_cast<std::size_t>(i)]) *
                     static_cast<T>(totals.column[static_cast<std::size_t>(j)]) / totals.grand;
  return expected;
}

// Pearson's X = sum (O - E)^2 / E, rows outer, columns inner.
template <class T, class Table>
T pearson_chisq(const Table& table, const BasicContingencyTotals<T>& totals, std::int32_t rows,
                std::int32_t columns) {
  T x = T(0);
  for (std::int32_t i = 1; i <= rows; ++i) {
    for (std::int32_t j = 1; j <= columns; ++j) {
      const T e = expected_count(totals, i, j);
      const T d = static_cast<T>(table.count(i, j)) - e;
      x = x + d * d / e;
    }
  }
  return x;
}

// Yates's continuity-corrected statistic of a 2 x 2 table,
// sum (|O - E| - 0.5)^2 / E (|O - E| - 0.5 is not clamped at 0).
template <class T, class Table>
T yates_chisq(const Table& table, const BasicContingencyTotals<T>& totals) {
  T y = T(0);
  for (std::int32_t i = 1; i <= 2; ++i) {
    for (std::int32_t j = 1; j <= 2; ++j) {
      const T e = expected_count(totals, i, j);
      const T d = std::fabs(static_cast<T>(table.count(i, j)) - e) - T(0.5);
      y = y + d * d / e;
    }
  }
  return y;
}

// ---------------------------------------------------------------------------
// Mantel-Haenszel test over 2 x 2 strata (cells a b / c d).

template <class T>
struct BasicMantelHaenszelSums {
  T s1 = T(0);  // sum of a - (a + b)(a + c)/n, observed minus expected
  T s2 = T(0);  // sum of (a + b)(c + d)(a + c)(b + d)/(n^2 (n - 1)), its variance
  T s3 = T(0);  // sum of a d / n
  T s4 = T(0);  // sum of b c / n
  T s5 = T(0);  // sum of w ln(a d / (b c)), w = 1/(1/a + 1/b + 1/c + 1/d)
  T s6 = T(0);  // sum of w
};
using MantelHaenszelSums = BasicMantelHaenszelSums<float>;

// True when a stratum cannot be used: a cell of 0 or below (its odds ratio or
// log odds ratio is undefined). The product test catches a zero cell and an
// odd number of negative cells; an even number of negative cells would slip
// through it and give a negative variance or weight, so every cell is also
// checked by itself. In double the product neither overflows nor underflows
// to 0 for any four single-precision counts.
template <class T = float>
bool stratum_has_nonpositive_cell(std::type_identity_t<T> a, std::type_identity_t<T> b,
                                  std::type_identity_t<T> c, std::type_identity_t<T> d) {
  return wide(a) * b * c * d <= 0.0 || a < T(0) || b < T(0) || c < T(0) || d < T(0);
}

// True when the stratum's counts add up to 1 or less: the variance term's
// denominator n^2 (n - 1) is 0 or negative.
template <class T = float>
bool stratum_total_too_small(std::type_identity_t<T> a, std::type_identity_t<T> b,
                             std::type_identity_t<T> c, std::type_identity_t<T> d) {
  const T n = a + b + c + d;
  return n <= T(1);
}

// Adds one stratum's terms to s1 ... s6, in that order.
template <class T>
void add_stratum(BasicMantelHaenszelSums<T>& sums, std::type_identity_t<T> a,
                 std::type_identity_t<T> b, std::type_identity_t<T> c, std::type_identity_t<T> d) {
  const T n = a + b + c + d;
  sums.s1 = static_cast<T>(sums.s1 + (a - (wide(a) + b) * (wide(a) + c) / n));
  sums.s2 = static_cast<T>(sums.s2 + (wide(a) + b) * (wide(c) + d) * (wide(a) + c) * (wide(b) + d) /
                                         (wide(n) * n * (wide(n) - 1.0)));
  sums.s3 = static_cast<T>(sums.s3 + wide(a) * d / n);
  sums.s4 = static_cast<T>(sums.s4 + wide(b) * c / n);
  const T w = static_cast<T>(1.0 / (1.0 / a + 1.0 / b + 1.0 / c + 1.0 / d));
  sums.s5 = static_cast<T>(sums.s5 + w * std::log(wide(a) * d / (wide(b) * c)));
  sums.s6 = sums.s6 + w;
}

// The continuity-corrected statistic (|s1| - 0.5)^2 / s2.
template <class T>
T mantel_haenszel_chisq(const BasicMantelHaenszelSums<T>& sums) {
  const T excess = std::fabs(sums.s1) - T(0.5);
  const T x = excess * excess / sums.s2;
  return x;
}

// The Mantel-Haenszel estimate of the common odds ratio, s3 / s4.
template <class T>
T common_odds_ratio(const BasicMantelHaenszelSums<T>& sums) {
  const T odds_ratio = sums.s3 / sums.s4;
  return odds_ratio;
}

// The confidence limits exp(L -+ z s) for the odds ratio, centred on the
// weighted mean L = s5 / s6 of the strata's log odds ratios, s = 1/sqrt(s6),
// for the two-sided normal critical value z.
template <class T>
std::array<T, 2> odds_ratio_limits(const BasicMantelHaenszelSums<T>& sums, T z) {
  const T log_odds = sums.s5 / sums.s6;
  const T standard_error = T(1) / std::sqrt(sums.s6);
  const T lower = std::exp(log_odds - z * standard_error);
  const T upper = std::exp(log_odds + z * standard_error);
  return {lower, upper};
}

// ---------------------------------------------------------------------------
// McNemar's test from the two discordant cells.

// (2 min(b, c) - (b + c) + 1)^2 / (b + c), that is (|b - c| - 1)^2 / (b + c).
// s = b + c and d = 2 m - s + 1 inside one formula in double: the square of d
// passes the single-precision range once a cell reaches about 1.8e19.
template <class T = float>
T mcnemar_chisq(std::type_identity_t<T> b, std::type_identity_t<T> c) {
  const T m = b < c ? b : c;
  const T x = static_cast<T>((2.0 * m - (wide(b) + c) + 1.0) * (2.0 * m - (wide(b) + c) + 1.0) /
                             (wide(b) + c));
  return x;
}

// ---------------------------------------------------------------------------
// Bartholomew's test for proportions that increase over ordered columns.

inline constexpr std::int32_t max_ordered_columns = 10;

// Pool-adjacent-violators for a non-decreasing sequence: for each column j
// from the second on whose proportion is strictly below its left neighbour's,
// pool it with that neighbour and further columns to the left while the
// pooled value stays below the next one, weights n. proportions is
// overwritten with the fitted values.
template <class T = float>
void pool_adjacent_violators(std::span<std::type_identity_t<T>> proportions,
                             std::span<const std::type_identity_t<T>> weights) {
  const std::size_t k = proportions.size();
  for (std::size_t j = 1; j < k; ++j) {
    if (!(proportions[j] < proportions[j - 1])) continue;
    T s = weights[j - 1] * proportions[j - 1] + weights[j] * proportions[j];
    T t = weights[j - 1] + weights[j];
    T q = s / t;
    std::size_t leftmost = j - 1;
    while (leftmost > 0 && q < proportions[leftmost - 1]) {
      s = s + weights[leftmost - 1] * proportions[leftmost - 1];
      t = t + weights[leftmost - 1];
      q = s / t;
      --leftmost;
    }
    for (std::size_t m = leftmost; m <= j; ++m) proportions[m] = q;
  }
}

// sum n(j) (p(j) - pbar)^2 / (pbar (1 - pbar)) over the fitted proportions;
// the square is formed first, then weighted.
template <class T = float>
T order_restriction_chisq(std::span<const std::type_identity_t<T>> proportions,
                          std::span<const std::type_identity_t<T>> weights,
                          std::type_identity_t<T> overall_proportion) {
  const T pbar = overall_proportion;
  T chi = T(0);
  for (std::size_t j = 0; j < proportions.size(); ++j) {
    const T d = proportions[j] - pbar;
    chi = chi + weights[j] * (d * d) / (pbar * (T(1) - pbar));
  }
  return chi;
}

// The index sqrt(n1 n3 / ((n1 + n2)(n2 + n3))) of three adjacent columns,
// for looking the statistic up in a table of its distribution. The products
// of totals in double: each passes the single-precision range once the
// totals reach about 1.8e19.
template <class T = float>
T bartholomew_index(std::type_identity_t<T> n1, std::type_identity_t<T> n2,
                    std::type_identity_t<T> n3) {
  const T c = static_cast<T>(std::sqrt(wide(n1) * n3 / ((wide(n1) + n2) * (wide(n2) + n3))));
  return c;
}

}  // namespace mulberan
