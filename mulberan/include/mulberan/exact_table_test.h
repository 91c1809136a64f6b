// The exact test of independence in an r x c table of counts: the total
// probability, under the multivariate hypergeometric distribution given both
// margins, of the tables no more probable than the observed one (a table
// counts when its probability is at most the observed's times 1 + 1e-7, so
// that tables of equal probability are not split by rounding).
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

#include "mulberan/table_statistics.h"
#include "onecommand/deadline.h"

namespace mulberan {

// The relative tolerance under which a table's probability counts as equal
// to the observed table's.
inline constexpr double exact_table_tolerance = 1e-7;

// What the exact computation may use: its memory in bytes (the network's
// tables, the table of log factorials and what its threads hold) and the
// threads it may run on, a step over many entries shared among them (at
// least least_per_thread entries each; the P-value is the same, to the last
// bit, for any number of threads).
// The relative tolerance of the critical probability is the test's own but
// where a check narrows it.
struct ExactTableBounds {
  std::uint64_t max_memory = std::uint64_t{1} << 30;
  std::int64_t threads = 1;
  std::size_t least_per_thread = 16384;
  double tolerance = exact_table_tolerance;
};

// Why no P-value was given: a bound passed, or tables whose probability is
// within rounding of the critical one weigh more than the P-value's 1e-10
// relative allows (their side of it cannot be told).
enum class ExactTableStop : std::uint8_t { none, time, memory, precision };

struct ExactTableTest {
  ExactTableStop stop = ExactTableStop::none;
  // The P-value (0 when it is below the least positive double) and its
  // logarithm to base 10, given however small P is; NaN when stopped.
  double p_value = std::numeric_limits<double>::quiet_NaN();
  double log10_p_value = std::numeric_limits<double>::quiet_NaN();
  // Whether the margins allow the observed table only (P = 1).
  bool one_table = false;
  // The most memory the computation held at once, in bytes.
  std::uint64_t peak_memory = 0;
};

// The test of table (any counts whose total fits the memory bound). Zero rows
// and columns are left out: they change no table's probability. Stops, with
// stop set, when the deadline passes or the memory would pass its bound, or
// when the P-value cannot be settled to 1e-10 relative.
// The network algorithm of Mehta and Patel (1983), a cell a stage: the
// sorted remaining row totals are the nodes (one hash table a stage), each
// node's longest and shortest paths settle at once every past whose
// completions all count, or none do, and the pasts from the start meet the
// futures from the end.
ExactTableTest exact_table_test(const CountTable& table, const ExactTableBounds& bounds,
                                const onecommand::Deadline& deadline);

}  // namespace mulberan
