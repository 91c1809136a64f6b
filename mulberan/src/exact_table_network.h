// The pieces of the exact test of an r x c table: the log factorials and the
// network settled stage by stage. Internal to the program's library.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "mulberan/exact_table_test.h"
#include "onecommand/deadline.h"

namespace mulberan::exact_network {

// Logarithms in extended precision: log N! reaches 1.3e7 at N = 10^6, and a
// table's log probability is a difference of such terms, so that double's
// 2e-16 relative would leave only some 1e-9 of it.
using Real = long double;

// log k! for k = 0..n, each from the log gamma function (not a running sum,
// whose rounding would grow with k).
std::vector<Real> log_factorials(std::int64_t n);

// The test set up: the rows' totals (largest first), the columns' totals in
// the order of the stages, the observed table's cells (in any order), log
// k!, the log probability's constant part (sum log R(i)! + sum log C(j)! -
// log N!), the observed table's log probability (the reference of the sum)
// the relative tolerance under which a table counts as no more probable, and
// the entries a step must have for each thread it runs on.
struct Problem {
  std::vector<std::int64_t> rows;
  std::vector<std::int64_t> columns;
  std::vector<std::int64_t> cells;
  std::vector<Real> log_factorial;
  Real start = 0;
  Real reference = 0;
  Real tolerance = 0;
  std::size_t least_per_thread = 16384;
};

struct Outcome {
  ExactTableStop stop = ExactTableStop::none;
  // The sum of P(table) / P(observed) over the tables that count for
  // certain, and over those whose probability is within rounding of the
  // critical one (undecided: the true sum is between sum and sum +
  // undecided).
  Real sum = 0;
  Real undecided = 0;
  std::uint64_t peak_memory = 0;
};

// The same sum for a 2 x 2 table of cells a, b / c, d, with no table of log
// factorials: a direct pass over the first cell, tables within relative
// tolerance of the observed one counting.
Outcome two_by_two_sum(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d,
                       Real tolerance, const onecommand::Deadline& deadline);

// The sum of the network from its start, within memory bytes and the
// deadline: the nodes of every stage first, then their longest and shortest
// paths from the last stage back, then the pasts from the first stage on,
// the long steps on up to threads threads (the sum the same for any number).
Outcome settle(const Problem& problem, std::uint64_t memory, std::size_t threads,
               const onecommand::Deadline& deadline);

}  // namespace mulberan::exact_network
