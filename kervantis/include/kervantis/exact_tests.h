// The exact tests' engine: the distributions of a signed score sum (paired
// data) and of sample 1's score sum (two samples) counted over whole numbers
// by convolution, their tails beyond the statistic, the sign test and the t
// statistics. One engine for both count types: float for the dialogue, which
// keeps its single-precision figures bit for bit, and double for a run in one
// command. Nothing here writes or keeps anything between calls, and nothing
// allocates in its loops: the caller lends the tables, sized to the problem
// (the exact number of splits of a two-sample tail alone takes one list of
// 32-bit digits; the single-precision calls allocate nothing at all).
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>

#include "onecommand/deadline.h"

namespace kervantis {

// The width of the additions in the convolutions. Every path gives the same
// counts, bit for bit: each element gets the same additions in the count type.
enum class VectorPath : std::int32_t {
  scalar,  // one element at a time (every machine)
  sse2,    // 16 bytes at a time (every x86-64)
  avx2,    // 32 bytes at a time (x86-64 with AVX2)
};

// Whether this machine can run the path, and the widest one it can.
bool vector_path_available(VectorPath path);
VectorPath best_vector_path();

// The outcome of one exact test in the count type Real: the P-value with its
// statistic and tails, or "does not fit" (fits false) with the table figures.
template <class Real>
struct ExactTest {
  bool fits = false;              // false: need exceeds storage_size, no P-value
  std::int64_t need = 0;          // table elements the distribution needs
  std::int64_t storage_size = 0;  // table elements at hand
  std::int64_t statistic = 0;     // sum of the plus-signed scores, or of sample 1's
  // The counts: exact as long as they are below 2^24 (float) or 2^53
  // (double). counts_in_range false: the outcomes pass the range of double,
  // the counts were kept as multiples of a power of 2, and only the tails
  // below are figures.
  bool counts_in_range = true;
  double lower_count = 0.0;  // outcomes with a sum at most the statistic
  double upper_count = 0.0;  // outcomes with a sum at least the statistic
  double outcomes = 0.0;     // 2^m sign assignments, or the C(N, n1) splits
  Real lower_tail = 0;       // one-sided P-values, lower_count / outcomes
  Real upper_tail = 0;       //   and upper_count / outcomes, at most 1
  Real p_value = 0;          // two-sided: min(1, twice the smaller tail)
  // The count was stopped at the deadline of Counting: no figures.
  bool stopped = false;
};

// How a count in one command may go: its additions shared out among up to
// threads threads (a small problem stays on one; every number of threads
// gives the same counts, bit for bit), and stopped once deadline has passed
// (nullptr: no bound). The dialogue's counts are on one thread, unbounded.
struct Counting {
  std::int64_t threads = 1;
  const onecommand::Deadline* deadline = nullptr;
  // Every count shared among all the threads however small (the tests of
  // the sharing itself), rather than as many as it is worth.
  bool share_every_count = false;
  // The elements of the count type that a team's working lists (each
  // thread's copies of the counts it reads) may take beside the table: a
  // team that would take more has fewer threads, down to one, which takes
  // none. No bound by default.
  std::int64_t copies_room = std::numeric_limits<std::int64_t>::max();
  // The threads the system is taken to start for a team: a team that needs
  // more fails to start, and its count goes on alone, as when the system
  // refuses a thread. No bound but the system's own by default.
  std::int64_t startable_threads = std::numeric_limits<std::int64_t>::max();
};

// The dialogue's results, in single precision.
using ExactTestResult = ExactTest<float>;

// The magnitudes a need counts at most: a bound beyond every table the
// program can have, so that a sum of need figures never overflows and a
// magnitude past it is always reported as too large.
inline constexpr std::int64_t whole_number_bound = 1'000'000'000'000'000;

// The largest need reported: a need past it is shown as this (4.6e18
// elements, beyond any memory).
inline constexpr std::int64_t need_limit = std::int64_t{1} << 62;

// How much of a distribution an exact test builds: all of it (the dialogue,
// whose storage then holds it), or only the counts of the smaller tail
// beyond the statistic, which is all its P-value needs: no count of a sum
// reads a count above it, so the others are neither made nor stored.
enum class SumTable : std::uint8_t { whole, tail };

// Elements the distribution of a signed score sum needs: all of it, 1 plus
// the sum of the whole magnitudes (each counted at most as
// whole_number_bound, the need at most need_limit), or the tail, 1 plus the
// smaller of the statistic and the sum less the statistic.
std::int64_t signed_sum_need(std::span<const std::int64_t> magnitudes, std::int64_t statistic,
                             SumTable extent);

// Exact test of the sum of the plus-signed scores, statistic, over all 2^m
// sign assignments of the whole magnitudes(0..m-1). When it fits, counts[s],
// s = 0..need-1, holds on return the number of assignments whose plus-signed
// scores sum to s (as a multiple of a power of 2 when the counts pass the
// range of double). Single-precision counts always build the whole table.
template <class Real>
ExactTest<Real> signed_sum_tails(std::span<const std::int64_t> magnitudes, std::int64_t statistic,
                                 std::span<Real> counts, SumTable extent,
                                 VectorPath path = best_vector_path(), Counting counting = {});

// Elements the two-sample table needs for scores sorted ascending, none
// negative, of which n1 are sample 1's: all of it, (min(n1, n2) + 3) (1 + the
// sum of the n1 largest + the largest), the scores counted at most as
// whole_number_bound and the need at most need_limit; or the tail, columns
// of 1 + the highest sum of the tail counted - the least sum of min(n1, n2)
// scores (the scores reflected when that tail is the upper): min(n1, n2) + 1
// of them, and up to 1000 scores as many again as the larger half of the
// scores can have members in the tail, plus 1.
std::int64_t split_sum_need(std::span<const std::int64_t> sorted_scores, std::int64_t n1,
                            std::int64_t statistic, SumTable extent);

// Exact test of sample 1's score sum, statistic, over all C(N, n1) splits of
// sorted_scores (ascending, none negative; the tail of double counts may
// leave them reflected, a -> largest - a). prefix takes N + 1 running sums.
// The whole table of single- or double-precision counts leaves in table[s],
// s = 0..the sum of the n1 largest scores, the number of samples 1 whose
// scores sum to s; the tail (double only) counts the smaller tail and takes
// the number of splits from the exact binomial coefficient. A table fresh
// from the system is 0 already (TableStart::zero) and is not cleared again.
enum class TableStart : std::uint8_t { any, zero };
template <class Real>
ExactTest<Real> split_sum_tails(std::span<std::int64_t> sorted_scores, std::int64_t n1,
                                std::int64_t statistic, std::span<Real> table,
                                std::span<std::int64_t> prefix, SumTable extent,
                                VectorPath path = best_vector_path(),
                                TableStart start = TableStart::any, Counting counting = {});

// Counting by visiting the outcomes, where that costs less than the table
// (a run in one command chooses the cheaper way from the problem's size).
// The sign assignments: the 2^m of up to max_enumerated_scores magnitudes,
// as the pairs of a sign assignment of each half (2^(m/2) sums a half).
// The splits: every one of up to max_enumerated_splits of them. Both count
// exactly, in whole numbers, with no table.
inline constexpr std::int64_t max_enumerated_scores = 40;
inline constexpr double max_enumerated_splits = 16'777'216.0;

// Whether visiting the outcomes costs less than the table of need elements.
bool signed_sum_enumerates(std::span<const std::int64_t> magnitudes, std::int64_t need);
bool split_sum_enumerates(std::int64_t n, std::int64_t n1, std::int64_t need);
// The bytes the sums of the two halves take.
std::uint64_t signed_sum_enumeration_memory(std::size_t m);

// The tests of signed_sum_tails and split_sum_tails (scores in any order),
// counted by visiting the outcomes.
ExactTest<double> signed_sum_enumerated(std::span<const std::int64_t> magnitudes,
                                        std::int64_t statistic);
ExactTest<double> split_sum_enumerated(std::span<const std::int64_t> scores, std::int64_t n1,
                                       std::int64_t statistic);

// The sign test with positives plus signs among m nonzero values, in double
// precision: the binomial(m, 1/2) tails P(X <= positives), P(X >= positives)
// and the two-sided P-value min(1, twice the smaller).
struct SignTest {
  double lower_tail = 0.0;
  double upper_tail = 0.0;
  double p_value = 0.0;
};
SignTest sign_test(std::int64_t positives, std::int64_t m);

// Student's t of a zero mean, or the pooled-variance t of two samples, with
// its two-sided P-value, in the arithmetic of Real; made false when the data
// (or each sample) are all equal, or the sum of squares is 0.
template <class Real>
struct TFigures {
  bool made = false;
  Real t = 0;
  std::int64_t df = 0;
  Real p_value = 0;
};

// values.size() >= 2.
template <class Real>
TFigures<Real> one_sample_t(std::span<const Real> values);
// Sample 1 is values(0..n1-1), sample 2 the rest; both not empty, 3 values in all.
template <class Real>
TFigures<Real> two_sample_t(std::span<const Real> values, std::size_t n1);

}  // namespace kervantis
