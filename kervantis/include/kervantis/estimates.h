// The estimates and confidence intervals of the tests of a run in one
// command: each interval is its test inverted, the set of shifts theta that
// the same exact test, applied to the data shifted by theta, does not reject.
// They stand beside the exact-test engine and call it through its public
// functions; the engine knows nothing of them.
//
// Shifts act on the scaled whole numbers the tests count (values times
// 10^K). A shift is held on a grid of `unit` steps a whole number: 4 for the
// signed-rank test (the Walsh averages (w_i + w_j)/2 and the points between
// them), 2 for the sign test and the Wilcoxon-Mann-Whitney test (the values,
// the differences x_i - y_j, and the points between), 1 for Pitman's tests
// (the data's grid itself).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kervantis/count_table.h"
#include "kervantis/exact_tests.h"

namespace kervantis {

// The direction of a test: both tails, or only the lower or upper one
// ("greater": the first column or group tends to be the larger).
enum class Sides : std::uint8_t { two, less, greater };

// The confidence level as its typed decimal, numerator / denominator with
// the denominator a power of 10 (exact: the decimal has at most 18 places),
// and as a double.
struct LevelFraction {
  bool exact = false;
  std::int64_t numerator = 0;
  std::int64_t denominator = 1;
  double value = 0.95;
};
LevelFraction level_fraction(std::string_view text, double value);

// Whether a one-sided tail, count / outcomes, lies strictly above
// (1 - level) / 2 (two-sided) or 1 - level (one-sided). Compared exactly, in
// whole numbers, when both counts are exact (below 2^53) and the level is;
// else the tail, a double, against the level's double.
bool tail_above(double count, double outcomes, bool counts_exact, double tail,
                const LevelFraction& level, Sides sides);

// Whether a test with these tails accepts: each tail the alternative reads
// above the level's bound.
bool test_accepts(const ExactTest<double>& test, const LevelFraction& level, Sides sides);

// The memory the tables of the tests tried side by side share: together at
// most limit bytes (--max-memory), held the bytes they take now.
struct ShiftTableRoom {
  std::mutex lock;
  std::uint64_t limit = 0;
  std::uint64_t held = 0;
};

// The work lists and table of the tests at the shifts tried, grown to the
// largest and kept for the run (the table the run's own, borrowed, or
// this work's).
struct ShiftWork {
  std::vector<std::int64_t> values;
  std::vector<std::int64_t> ranks;
  std::vector<std::int64_t> scores;
  std::vector<std::int64_t> prefix;
  std::vector<std::size_t> order;
  // The lists grown to hold n observations (the prefix sums n + 1).
  void hold(std::size_t n) {
    if (values.size() < n) {
      values.resize(n);
      ranks.resize(n);
      scores.resize(n);
      order.resize(n);
    }
    if (prefix.size() < n + 1) prefix.resize(n + 1);
  }
  CountTable own_table;
  CountTable* borrowed_table = nullptr;
  std::uint64_t max_memory = std::uint64_t{1} << 30;  // bytes a table may take
  std::uint64_t refused_memory = 0;  // the largest table refused, in bytes (0: none)
  // The threads and the --max-time bound of the counts; stopped: a count
  // was stopped by the bound, or the bound had passed before it began.
  Counting counting;
  bool stopped = false;
  // Beside other tests: the room their tables share, and put_off, set when
  // this test's table would not fit in it beside theirs (the test is made
  // again alone).
  ShiftTableRoom* room = nullptr;
  bool put_off = false;
  // Only the need of the test's table asked: the tests return before
  // counting, not fitting, with it.
  bool need_only = false;
};

// The exact tests at a shift t (in steps of 1/unit of a whole number):
// paired, the whole numbers w less t / unit, the differences equal to it
// left out and mid-ranks of the rest recomputed; two samples, sample 1
// (whole(0..n1-1)) less t / unit against sample 2, mid-ranks of the pooled
// values recomputed. rank false: Pitman's test on the shifted values. fits
// false when the table would pass work.max_memory (work.refused_memory set).
// The whole numbers are at most shift_whole_bound in magnitude.
ExactTest<double> shifted_paired_test(std::span<const std::int64_t> whole, std::int64_t unit,
                                      std::int64_t t, bool rank, ShiftWork& work);
ExactTest<double> shifted_two_sample_test(std::span<const std::int64_t> whole, std::size_t n1,
                                          std::int64_t unit, std::int64_t t, bool rank,
                                          ShiftWork& work);

// Whether the --max-time bound has passed before a count at a shift
// (work.stopped set); a count it stops is taken as one that does not fit,
// so that the search for the interval ends there.
inline bool time_is_up(ShiftWork& work) {
  if (work.counting.deadline != nullptr && work.counting.deadline->passed()) work.stopped = true;
  return work.stopped;
}
// The first need counts of work's table, grown to them, in table; false
// (work.refused_memory set) when they would pass work.max_memory. A test
// refused so does not fit. Beside other tests, false too (work.put_off set)
// when the table would not fit in the room they share.
bool lend_shift_table(std::int64_t need, ShiftWork& work, std::span<double>& table);
inline ExactTest<double> not_fitting(std::int64_t need) {
  ExactTest<double> refused;
  refused.need = need;
  return refused;
}
inline ExactTest<double> stopped_as_not_fitting(ExactTest<double> result, ShiftWork& work) {
  if (!result.stopped) return result;
  work.stopped = true;
  return {};
}

// The largest whole number an interval is worked out for: shifts on the
// finest grid, four times the sums of two, stay well inside 64 bits.
inline constexpr std::int64_t shift_whole_bound = std::int64_t{1} << 55;

// The breakpoints of a rank test's statistic, in steps of 1/unit, without
// forming them all: the Walsh sums 2 (w_i + w_j), i <= j (unit 4, so the
// averages over 2 are whole steps), or the differences 2 (x_i - y_j)
// (unit 2). Counted at most a shift in one linear pass over the sorted
// values, and selected by rank by a bisection over their value.
class ShiftBreakpoints {
 public:
  // Paired: the Walsh averages of whole.
  static ShiftBreakpoints walsh(std::span<const std::int64_t> whole);
  // Two samples: the differences of sample 1 (whole(0..n1-1)) less sample 2.
  static ShiftBreakpoints differences(std::span<const std::int64_t> whole, std::size_t n1);

  std::int64_t unit() const { return unit_; }
  std::int64_t count() const { return count_; }  // all of them, ties counted
  // How many lie at most (or strictly below) t.
  std::int64_t at_most(std::int64_t t) const;
  std::int64_t below(std::int64_t t) const;
  // The k-th smallest, k = 1..count().
  std::int64_t select(std::int64_t k) const;
  bool contains(std::int64_t t) const { return at_most(t) > below(t); }
  // Every breakpoint, sorted, each once (for a full scan of few of them),
  // formed from the distinct values; and a bound on how many there are,
  // d (d + 1) / 2 of d distinct values, or the product of the samples'
  // distinct values, without forming them.
  std::vector<std::int64_t> all_distinct() const;
  std::int64_t distinct_bound() const;

 private:
  bool walsh_ = true;
  std::int64_t unit_ = 4;
  std::int64_t count_ = 0;
  std::vector<std::int64_t> a_;  // sorted: the values, or sample 1
  std::vector<std::int64_t> b_;  // sorted: sample 2
};

// An interval on the grid of a test: its ends in steps of 1/unit of a whole
// number, each bounded or not. made false: no interval (a table refused, or
// no shift accepted).
struct GridInterval {
  bool made = false;
  bool lower_bounded = false;
  bool upper_bounded = false;
  std::int64_t lower = 0;
  std::int64_t upper = 0;
};

// The test at a shift of the grid, as the inversion asks it: fits false
// when its table would pass the memory allowed; whether the test the
// interval inverts accepts (whole), and whether each tail alone lies above
// the level's bound, with how far on the normal scale (z of the bound less
// z of the tail: above 0 where it lies above), which steers the search for
// an end.
struct ShiftOutcome {
  bool fits = true;
  bool stopped = false;              // not fitting as the --max-time bound stopped it
  std::uint64_t refused_memory = 0;  // not fitting: the bytes its table would need
  bool whole = false;
  bool upper = false;  // the upper tail, which rejects the small shifts
  bool lower = false;
  double upper_margin = 0.0;
  double lower_margin = 0.0;
  std::int64_t need = 0;  // table elements the test needs
};

// How an interval is searched for: every breakpoint and a point in every gap
// between two of them, when there are at most full_scan_limit of them and
// at most full_scan_observations observations (each test costs more with
// more), or at most few_regions distinct ones; else
// for each end a search over the grid on the one tail that moves it (the
// false position steered by the margins, with bisection where it is slow),
// then a check of `window` breakpoints (with their gaps) beyond the
// crossing, where a test whose ties and zeros change with the shift may
// accept again past a shift it rejects.
struct InversionSearch {
  std::int64_t full_scan_limit = 600;
  std::int64_t full_scan_observations = 40;  // and at most so many observations
  std::int64_t window = 2;
  // At any size, every region when the distinct breakpoints are at most so
  // many: heavily tied data, whose shifts equal to a tied value (their
  // differences left out) may be accepted far past a search's crossing.
  std::int64_t few_regions = 64;
  // And as many distinct breakpoints as about this many additions allow, a
  // rank test of n scores costing about n^3 / 4 of them (n scores into a
  // tail of up to n^2 / 4 sums): tied data of a few hundred observations
  // are searched whole, a large sample keeps the search. 0: few_regions only.
  double region_additions = 4e8;
};
// The most distinct breakpoints whose every region the additions may ask for
// (a rank test of a few observations costs little, and its breakpoints are
// few anyway: n (n + 1) / 2 at most).
inline constexpr std::int64_t most_regions = 8192;

// The smallest interval holding every shift the test accepts, gaps
// included. The grid's breakpoints are those of breakpoints, or the sorted
// distinct values of distinct, or, with neither, every step from lowest to
// highest (Pitman's tests, whose every shift is a breakpoint); below the
// lowest and above the highest breakpoint the test is the same at every
// shift. guess_lower and guess_upper, where they lie on the grid, are the
// first shifts the search for each end tries (the t interval's ends), and
// centre the second (the estimate).
// test(t, work) gives the test at t, counted in the work lists lent.
struct ShiftGrid {
  const ShiftBreakpoints* breakpoints = nullptr;
  std::span<const std::int64_t> distinct;
  std::int64_t lowest = 0;
  std::int64_t highest = 0;
  double guess_lower = 0.0;  // NaN: none
  double guess_upper = 0.0;
  double centre = 0.0;  // the estimate, where both searches try next
};
// The sign test's interval over the sorted distinct values (in its steps),
// exact at any size: each tail's verdict runs one way over the gaps between
// the values and over the values themselves, so bisections find the ends.
// test(t) gives the test at t, each shift asked once.
GridInterval invert_sign_test(std::span<const std::int64_t> distinct, Sides sides,
                              const std::function<ShiftOutcome(std::int64_t t)>& test);

// The guesses of a rank test's grid for its ends (in its steps): the
// breakpoints where its normal approximation puts them, z the normal
// quantile of the level's bound; sorted_x the values (paired), or sample 1
// with sorted_y sample 2.
void guess_rank_test_ends(ShiftGrid& grid, const ShiftBreakpoints& breakpoints,
                          std::span<const std::int64_t> sorted_x,
                          std::span<const std::int64_t> sorted_y, double z);

using ShiftVerdict = std::function<ShiftOutcome(std::int64_t t, ShiftWork& work)>;

// The tests at several shifts side by side, one thread a test, up to width
// at once, each thread with its own work lists and table; the first is the
// run's own work. Within the room of --max-memory: a test whose table would
// not fit beside the others' is made once they are done, alone. Every
// test's outcome is the one it has alone: each count gives the same bits on
// any number of threads.
// The additions of a test at a shift from which it is worth a thread of its
// own (a quarter of a millisecond of additions), and those a thread of a
// batch of shifts should have at least: below them a thread's start and its
// fresh table cost more than they spare (the paired signed-rank tests of 100
// values, about 1.3e5 additions each, ran twice as long side by side on 15
// threads as on one), and small problems stay on one thread.
inline constexpr double side_by_side_test_additions = 1.0e6;
inline constexpr double side_by_side_member_additions = 2.5e5;

class ShiftTeam {
 public:
  ShiftTeam(ShiftWork& main, std::int64_t width);
  // The tests side by side: as many as width where each test's additions
  // are worth a thread of its own (the searches then try shifts ahead), and
  // in a batch of shifts as many as their additions together are worth.
  std::int64_t width() const { return test_additions_ >= side_by_side_test_additions ? width_ : 1; }
  void set_width(std::int64_t width, double test_additions) {
    width_ = width < 1 ? 1 : width;
    test_additions_ = test_additions;
  }
  ShiftWork& main() { return main_; }
  // The outcome of test at each of shifts, in outcomes.
  void try_shifts(std::span<const std::int64_t> shifts, const ShiftVerdict& test,
                  std::span<ShiftOutcome> outcomes);

 private:
  ShiftOutcome try_one(std::int64_t t, const ShiftVerdict& test, ShiftWork& work) const;

  ShiftWork& main_;
  std::int64_t width_ = 1;
  // No judgement of the tests' size until set_width: as wide as made.
  double test_additions_ = 1.0e18;
  std::vector<std::unique_ptr<ShiftWork>> others_;
  ShiftTableRoom room_;
};

// The test asks for each region once; where its tests stand side by side
// (team.width() above 1), a shift asked is tried together with the regions
// about it and those the search will ask next, at the ends the t interval
// and the estimate point to.
GridInterval invert_shift_test(const ShiftGrid& grid, const InversionSearch& search,
                               const ShiftVerdict& test, ShiftTeam& team);

// How many Walsh sums w_i + w_j, i <= j, and how many differences x_i - y_j
// of sorted values are at most s; the k-th smallest of each (k from 1).
std::int64_t walsh_sums_at_most(std::span<const std::int64_t> sorted, std::int64_t s);
std::int64_t differences_at_most(std::span<const std::int64_t> sorted_x,
                                 std::span<const std::int64_t> sorted_y, std::int64_t s);
std::int64_t select_walsh_sum(std::span<const std::int64_t> sorted, std::int64_t k);
std::int64_t select_difference(std::span<const std::int64_t> sorted_x,
                               std::span<const std::int64_t> sorted_y, std::int64_t k);

// An estimate with its interval, as the outputs write them: the nearest
// doubles of the exact values, and the exact values as decimal texts of a
// fixed number of places for the text output. made false: no estimate;
// interval_made false: no interval (none_accepted: the test rejects every
// shift, as heavily tied data can make it do at every level).
struct TestEstimate {
  bool made = false;
  double estimate = 0.0;
  std::string estimate_text;
  bool interval_made = false;
  bool none_accepted = false;  // no interval because the test rejects every shift
  bool lower_bounded = false;
  bool upper_bounded = false;
  double lower = 0.0;
  double upper = 0.0;
  std::string lower_text;
  std::string upper_text;
};

// value / unit x 10^-power as the nearest double, and as a decimal text of
// places places (rounded half away from 0 when the exact value has more).
double shift_value(std::int64_t value, std::int64_t unit, std::int32_t power);
std::string shift_text(std::int64_t value, std::int64_t unit, std::int32_t power,
                       std::int32_t places);

// numerator / denominator x 10^-power (denominator > 0) as the nearest
// double and as a text of places places: the mean of whole numbers.
double ratio_value(__int128 numerator, std::int64_t denominator, std::int32_t power);
std::string ratio_text(__int128 numerator, std::int64_t denominator, std::int32_t power,
                       std::int32_t places);

// The sign test at a shift t (in steps of 1/unit) of sorted whole numbers:
// the values equal to the shift left out, the others' signs over the
// binomial(m, 1/2), with exact counts up to 52 signs (beyond, the tails
// only, counts_in_range false).
ExactTest<double> shifted_sign_test(std::span<const std::int64_t> sorted, std::int64_t unit,
                                    std::int64_t t);

// The t intervals, in double: the mean of the values (or the difference of
// the samples' means) with the interval of Student's t, two-sided or one.
struct TInterval {
  bool made = false;
  double estimate = 0.0;
  double lower = 0.0;  // -infinity or +infinity for an unbounded end
  double upper = 0.0;
};
TInterval one_sample_t_interval(std::span<const double> values, double level, Sides sides);
TInterval two_sample_t_interval(std::span<const double> values, std::size_t n1, double level,
                                Sides sides);

// The one-sided P-value of Student's t: P(T >= t) for greater, P(T <= t)
// for less, P(|T| >= |t|) for two.
double t_p_value(double t, std::int64_t df, Sides sides);

}  // namespace kervantis
