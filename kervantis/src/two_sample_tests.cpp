// two_sample_tests: the Wilcoxon-Mann-Whitney test and Pitman's randomization
// test for two independent samples, each with an exact two-sided P-value over
// all C(N, n1) splits of the data.
#include <algorithm>
#include <cmath>

#include "kervantis/formats.h"
#include "kervantis/kervantis.h"
#include "probability/probability.h"
#include "whole_number.h"

namespace kervantis {
namespace {

// The table of counts by subset size (column) and sum (row), laid column after
// column in storage_array at column length L: element (r, c) is at
// (c - 1) L + r.
class CountTable {
 public:
  explicit CountTable(Storage& storage) : storage_(storage) {}

  float& at(std::int32_t r, std::int32_t c, std::int32_t length) {
    return storage_((c - 1) * length + r);
  }
  // Row 1 of column c at column length L.
  float* column(std::int32_t c, std::int32_t length) { return &at(1, c, length); }

  // Widens the first columns from length old_length to new_length, moving
  // the last column first and each column's last row first, so that nothing
  // is overwritten before it has moved; the new rows are zero.
  void widen(std::int32_t columns, std::int32_t old_length, std::int32_t new_length) {
    for (std::int32_t c = columns; c >= 1; --c) {
      float* from = column(c, old_length);
      float* to = column(c, new_length);
      std::copy_backward(from, from + old_length, to + old_length);
      std::fill(to + old_length, to + new_length, 0.0f);
    }
  }

  // Re-lays the block that starts at row first_row + 1 and column
  // first_column + 1 of the table of column length old_length as a table of
  // the given columns and new_length rows, from the first element on; every
  // element moves down, never up.
  void shrink(std::int32_t columns, std::int32_t old_length, std::int32_t new_length,
              std::int32_t first_row, std::int32_t first_column) {
    for (std::int32_t c = 1; c <= columns; ++c) {
      const float* from = column(c + first_column, old_length) + first_row;
      std::copy(from, from + new_length, column(c, new_length));
    }
  }

  // Adds column c, shifted down by a rows, into column c + 1: the subsets
  // counted in column c, each with one more score of value a. The two ranges
  // never overlap.
  void add_shifted(std::int32_t c, std::int32_t rows, std::int32_t a, std::int32_t length) {
    const float* __restrict from = column(c, length);
    float* __restrict to = column(c + 1, length) + a;
    for (std::int32_t r = 0; r < rows; ++r) to[r] = to[r] + from[r];
  }

 private:
  Storage& storage_;
};

// The exact two-sided P-value of the sum of sample 1's scores,
// work_scores(1..n1) against work_scores(n1+1..n1+n2); the scores are whole
// numbers, none negative. Sorts work_scores. When the table needs more than
// storage_size elements the storage report is written instead and false
// returned.
bool split_sum_p_value(Observations& work_scores, std::int32_t n1, std::int32_t n2,
                       Storage& storage_array, std::int32_t storage_size,
                       console::Unit& out_unit, float& p) {
  const std::int32_t n = n1 + n2;
  if (n == 0) {  // no split at all: nothing can be more extreme
    p = 1.0f;
    return true;
  }

  std::int64_t observed = 0;
  for (std::int32_t i = 1; i <= n1; ++i) observed += whole_part(work_scores(i));
  const std::int32_t nmin = std::min(n1, n2);
  sort_ascending(work_scores, n);

  std::int64_t top_wide = 1;
  for (std::int32_t i = n - n1 + 1; i <= n; ++i) top_wide += whole_part(work_scores(i));
  const std::int64_t need = (nmin + 3) * (top_wide + whole_part(work_scores(n)));
  if (need > storage_size) {
    report_limit(reported_count(need), storage_size, 2, out_unit);
    return false;
  }
  // Every sum below is now bounded by need.
  const auto top = static_cast<std::int32_t>(top_wide);
  const auto s1 = static_cast<std::int32_t>(observed);
  auto score = [&work_scores](std::int32_t i) {
    return static_cast<std::int32_t>(whole_part(work_scores(i)));
  };

  // Subsets counted by size and sum, the scores added in ascending order.
  // Column 1 holds the smallest size still able to reach nmin, row 1 the
  // smallest sum those sizes can still have.
  CountTable table(storage_array);
  std::int32_t length = 1;
  std::int32_t columns = 1;
  storage_array(1) = 1.0f;
  for (std::int32_t i = 1; i <= n; ++i) {
    const std::int32_t a = score(i);
    const std::int32_t wider = length + a;
    if (a > 0) table.widen(columns, length, wider);
    float* new_column = table.column(columns + 1, wider);
    std::fill(new_column, new_column + wider, 0.0f);
    // Downward over the columns, so that each column is read before it
    // receives the one before it.
    for (std::int32_t c = columns; c >= 1; --c) table.add_shifted(c, length, a, wider);
    length = wider;
    columns = columns + 1;

    // No sum beyond top rows and no size beyond nmin + 1 can matter.
    const std::int32_t trimmed_length = std::min(length, top);
    const std::int32_t trimmed_columns = std::min(nmin + 2, columns);
    if (trimmed_length < length) table.shrink(trimmed_columns, length, trimmed_length, 0, 0);
    length = trimmed_length;
    columns = trimmed_columns;

    if (i > nmin) columns = columns - 1;

    // The smallest size held can no longer be completed to nmin: drop it and
    // the rows below the smallest sum the larger sizes can reach.
    if (i > n - nmin) {
      const std::int32_t b = score(i - n + nmin);
      table.shrink(columns - 1, length, length - b, b, 1);
      columns = columns - 1;
      length = length - b;
    }
  }

  // One column is left: element r counts the subsets of size nmin whose sum
  // is offset + r - 1. Lay it out by sample 1's sum: storage_array(r) is the
  // number of samples 1 whose sum is r - 1, r = 1..top (no sample 1 sums to
  // top or more).
  std::int32_t offset = 0;
  for (std::int32_t i = 1; i <= nmin; ++i) offset += score(i);
  if (n1 <= n2) {
    const std::int32_t kept = std::min(length, top - offset);
    for (std::int32_t r = kept; r >= 1; --r) storage_array(offset + r) = storage_array(r);
    for (std::int32_t r = 1; r <= offset; ++r) storage_array(r) = 0.0f;
    for (std::int32_t r = offset + kept + 1; r <= top; ++r) storage_array(r) = 0.0f;
  } else {
    // The column counts samples 2; sample 1's sum is the total less theirs,
    // and the total less offset is top - 1, so sum offset + r - 1 of sample 2
    // belongs at position top + 1 - r.
    const std::int32_t shift = top - length;
    for (std::int32_t r = length; r >= 1; --r) storage_array(shift + r) = storage_array(r);
    for (std::int32_t r = 1; r <= shift; ++r) storage_array(r) = 0.0f;
    std::reverse(&storage_array(shift + 1), &storage_array(top) + 1);
  }

  double low = 0.0;
  for (std::int32_t r = 1; r <= s1 + 1; ++r) low += storage_array(r);
  double high = 0.0;
  for (std::int32_t r = s1 + 1; r <= top; ++r) high += storage_array(r);
  const float extreme = static_cast<float>(2.0 * std::min(low, high));
  const float splits = std::exp(probability::log_gamma(static_cast<float>(n + 1)) -
                                probability::log_gamma(static_cast<float>(n1 + 1)) -
                                probability::log_gamma(static_cast<float>(n2 + 1)));
  p = std::min(1.0f, extreme / splits);
  return true;
}

}  // namespace

void two_sample_tests(Observations& work_scores, Observations& scaled_observations,
                      std::int32_t n1, std::int32_t n2, std::int32_t n, Storage& storage_array,
                      std::int32_t storage_size, console::Unit& out_unit) {
  // Shift the data so that the smallest value is 0: every sample-1 sum moves
  // by the same amount, and the sums, and the storage, stay small.
  if (n > 0) {
    float smallest = scaled_observations(1);
    for (std::int32_t i = 2; i <= n; ++i) smallest = std::min(smallest, scaled_observations(i));
    for (std::int32_t i = 1; i <= n; ++i) {
      scaled_observations(i) = scaled_observations(i) - smallest;
    }
  }

  float p = 0.0f;
  signed_ranks(work_scores, scaled_observations, n);
  if (n > 0) {
    float smallest = work_scores(1);
    for (std::int32_t i = 2; i <= n; ++i) smallest = std::min(smallest, work_scores(i));
    for (std::int32_t i = 1; i <= n; ++i) work_scores(i) = work_scores(i) - smallest;
  }
  if (split_sum_p_value(work_scores, n1, n2, storage_array, storage_size, out_unit, p)) {
    console::write_formatted(out_unit, formats::kWilcoxonMannWhitney, p);
  }

  for (std::int32_t i = 1; i <= n; ++i) work_scores(i) = scaled_observations(i);
  if (split_sum_p_value(work_scores, n1, n2, storage_array, storage_size, out_unit, p)) {
    console::write_formatted(out_unit, formats::kPitman, p);
  }
}

}  // namespace kervantis
