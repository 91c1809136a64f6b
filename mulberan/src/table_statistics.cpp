// The arithmetic of the analyses of tables of counts (see table_statistics.h).
#include "mulberan/table_statistics.h"

#include <cmath>
#include <cstddef>

namespace mulberan {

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
  return a * b * c * d <= 0.0f || a < 0.0f || b < 0.0f || c < 0.0f || d < 0.0f;
}

bool stratum_total_too_small(float a, float b, float c, float d) {
  const float n = a + b + c + d;
  return n <= 1.0f;
}

void add_stratum(MantelHaenszelSums& sums, float a, float b, float c, float d) {
  const float n = a + b + c + d;
  sums.s1 = sums.s1 + (a - (a + b) * (a + c) / n);
  sums.s2 = sums.s2 + (a + b) * (c + d) * (a + c) * (b + d) / (n * n * (n - 1.0f));
  sums.s3 = sums.s3 + a * d / n;
  sums.s4 = sums.s4 + b * c / n;
  const float w = 1.0f / (1.0f / a + 1.0f / b + 1.0f / c + 1.0f / d);
  sums.s5 = sums.s5 + w * std::log(a * d / (b * c));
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
  const float s = b + c;
  const float d = 2.0f * m - s + 1.0f;
  const float x = d * d / s;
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
  const float c = std::sqrt(n1 * n3 / ((n1 + n2) * (n2 + n3)));
  return c;
}

}  // namespace mulberan
