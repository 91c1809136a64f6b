// The arithmetic of the analyses of tables of counts (see table_statistics.h).
#include "mulberan/table_statistics.h"

#include <cmath>
#include <cstddef>

namespace mulberan {

namespace {

// A count taken into double precision, so that the products of counts inside
// one formula cannot pass the single-precision range (about 3.4e38): a product
// of four margins does so once they reach about 4.3e9, a product of two cells
// at about 1.8e19. Only the formula runs in double; its result is rounded to
// single precision where it is assigned.
double wide(float count) { return count; }

}  // namespace

// ---------------------------------------------------------------------------
// Contingency tables.

ContingencyTotals contingency_totals(const ContingencyTable& table, std::int32_t rows,
                                     std::int32_t columns) {
  ContingencyTotals totals;
  for (std::int32_t j = 1; j <= columns; ++j) {
    std::int64_t sum = 0;
    for (std::int32_t i = 1; i <= rows; ++i) sum += table.count(i, j);
    totals.column[static_cast<std::size_t>(j)] = sum;
  }
  for (std::int32_t i = 1; i <= rows; ++i) {
    std::int64_t sum = 0;
    for (std::int32_t j = 1; j <= columns; ++j) sum += table.count(i, j);
    totals.row[static_cast<std::size_t>(i)] = sum;
    totals.grand = totals.grand + static_cast<float>(sum);
  }
  return totals;
}

bool has_zero_total(const ContingencyTotals& totals, std::int32_t rows, std::int32_t columns) {
  if (totals.grand == 0.0f) return true;
  for (std::int32_t i = 1; i <= rows; ++i) {
    if (totals.row[static_cast<std::size_t>(i)] == 0) return true;
  }
  for (std::int32_t j = 1; j <= columns; ++j) {
    if (totals.column[static_cast<std::size_t>(j)] == 0) return true;
  }
  return false;
}

float expected_count(const ContingencyTotals& totals, std::int32_t i, std::int32_t j) {
  // The product of the two totals is formed as a real: as a whole number it
  // could overflow even 64 bits.
  const float expected = static_cast<float>(totals.row[static_cast<std::size_t>(i)]) *
                         static_cast<float>(totals.column[static_cast<std::size_t>(j)]) /
                         totals.grand;
  return expected;
}

float pearson_chisq(const ContingencyTable& table, const ContingencyTotals& totals,
                    std::int32_t rows, std::int32_t columns) {
  float x = 0.0f;
  for (std::int32_t i = 1; i <= rows; ++i) {
    for (std::int32_t j = 1; j <= columns; ++j) {
      const float e = expected_count(totals, i, j);
      const float d = static_cast<float>(table.count(i, j)) - e;
      x = x + d * d / e;
    }
  }
  return x;
}

float yates_chisq(const ContingencyTable& table, const ContingencyTotals& totals) {
  float y = 0.0f;
  for (std::int32_t i = 1; i <= 2; ++i) {
    for (std::int32_t j = 1; j <= 2; ++j) {
      const float e = expected_count(totals, i, j);
      const float d = std::fabs(static_cast<float>(table.count(i, j)) - e) - 0.5f;
      y = y + d * d / e;
    }
  }
  return y;
}

// ---------------------------------------------------------------------------
// Mantel-Haenszel sums.

bool stratum_has_nonpositive_cell(float a, float b, float c, float d) {
  // The product test catches a zero cell and an odd number of negative
  // cells; an even number of negative cells would slip through it and give a
  // negative variance or weight, so every cell is also checked by itself.
  // In double the product neither overflows nor underflows to 0 for any four
  // single-precision counts.
  return wide(a) * b * c * d <= 0.0 || a < 0.0f || b < 0.0f || c < 0.0f || d < 0.0f;
}

bool stratum_total_too_small(float a, float b, float c, float d) {
  const float n = a + b + c + d;
  return n <= 1.0f;
}

void add_stratum(MantelHaenszelSums& sums, float a, float b, float c, float d) {
  const float n = a + b + c + d;
  sums.s1 = static_cast<float>(sums.s1 + (a - (wide(a) + b) * (wide(a) + c) / n));
  sums.s2 = static_cast<float>(sums.s2 + (wide(a) + b) * (wide(c) + d) * (wide(a) + c) *
                                             (wide(b) + d) / (wide(n) * n * (wide(n) - 1.0)));
  sums.s3 = static_cast<float>(sums.s3 + wide(a) * d / n);
  sums.s4 = static_cast<float>(sums.s4 + wide(b) * c / n);
  const float w = static_cast<float>(1.0 / (1.0 / a + 1.0 / b + 1.0 / c + 1.0 / d));
  sums.s5 = static_cast<float>(sums.s5 + w * std::log(wide(a) * d / (wide(b) * c)));
  sums.s6 = sums.s6 + w;
}

float mantel_haenszel_chisq(const MantelHaenszelSums& sums) {
  const float excess = std::fabs(sums.s1) - 0.5f;
  const float x = excess * excess / sums.s2;
  return x;
}

// ---------------------------------------------------------------------------
// McNemar's statistic.

float mcnemar_chisq(float b, float c) {
  const float m = b < c ? b : c;
  // s = b + c and d = 2 m - s + 1 inside one formula in double: the square
  // of d passes the single-precision range once a cell reaches about 1.8e19.
  const float x = static_cast<float>((2.0 * m - (wide(b) + c) + 1.0) *
                                     (2.0 * m - (wide(b) + c) + 1.0) / (wide(b) + c));
  return x;
}

// ---------------------------------------------------------------------------
// Bartholomew's test.

void pool_adjacent_violators(std::span<float> proportions, std::span<const float> weights) {
  const std::size_t k = proportions.size();
  for (std::size_t j = 1; j < k; ++j) {
    if (!(proportions[j] < proportions[j - 1])) continue;
    float s = weights[j - 1] * proportions[j - 1] + weights[j] * proportions[j];
    float t = weights[j - 1] + weights[j];
    float q = s / t;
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

float order_restriction_chisq(std::span<const float> proportions, std::span<const float> weights,
                              float overall_proportion) {
  const float pbar = overall_proportion;
  float chi = 0.0f;
  for (std::size_t j = 0; j < proportions.size(); ++j) {
    // The square is formed first, then weighted: N(j) (p(j) - pbar)^2.
    const float d = proportions[j] - pbar;
    chi = chi + weights[j] * (d * d) / (pbar * (1.0f - pbar));
  }
  return chi;
}

float bartholomew_index(float n1, float n2, float n3) {
  // The products of totals in double: each passes the single-precision range
  // once the totals reach about 1.8e19.
  const float c =
      static_cast<float>(std::sqrt(wide(n1) * n3 / ((wide(n1) + n2) * (wide(n2) + n3))));
  return c;
}

}  // namespace mulberan
