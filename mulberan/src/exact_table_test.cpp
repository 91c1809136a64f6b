// exact_table_test: the exact test of independence in an r x c table by the
// network algorithm (Mehta and Patel 1983), in logarithms throughout.
//
// A table's probability given the margins R(i), C(j), N is
//   P = prod R(i)! prod C(j)! / (N! prod x(i, j)!),
// a product of one factor a column. The columns are taken one at a time; after
// k of them the tables still possible depend only on the remaining row totals,
// and only on them as a set (rows with equal totals are alike), so the node
// reached is the sorted remaining totals. A path to a node carries its past,
// the logarithm of the product of the factors so far, in fixed point; paths
// of equal past are merged, their masses added. At each node, a past whose
// longest completion still leaves its table at or below the critical
// probability counts with all its completions at once (their total is
// M! / (prod r(i)! prod C(j)!) in closed form); a past whose shortest
// completion is above it counts with none; only the others go on.
#include "mulberan/exact_table_test.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "exact_table_network.h"

namespace mulberan {

namespace {

using exact_network::Real;

// The counts without their zero rows and columns, rows the shorter side
// (the node is a list of row totals), columns from the largest total down.
struct Reduced {
  std::vector<std::int64_t> rows;     // totals, largest first
  std::vector<std::int64_t> columns;  // totals, in the order of the stages
  std::vector<std::int64_t> cells;    // x(i, j), column by column
  std::int64_t total = 0;
};

Reduced reduced_table(const CountTable& table) {
  std::vector<std::int32_t> kept_rows;
  std::vector<std::int32_t> kept_columns;
  std::vector<std::int64_t> row_total(static_cast<std::size_t>(table.rows) + 1, 0);
  std::vector<std::int64_t> column_total(static_cast<std::size_t>(table.columns) + 1, 0);
  for (std::int32_t j = 1; j <= table.columns; ++j) {
    for (std::int32_t i = 1; i <= table.rows; ++i) {
      row_total[static_cast<std::size_t>(i)] += table.count(i, j);
      column_total[static_cast<std::size_t>(j)] += table.count(i, j);
    }
  }
  for (std::int32_t i = 1; i <= table.rows; ++i) {
    if (row_total[static_cast<std::size_t>(i)] > 0) kept_rows.push_back(i);
  }
  for (std::int32_t j = 1; j <= table.columns; ++j) {
    if (column_total[static_cast<std::size_t>(j)] > 0) kept_columns.push_back(j);
  }
  const bool transposed = kept_rows.size() > kept_columns.size();
  if (transposed) std::swap(kept_rows, kept_columns);
  const auto cell = [&](std::int32_t i, std::int32_t j) {
    return transposed ? table.count(j, i) : table.count(i, j);
  };
  const auto row_sum = [&](std::int32_t i) {
    return transposed ? column_total[static_cast<std::size_t>(i)]
                      : row_total[static_cast<std::size_t>(i)];
  };
  const auto column_sum = [&](std::int32_t j) {
    return transposed ? row_total[static_cast<std::size_t>(j)]
                      : column_total[static_cast<std::size_t>(j)];
  };
  std::stable_sort(kept_rows.begin(), kept_rows.end(),
                   [&](std::int32_t a, std::int32_t b) { return row_sum(a) > row_sum(b); });
  std::stable_sort(kept_columns.begin(), kept_columns.end(),
                   [&](std::int32_t a, std::int32_t b) { return column_sum(a) > column_sum(b); });
  Reduced reduced;
  for (const std::int32_t i : kept_rows) reduced.rows.push_back(row_sum(i));
  for (const std::int32_t j : kept_columns) {
    reduced.columns.push_back(column_sum(j));
    reduced.total += column_sum(j);
    for (const std::int32_t i : kept_rows) reduced.cells.push_back(cell(i, j));
  }
  return reduced;
}

// The result with P = sum * P(observed): the sum is at least 1 (the observed
// table) and at most the number of tables, so its logarithm is exact to
// rounding, and log P is given where P is below double's range. The tables
// undecided (within rounding of the critical probability) count by half:
// P is then within half their mass of the exact value, and given only when
// that is at most 2.5e-11 of P, the rest of 1e-10 left to rounding.
ExactTableTest with_p(ExactTableTest result, const exact_network::Outcome& outcome,
                      Real log_observed) {
  if (outcome.undecided > Real(5e-11) * outcome.sum) {
    result.stop = ExactTableStop::precision;
    return result;
  }
  const Real sum = outcome.sum + outcome.undecided / 2;
  Real log_p = std::log(sum) + log_observed;
  // P = 1 (every table counted) comes out within rounding of it, either side.
  if (log_p > Real(-1e-15)) log_p = 0;
  result.log10_p_value = static_cast<double>(log_p / std::log(static_cast<Real>(10)));
  result.p_value = static_cast<double>(std::exp(log_p));
  return result;
}

}  // namespace

ExactTableTest exact_table_test(const CountTable& table, const ExactTableBounds& bounds,
                                const onecommand::Deadline& deadline) {
  ExactTableTest result;
  const Reduced t = reduced_table(table);
  if (t.rows.size() <= 1) {
    result.one_table = true;
    result.p_value = 1.0;
    result.log10_p_value = 0.0;
    return result;
  }
  if (t.rows.size() == 2 && t.columns.size() == 2) {
    // P = sum * P(observed), the log of P(observed) from nine log gammas.
    const exact_network::Outcome outcome = exact_network::two_by_two_sum(
        t.cells[0], t.cells[2], t.cells[1], t.cells[3], bounds.tolerance, deadline);
    result.stop = outcome.stop;
    if (outcome.stop != ExactTableStop::none) return result;
    const auto log_factorial = [](std::int64_t k) { return std::lgamma(static_cast<Real>(k) + 1); };
    Real observed = log_factorial(t.rows[0]) + log_factorial(t.rows[1]) +
                    log_factorial(t.columns[0]) + log_factorial(t.columns[1]) -
                    log_factorial(t.total);
    for (const std::int64_t x : t.cells) observed -= log_factorial(x);
    return with_p(result, outcome, observed);
  }
  // The table of log factorials, 0! to N!, is the first of the memory used.
  const std::uint64_t factorial_bytes = (static_cast<std::uint64_t>(t.total) + 1) * sizeof(Real);
  // (Node keys hold the totals in 32 bits; 2^31 log factorials alone take 32 GiB.)
  if (factorial_bytes > bounds.max_memory || t.total > std::int64_t{0x7fffffff}) {
    result.stop = ExactTableStop::memory;
    return result;
  }
  exact_network::Problem problem;
  problem.log_factorial = exact_network::log_factorials(t.total);
  problem.rows = t.rows;
  problem.columns = t.columns;
  const std::vector<Real>& lf = problem.log_factorial;
  // log P of the observed table.
  Real constant = -lf[static_cast<std::size_t>(t.total)];
  for (const std::int64_t r : t.rows) constant += lf[static_cast<std::size_t>(r)];
  for (const std::int64_t c : t.columns) constant += lf[static_cast<std::size_t>(c)];
  Real observed = constant;
  for (const std::int64_t x : t.cells) observed -= lf[static_cast<std::size_t>(x)];
  problem.start = constant;
  problem.reference = observed;
  problem.tolerance = static_cast<Real>(bounds.tolerance);
  problem.cells = t.cells;
  problem.least_per_thread = bounds.least_per_thread;

  // An eighth is kept for the rest of the run (the counts, the output).
  const std::uint64_t network_memory = (bounds.max_memory - factorial_bytes) / 8 * 7;
  const std::size_t threads = static_cast<std::size_t>(std::max<std::int64_t>(1, bounds.threads));
  const exact_network::Outcome outcome =
      exact_network::settle(problem, network_memory, threads, deadline);
  result.peak_memory = factorial_bytes + outcome.peak_memory;
  result.stop = outcome.stop;
  if (outcome.stop != ExactTableStop::none) return result;
  return with_p(result, outcome, observed);
}

}  // namespace mulberan
