// split_sum_tails: the exact tails of the sum of sample 1's scores over all
// C(N, n1) splits of the data, from a table of subsets counted by size and
// sum in the table lent. The whole distribution (the dialogue's): the
// subsets of the smaller sample's size counted by sum (count_subsets), laid
// out by sample 1's sum (lay_out), and the tails beyond the statistic summed
// from those counts. One tail (in one command): the subsets counted in the
// band of sums where the tail is still open, those sure to end in it
// gathered into one count a size (band_columns, count_band_subsets), or,
// where that takes more memory, the subsets of the smaller scores and apart
// those of the larger counted up to the statistic (count_subsets,
// count_upper_subsets), combined (combine_parts); the other tail the rest
// of the exact number of splits.
#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <type_traits>
#include <vector>

#include "engine/add_counts.h"
#include "engine/exact_sums.h"
#include "engine/work_team.h"
#include "kervantis/exact_tests.h"
#include "probability/probability.h"

namespace kervantis {
namespace {

// A count table: one column for each subset size k = 0..sizes of the scores
// a(first + 1), a(first + 2), ..., column k holding the subsets of size k by
// sum, from the least sum of k of them (the k smallest, prefix(first + k) -
// prefix(first), with prefix the running sums of all the sorted scores) on,
// width sums. Every count keeps its element from the first score to the
// last, so nothing is moved or cleared on the way; the table starts at 0 but
// for the empty subset.
template <class Real>
class SubsetTable {
 public:
  SubsetTable(Real* counts, std::int64_t width, std::span<const std::int64_t> prefix,
              std::int64_t sizes, std::int64_t first = 0)
      : counts_(counts), width_(width), prefix_(prefix), sizes_(sizes), first_(first) {}

  // Column k's counts: element j is the number of subsets of size k whose sum
  // is lowest(k) + j.
  Real* column(std::int64_t k) const { return counts_ + k * width_; }
  std::int64_t lowest(std::int64_t k) const { return prefix(first_ + k) - prefix(first_); }
  std::int64_t width() const { return width_; }

  // Every element of the columns: to clear them, or for a change of scale.
  std::span<Real> all() const { return {counts_, static_cast<std::size_t>((sizes_ + 1) * width_)}; }

 private:
  std::int64_t prefix(std::int64_t i) const { return prefix_[static_cast<std::size_t>(i)]; }

  Real* counts_;
  std::int64_t width_;
  std::span<const std::int64_t> prefix_;
  std::int64_t sizes_;
  std::int64_t first_;
};

// Scores added in one pass down the sizes: see add_in_passes.
constexpr std::int64_t scores_a_pass = 4;

// Scores first..last, each added into the sizes k + 1 that can take it from
// the subsets of size k, k = largest(i) down to smallest(i) (add(i, k)):
// downward, so that each column is read before it receives the one below. A
// few scores share one pass down the columns, score i + 1 a step behind
// score i (adding size k + 1 into k + 2 as score i adds k into k + 1): then
// each count still gets the additions of one score after another, as with a
// pass a score, while the few columns a step touches stay in the
// processor's cache from one score to the next. before(i) comes before a
// pass whose last score is i.
template <class Largest, class Smallest, class Add, class Before>
void add_in_passes(std::int64_t first, std::int64_t last, Largest largest, Smallest smallest,
                   Add add, Before before) {
  for (std::int64_t start = first; start <= last; start += scores_a_pass) {
    const std::int64_t scores = std::min(scores_a_pass, last - start + 1);
    before(start + scores - 1);
    // At step k, score start + b adds size k + b into k + b + 1.
    std::int64_t high = std::numeric_limits<std::int64_t>::min();
    std::int64_t low = std::numeric_limits<std::int64_t>::max();
    for (std::int64_t b = 0; b < scores; ++b) {
      high = std::max(high, largest(start + b) - b);
      low = std::min(low, smallest(start + b) - b);
    }
    for (std::int64_t k = high; k >= low; --k) {
      for (std::int64_t b = 0; b < scores; ++b) {
        const std::int64_t i = start + b;
        if (k + b >= smallest(i) && k + b <= largest(i)) add(i, k + b);
      }
    }
  }
}

// One score's additions into one size: to[0..count) += from[0..count); and
// the subsets it makes sure to end in the tail, whatever completes them,
// gathered into one element: *sure_to += sure_from[0] + ... +
// sure_from[sure_count - 1], compensated (none where sure_count is 0).
template <class Real>
struct Addition {
  Real* to = nullptr;
  const Real* from = nullptr;
  std::int64_t count = 0;
  Real* sure_to = nullptr;
  const Real* sure_from = nullptr;
  std::int64_t sure_count = 0;
};

// The counts a team rescales together, and their scale (none: the team
// makes no rescaling of its own).
template <class Real>
struct SharedRescale {
  CountScale<Real>* scale = nullptr;
  std::span<Real> counts;
};

// A column's elements in the table: from start, length of them.
template <class Real>
struct ColumnSpan {
  Real* start = nullptr;
  std::int64_t length = 0;
};

// The additions of a, its counts at to and from and its sure subsets at
// sure_to and sure_from (the places of a, or of copies of its columns).
template <class Real>
void make_addition(VectorPath path, const Addition<Real>& a, Real* to, const Real* from,
                   Real* sure_to, const Real* sure_from) {
  if (a.count > 0) add_counts_down(path, to, from, a.count);
  if (a.sure_count > 0) {
    CompensatedSum sum;
    sum.add(static_cast<double>(*sure_to));
    for (std::int64_t e = 0; e < a.sure_count; ++e) sum.add(static_cast<double>(sure_from[e]));
    *sure_to = static_cast<Real>(sum.value());
  }
}

// The work of an addition, in elements read.
template <class Real>
double addition_work(const Addition<Real>& a) {
  return static_cast<double>(std::max<std::int64_t>(0, a.count) + a.sure_count);
}

// The most scores of a team's pass, and so the columns below a member's
// own that the pass reads at states the member below makes during it: a
// longer pass than one thread's reads each column from memory once for
// more scores, which is what a team sharing the memory's rate needs.
constexpr std::int64_t halo_columns = 2 * scores_a_pass;

// The additions of add_in_passes, those of score i into size k + 1 from k
// (addition(i, k)), shared out by the team: a pass of a few scores at a
// time, as on one thread, its sizes (the columns added into) cut into one
// block for each member, about equal in additions. The lowest columns of a
// block read the columns below it at the states the member below makes
// during the pass (after one score, two, ...): so each member first copies
// the halo_columns columns below its block, the team meets, and the member
// makes, besides its own block's additions, those of the earlier scores of
// the pass into its copies (the same additions as the member below makes,
// so the same states). Within a member the additions go in the order of
// one thread, restricted to its columns: each count gets the same additions
// in the same order, the same bits for every size of team. before(i) is
// made by member 0 at each pass, where the deadline is looked at too; a
// rescaling of the counts there (before() as due(i) says) is shared by the
// whole team, each member scaling its part of them. Returns false when the
// deadline stopped the count.
template <class Real, class Largest, class Smallest, class Make, class Due, class Before,
          class Span>
bool add_in_team(WorkTeam& team, std::int64_t first, std::int64_t last, Largest largest,
                 Smallest smallest, Make addition, Due due, Before before, Span span,
                 std::int64_t halo_size, SharedRescale<Real> shared, VectorPath path,
                 const onecommand::Deadline* deadline, bool& started) {
  const std::int64_t members = team.size();
  // Each member's copies made in place: a list copied from a first one would
  // hold one list more, for a moment, than the room counted for them.
  std::vector<std::vector<Real>> halo(static_cast<std::size_t>(members));
  for (std::vector<Real>& own : halo) own.resize(static_cast<std::size_t>(halo_size));
  std::atomic<bool> stop{false};
  bool rescaling = false;  // written by member 0 before a meeting, read after it
  started = team.run([&](std::int64_t t) {
    Real* own_halo = halo[static_cast<std::size_t>(t)].data();
    for (std::int64_t start = first; start <= last;) {
      // One thread's pass of the scores from start, its before() made here;
      // the team's pass takes the next ones too, up to halo_columns scores,
      // unless one thread would rescale before them.
      if (t == 0) {
        if (deadline != nullptr && deadline->passed()) stop.store(true);
        const std::int64_t i = std::min(start + scores_a_pass, last + 1) - 1;
        if (shared.scale != nullptr) {
          // The scale is moved at once, the counts by all after the meeting.
          rescaling = due(i);
          if (rescaling) shared.scale->exponent += CountScale<Real>::rescale_step;
        } else {
          before(i);
        }
      }
      team.meet();
      if (stop.load()) return;
      if (rescaling) {
        const auto all = static_cast<std::int64_t>(shared.counts.size());
        const Real factor = std::ldexp(Real(1), -CountScale<Real>::rescale_step);
        Real* counts = shared.counts.data();
        for (std::int64_t e = all * t / members; e < all * (t + 1) / members; ++e) {
          counts[e] = counts[e] * factor;
        }
        team.meet();
      }
      std::int64_t scores = std::min(scores_a_pass, last - start + 1);
      while (scores < halo_columns && start + scores <= last &&
             !due(std::min(start + scores + scores_a_pass, last + 1) - 1)) {
        scores = std::min(scores + scores_a_pass, last - start + 1);
      }
      // At step k (downward), score start + b adds size k + b into k + b + 1.
      std::int64_t high = std::numeric_limits<std::int64_t>::min();
      std::int64_t low = std::numeric_limits<std::int64_t>::max();
      for (std::int64_t b = 0; b < scores; ++b) {
        high = std::max(high, largest(start + b) - b);
        low = std::min(low, smallest(start + b) - b);
      }
      auto valid = [&](std::int64_t k, std::int64_t b) {
        return k + b >= smallest(start + b) && k + b <= largest(start + b);
      };
      // The pass's additions into each column, from the highest column down.
      double all = 0.0;
      for (std::int64_t k = high; k >= low; --k) {
        for (std::int64_t b = 0; b < scores; ++b) {
          if (valid(k, b)) all += addition_work(addition(start + b, k + b));
        }
      }
      // Member t's columns block_low..block_high (added into), from the
      // work before each column.
      const std::int64_t top_column = high + scores;  // the highest column added into
      const std::int64_t bottom_column = low + 1;
      std::int64_t block_high = bottom_column - 1;
      std::int64_t block_low = bottom_column;  // empty unless found
      {
        double before_column = 0.0;
        for (std::int64_t c = top_column; c >= bottom_column; --c) {
          const std::int64_t owner =
              all > 0.0 ? std::min<std::int64_t>(
                              members - 1, static_cast<std::int64_t>(
                                               before_column * static_cast<double>(members) / all))
                        : 0;
          if (owner == t) {
            if (block_high < block_low) block_high = c;
            block_low = c;
          }
          for (std::int64_t b = 0; b < scores; ++b) {
            if (valid(c - 1 - b, b)) {
              before_column += addition_work(addition(start + b, c - 1));
            }
          }
        }
      }
      const bool mine = block_high >= block_low;
      // The columns below the block, as the pass starts.
      const std::int64_t halo_low = std::max<std::int64_t>(0, block_low - halo_columns);
      // Column halo_low + h's copy at own_halo + copy_at[h], of its elements
      // that the pass's additions read or write (the only ones the member
      // reads there): those from or into the column, and its sure cell's.
      std::int64_t copy_at[halo_columns] = {};
      if (mine) {
        std::int64_t at = 0;
        for (std::int64_t c = halo_low; c < block_low; ++c) {
          const ColumnSpan<Real> whole = span(c);
          copy_at[c - halo_low] = at;
          std::int64_t first = whole.length;
          std::int64_t end = 0;
          auto touch = [&](const Real* p, std::int64_t count) {
            if (count <= 0) return;
            first = std::min(first, static_cast<std::int64_t>(p - whole.start));
            end = std::max(end, static_cast<std::int64_t>(p - whole.start) + count);
          };
          for (std::int64_t b = 0; b < scores; ++b) {
            if (valid(c - b, b)) {  // from column c
              const Addition<Real> a = addition(start + b, c);
              touch(a.from, a.count);
              touch(a.sure_from, a.sure_count);
            }
            if (c >= 1 && valid(c - 1 - b, b)) {  // into column c
              const Addition<Real> a = addition(start + b, c - 1);
              touch(a.to, a.count);
              touch(a.sure_to, a.sure_count > 0 ? 1 : 0);
            }
          }
          if (first < end) std::copy(whole.start + first, whole.start + end, own_halo + at + first);
          at += whole.length;
        }
      }
      team.meet();
      if (mine) {
        // A column below the block is its copy.
        auto into_place = [&](Real* p, std::int64_t c) {
          return c < block_low ? own_halo + copy_at[c - halo_low] + (p - span(c).start) : p;
        };
        auto from_place = [&](const Real* p, std::int64_t c) {
          return c < block_low ? own_halo + copy_at[c - halo_low] + (p - span(c).start) : p;
        };
        for (std::int64_t k = high; k >= low; --k) {
          for (std::int64_t b = 0; b < scores; ++b) {
            if (!valid(k, b)) continue;
            const std::int64_t into = k + b + 1;
            // Below the block only the earlier scores of the pass, each
            // into a column the later ones of the block read.
            if (into > block_high || into < halo_low + 1) continue;
            if (into < block_low && b > scores - 1 - (block_low - into)) continue;
            const Addition<Real> a = addition(start + b, k + b);
            const bool adds = a.count > 0;
            const bool gathers = a.sure_count > 0;
            make_addition(path, a, adds ? into_place(a.to, into) : nullptr,
                          adds ? from_place(a.from, k + b) : nullptr,
                          gathers ? into_place(a.sure_to, into) : nullptr,
                          gathers ? from_place(a.sure_from, k + b) : nullptr);
          }
        }
      }
      team.meet();
      start += scores;
    }
  });
  return !stop.load();
}

// The additions of scores first..last as add_in_passes makes them, on one
// thread or shared by a team of members: false when stopped by the deadline.
template <class Real, class Largest, class Smallest, class Make, class Due, class Before,
          class Span>
bool add_scores(std::int64_t members, std::int64_t first, std::int64_t last, Largest largest,
                Smallest smallest, Make addition, Due due, Before before, Span span,
                std::int64_t halo_size, SharedRescale<Real> shared, VectorPath path,
                const Counting& counting) {
  const onecommand::Deadline* deadline = counting.deadline;
  // Each member's copies of the columns below its block take halo_size
  // elements, beside its thread's stack: no more members than the room for
  // them.
  members = std::min(members, counting.copies_room / (halo_size + member_stack_elements));
  if (members > 1) {
    // A team the system cannot give (threads or their copies of columns)
    // leaves the count to one thread.
    try {
      WorkTeam team(members, counting.startable_threads);
      bool started = false;
      const bool done = add_in_team<Real>(team, first, last, largest, smallest, addition, due,
                                          before, span, halo_size, shared, path, deadline, started);
      if (started) return done;
    } catch (const std::bad_alloc&) {
    }
  }
  bool stopped = false;
  auto add = [&](std::int64_t i, std::int64_t k) {
    const Addition<Real> a = addition(i, k);
    make_addition(path, a, a.to, a.from, a.sure_to, a.sure_from);
  };
  auto look_and_before = [&](std::int64_t i) {
    if (deadline != nullptr && !stopped && deadline->passed()) stopped = true;
    before(i);
  };
  if (deadline == nullptr) {
    add_in_passes(first, last, largest, smallest, add, before);
    return true;
  }
  // With a deadline, the passes go on only while it has not passed.
  for (std::int64_t start = first; start <= last && !stopped; start += 64 * scores_a_pass) {
    add_in_passes(start, std::min(last, start + 64 * scores_a_pass - 1), largest, smallest, add,
                  look_and_before);
  }
  return !stopped;
}

// The members a count of the table's columns is worth: about its additions
// (counted scores, columns and width, a quarter of their product), and at
// most one for every 32 columns, so that the copies of the columns below
// each member's take at most an eighth of the table beside it.
std::int64_t members_for_table(std::int64_t scores, std::int64_t columns, std::int64_t width,
                               const Counting& counting) {
  if (counting.share_every_count) return std::max<std::int64_t>(1, counting.threads);
  const std::int64_t members = members_for(
      static_cast<double>(scores) * static_cast<double>(columns) * static_cast<double>(width) / 4.0,
      counting.threads);
  return std::min(members, std::max<std::int64_t>(1, columns / (8 * halo_columns)));
}

// The subsets of the sorted scores a(1..n) that can be completed to size
// nmin summing below top, counted by size and sum over the first `counted`
// scores, in the table (sizes 0..nmin, from a(1), width top - prefix(nmin)),
// whose columns are 0 on entry. With every score counted, column nmin holds
// the subsets of size nmin by sum, all sums below top.
template <class Real>
bool count_subsets(std::span<const std::int64_t> a, std::int64_t counted, std::int64_t nmin,
                   std::int64_t top, std::span<const std::int64_t> prefix,
                   const SubsetTable<Real>& table, CountScale<Real>& scale, VectorPath path,
                   const Counting& counting = {}) {
  const auto n = static_cast<std::int64_t>(a.size());
  auto running = [&prefix](std::int64_t i) { return prefix[static_cast<std::size_t>(i)]; };
  // Score i joins subsets of size k = 0..i - 1 that, with it, can still be
  // completed to nmin from the n - i scores after it.
  auto largest_k = [nmin](std::int64_t i) { return std::min(i - 1, nmin - 1); };
  auto smallest_k = [nmin, n](std::int64_t i) {
    return std::max<std::int64_t>(0, nmin - 1 - (n - i));
  };
  // Score i adds the subsets of size k into size k + 1. The subset of size
  // k + 1 must still take nmin - k - 1 of the scores to come, at least the
  // smallest of them: its sum can matter only up to top - 1 less those, and
  // the additions above that bound are not made. Nor are those from sums size
  // k cannot reach among the first i - 1 scores (above the sum of its k
  // largest): adding 0 leaves a count as it is.
  auto addition = [&](std::int64_t i, std::int64_t k) {
    const std::int64_t a_i = a[static_cast<std::size_t>(i - 1)];
    const std::int64_t still_needed = nmin - k - 1;
    const std::int64_t bound = top - 1 - (running(i + still_needed) - running(i));
    const std::int64_t from = table.lowest(k);
    const std::int64_t to = std::min(bound - a_i, running(i - 1) - running(i - 1 - k));
    if (to < from) return Addition<Real>{};
    return Addition<Real>{table.column(k + 1) + (from + a_i - table.lowest(k + 1)), table.column(k),
                          to - from + 1};
  };
  // Whether the counts must be scaled down before a pass whose last score
  // is i, and the scaling.
  auto due = [&scale, nmin](std::int64_t i) {
    return scale.due_at_most(log2_most_subsets(i, nmin));
  };
  auto rescale = [&scale, &table, &due](std::int64_t i) {
    if (due(i)) scale.rescale(table.all());
  };
  table.column(0)[0] = Real(1);  // the empty subset
  const std::int64_t members = members_for_table(counted, nmin + 1, table.width(), counting);
  return add_scores<Real>(
      members, 1, counted, largest_k, smallest_k, addition, due, rescale,
      [&table](std::int64_t c) {
        return ColumnSpan<Real>{table.column(c), table.width()};
      },
      halo_columns * table.width(), SharedRescale<Real>{&scale, table.all()}, path, counting);
}

// The subsets of the larger scores a(h + 1..n), of sizes j = 0..sizes, that
// the h smaller can complete to size nmin below top, counted by size and
// sum in the table (from a(h + 1)), whose columns are 0 on entry. The h
// smaller add at least the sum of their nmin - j smallest, and the larger
// need not be completed among themselves.
bool count_upper_subsets(std::span<const std::int64_t> a, std::int64_t h, std::int64_t sizes,
                         std::int64_t nmin, std::int64_t top, std::span<const std::int64_t> prefix,
                         const SubsetTable<double>& table, VectorPath path,
                         const Counting& counting) {
  const auto n = static_cast<std::int64_t>(a.size());
  auto running = [&prefix](std::int64_t i) { return prefix[static_cast<std::size_t>(i)]; };
  auto largest_k = [h, sizes](std::int64_t i) { return std::min(i - h - 1, sizes - 1); };
  auto smallest_k = [](std::int64_t) { return std::int64_t{0}; };
  auto addition = [&](std::int64_t i, std::int64_t k) {
    const std::int64_t a_i = a[static_cast<std::size_t>(i - 1)];
    const std::int64_t bound = top - 1 - running(nmin - k - 1);
    const std::int64_t from = table.lowest(k);
    // Above the sum of the k largest of a(h + 1..i - 1) no subset reaches.
    const std::int64_t to = std::min(bound - a_i, running(i - 1) - running(i - 1 - k));
    if (to < from) return Addition<double>{};
    return Addition<double>{table.column(k + 1) + (from + a_i - table.lowest(k + 1)),
                            table.column(k), to - from + 1};
  };
  table.column(0)[0] = 1.0;  // the empty subset
  const std::int64_t members = members_for_table(n - h, sizes + 1, table.width(), counting);
  return add_scores<double>(
      members, h + 1, n, largest_k, smallest_k, addition, [](std::int64_t) { return false; },
      [](std::int64_t) {},
      [&table](std::int64_t c) {
        return ColumnSpan<double>{table.column(c), table.width()};
      },
      halo_columns * table.width(), SharedRescale<double>{}, path, counting);
}

// The band table of one tail: the subsets of nmin of the tail's scores
// b(1..n) (ascending) summing to at most last, counted over the scores in
// order. A subset of size k with sum s after some scores still takes
// nmin - k of those to come: the least they can add, the sum of the
// smallest of them, tells whether any completion gets back under last (if
// none, s is not kept), and the most they can add, at most the sum of the
// nmin - k largest scores of all, whether every completion does. Those sure
// ones are gathered into one element of size k (its cell of sure subsets),
// which is carried on as a count: each score takes it into size k + 1 as it
// takes the sums. So size k keeps only the sums from low(k) = the sum of the
// nmin - k largest scores below last (the least one not yet sure) up to the
// highest one a completion can still bring back under last, whatever the
// scores counted: the band of sums where the tail is decided, in place of
// every sum of the tail. A sure subset stays sure as it grows (a score and
// the nmin - k - 1 largest of those after it add at most the nmin - k
// largest), so nothing leaves the band on the way, and no binomial
// coefficient is needed: the cells are counts like the others. Sure means a
// sum below last, so that the count at last itself stays apart, the one
// element of size nmin.
struct BandColumn {
  std::int64_t start = 0;  // the column's cell of sure subsets, then its sums
  std::int64_t low = 0;    // the sum of its first element
  std::int64_t width = 0;  // its sums low..low + width - 1
};

// The columns of the band (keep(k, low, width) for k = 0..nmin), from the
// running sums of the tail's scores in 128 bits, prefix[i] = b(1) + ... +
// b(i). Returns the elements they take, cells and sums, at most need_limit.
// The highest sum size k keeps is the most, over the scores counted i (k
// of them at least, and nmin - k left), of the lesser of the sum of its k
// largest (b(i - k + 1..i), growing with i) and last less the sum of the
// nmin - k smallest scores after i (falling with i): found by halving.
template <class Keep>
std::int64_t band_columns(std::span<const __int128> prefix, std::int64_t nmin, std::int64_t last,
                          Keep keep) {
  const auto n = static_cast<std::int64_t>(prefix.size()) - 1;
  auto running = [&prefix](std::int64_t i) { return prefix[static_cast<std::size_t>(i)]; };
  __int128 elements = 0;
  for (std::int64_t k = 0; k <= nmin; ++k) {
    const std::int64_t j = nmin - k;
    auto reach = [&](std::int64_t i) { return running(i) - running(i - k); };
    auto room = [&](std::int64_t i) { return __int128{last} - (running(i + j) - running(i)); };
    std::int64_t below = k;  // reach(below) <= room(below), if any i does
    std::int64_t above = n - j + 1;
    if (reach(k) > room(k)) {
      above = k;
    } else {
      while (above - below > 1) {
        const std::int64_t mid = below + (above - below) / 2;
        if (reach(mid) <= room(mid)) {
          below = mid;
        } else {
          above = mid;
        }
      }
    }
    __int128 high = above == k ? room(k) : reach(below);
    if (above <= n - j) high = std::max(high, room(above));
    const __int128 low = std::max(running(k), __int128{last} - (running(n) - running(n - j)));
    const __int128 width = std::max<__int128>(0, high - low + 1);
    const auto bounded = [](__int128 x) {
      return static_cast<std::int64_t>(std::clamp<__int128>(x, 0, need_limit));
    };
    keep(k, bounded(low), bounded(width), bounded(elements));
    elements = std::min<__int128>(elements + 1 + width, need_limit);
  }
  return static_cast<std::int64_t>(elements);
}

// The table of the band's columns in the counts lent.
class BandTable {
 public:
  BandTable(double* counts, std::span<const BandColumn> columns, std::int64_t elements)
      : counts_(counts), columns_(columns), elements_(elements) {}
  double* sure(std::int64_t k) const { return counts_ + at(k).start; }
  // Element j: the subsets of size k summing to low(k) + j.
  double* column(std::int64_t k) const { return sure(k) + 1; }
  std::int64_t low(std::int64_t k) const { return at(k).low; }
  std::int64_t width(std::int64_t k) const { return at(k).width; }
  ColumnSpan<double> span(std::int64_t k) const { return {sure(k), 1 + width(k)}; }
  std::span<double> all() const { return {counts_, static_cast<std::size_t>(elements_)}; }

 private:
  const BandColumn& at(std::int64_t k) const { return columns_[static_cast<std::size_t>(k)]; }

  double* counts_;
  std::span<const BandColumn> columns_;
  std::int64_t elements_;
};

// The band's counts over every score b(1..n) (prefix their running sums),
// in the table, whose elements are 0 on entry: on return the cell of size
// nmin holds the subsets of the tail below last, and its one element, if
// last is a sum of nmin scores, those at last.
bool count_band_subsets(std::span<const std::int64_t> b, std::int64_t nmin, std::int64_t last,
                        std::span<const std::int64_t> prefix, const BandTable& table,
                        CountScale<double>& scale, VectorPath path, const Counting& counting) {
  const auto n = static_cast<std::int64_t>(b.size());
  auto running = [&prefix](std::int64_t i) { return prefix[static_cast<std::size_t>(i)]; };
  auto largest_k = [nmin](std::int64_t i) { return std::min(i - 1, nmin - 1); };
  auto smallest_k = [nmin, n](std::int64_t i) {
    return std::max<std::int64_t>(0, nmin - 1 - (n - i));
  };
  // Score i takes the subsets of size k into k + 1: the sums kept by both
  // sizes, up to the most k of the first i - 1 scores reach and the most the
  // nmin - k - 1 smallest scores to come leave under last; those it brings
  // below low(k + 1), and the sure cell of size k, into the sure cell of
  // k + 1.
  auto addition = [&](std::int64_t i, std::int64_t k) {
    const std::int64_t b_i = b[static_cast<std::size_t>(i - 1)];
    const std::int64_t bound = last - (running(i + nmin - k - 1) - running(i));
    const std::int64_t reach = running(i - 1) - running(i - 1 - k);
    const std::int64_t low = table.low(k);
    const std::int64_t top = low + table.width(k) - 1;
    const std::int64_t next_low = table.low(k + 1);
    const std::int64_t next_top = next_low + table.width(k + 1) - 1;
    Addition<double> a;
    const std::int64_t from = std::max(low, next_low - b_i);
    const std::int64_t to = std::min({reach, top, bound - b_i, next_top - b_i});
    if (to >= from) {
      a.to = table.column(k + 1) + (from + b_i - next_low);
      a.from = table.column(k) + (from - low);
      a.count = to - from + 1;
    }
    const std::int64_t sure_to = std::min({next_low - b_i - 1, reach, top});
    a.sure_to = table.sure(k + 1);
    a.sure_from = table.sure(k);
    a.sure_count = 1 + std::max<std::int64_t>(0, sure_to - low + 1);
    return a;
  };
  auto due = [&scale, nmin](std::int64_t i) {
    return scale.due_at_most(log2_most_subsets(i, nmin));
  };
  auto rescale = [&scale, &table, &due](std::int64_t i) {
    if (due(i)) scale.rescale(table.all());
  };
  // The empty subset: sure if the nmin largest scores sum below last.
  if (table.low(0) > 0) {
    *table.sure(0) = 1.0;
  } else if (table.width(0) > 0) {
    table.column(0)[0] = 1.0;
  }
  std::int64_t halo_size = 0;  // the most halo_columns columns side by side take
  std::int64_t side_by_side = 0;
  for (std::int64_t k = 0; k <= nmin; ++k) {
    side_by_side += table.span(k).length;
    if (k >= halo_columns) side_by_side -= table.span(k - halo_columns).length;
    halo_size = std::max(halo_size, side_by_side);
  }
  const auto elements = static_cast<std::int64_t>(table.all().size());
  const std::int64_t members = members_for_table(n, nmin + 1, elements / (nmin + 1), counting);
  return add_scores<double>(
      members, 1, n, largest_k, smallest_k, addition, due, rescale,
      [&table](std::int64_t c) { return table.span(c); }, halo_size,
      SharedRescale<double>{&scale, table.all()}, path, counting);
}

// The column of subsets of size nmin laid out by sample 1's sum:
// distribution[s] is the number of samples 1 whose sum is s, s = 0..top-1.
template <class Real>
void lay_out(const SubsetTable<Real>& table, std::int64_t nmin, bool sample1_smaller,
             std::int64_t top, Real* distribution) {
  const std::int64_t base = table.lowest(nmin);
  const std::int64_t kept = table.width();  // the sums base..top - 1
  const Real* counts = table.column(nmin);
  if (sample1_smaller) {
    std::fill(distribution, distribution + base, Real(0));
    std::copy(counts, counts + kept, distribution + base);
  } else {
    // The column counts samples 2; sample 1's sum is the total less theirs,
    // and the total less base is top - 1, so sum base + r of sample 2 belongs
    // at top - 1 - r. No sample 2 sums to less than base either: the sums
    // below top - kept count 0.
    std::fill(distribution, distribution + (top - kept), Real(0));
    for (std::int64_t r = 0; r < kept; ++r) distribution[top - 1 - r] = counts[r];
  }
}

// The tail counted of the sum U of the smaller sample's scores (sample 1's
// when n1 <= n2, else sample 2's), the one on U's side of its mean, which is
// the smaller but near the middle of a skewed distribution: the tail below
// U, or the tail above it taken as the tail below of the scores reflected, a
// -> largest - a, whose sum is nmin largest - U. last_sum is U, or the
// reflected U.
//
// Up to largest_split scores the tail is counted in two parts: the subsets
// of the h = max(nmin, n / 2) smaller scores by size and sum, and apart from
// them those of the larger ones, of at most upper_sizes of them (the most a
// subset of the tail can hold, its other scores at least the smallest), then
// combined. The larger scores, added one after another into a table of every
// size, would make about as many additions again as the smaller ones; apart,
// few sizes of them can be in the tail at all. Below 2^1000 splits no count
// is rescaled, so that the products of two counts stay in range.
constexpr std::int64_t largest_split = 1000;

struct SmallerTail {
  bool reflected = false;
  std::int64_t smaller_sum = 0;  // U, the smaller sample's sum of scores
  std::int64_t last_sum = 0;     // the highest sum the tail counts
  std::int64_t lowest = 0;       // the least sum of nmin scores (reflected, if so)
  std::int64_t lower = 0;        // h, the scores of the first part (all: not split)
  std::int64_t upper_sizes = 0;  // the most of the larger scores a tail subset holds
  bool band = false;             // counted in the band table, of band_need elements
  std::int64_t band_need = 0;
  std::int64_t width() const { return last_sum + 1 - lowest; }
};

// The running sums of the tail's scores (reflected or not) in 128 bits.
template <class Score>
void tail_running_sums(std::int64_t n, Score score, std::vector<__int128>& prefix) {
  prefix.assign(static_cast<std::size_t>(n + 1), 0);
  for (std::int64_t i = 1; i <= n; ++i) {
    prefix[static_cast<std::size_t>(i)] = prefix[static_cast<std::size_t>(i - 1)] + score(i);
  }
}

// The elements the band takes beside its columns: its layout (three
// numbers a column) and, while it is laid out, the running sums in 128 bits.
std::int64_t band_bookkeeping(std::int64_t nmin, std::int64_t n) {
  return 3 * (nmin + 1) + 2 * (n + 1);
}

std::int64_t tail_table_size(const SmallerTail& t, std::int64_t nmin, std::int64_t n);

SmallerTail smaller_tail(std::span<const std::int64_t> sorted, std::int64_t n1,
                         std::int64_t statistic) {
  const auto n = static_cast<std::int64_t>(sorted.size());
  const std::int64_t nmin = std::min(n1, n - n1);
  std::int64_t total = 0;
  for (std::int64_t a : sorted) total = std::min(total + a, need_limit);
  SmallerTail t;
  t.smaller_sum = n1 <= n - n1 ? statistic : total - statistic;
  // Below the mean nmin total / n, the lower tail is the smaller one.
  const double mean =
      static_cast<double>(nmin) * static_cast<double>(total) / static_cast<double>(n);
  t.reflected = static_cast<double>(t.smaller_sum) > mean;
  const std::int64_t largest = sorted.empty() ? 0 : std::min(sorted.back(), whole_number_bound);
  // Score i (1..n) of the tail's scores, reflected or not; sums in 128 bits,
  // as nmin times a score may pass 64.
  auto score = [&](std::int64_t i) -> __int128 {
    if (!t.reflected) return std::min(sorted[static_cast<std::size_t>(i - 1)], whole_number_bound);
    return largest - std::min(sorted[static_cast<std::size_t>(n - i)], whole_number_bound);
  };
  __int128 lowest = 0;
  for (std::int64_t i = 1; i <= nmin; ++i) lowest += score(i);
  const __int128 last = t.reflected ? __int128{nmin} * largest - t.smaller_sum : t.smaller_sum;
  t.last_sum = static_cast<std::int64_t>(std::min<__int128>(last, need_limit));
  t.lowest = static_cast<std::int64_t>(std::min<__int128>(lowest, t.last_sum));
  t.lower = n;
  const std::int64_t h = std::max(nmin, n / 2);
  if (n <= largest_split && h < n && nmin > 0) {
    // The least sum of a subset of j larger and nmin - j smaller scores,
    // which grows with j.
    t.lower = h;
    __int128 least = lowest;
    for (std::int64_t j = 0; j < std::min(nmin, n - h); ++j) {
      least += score(h + j + 1) - score(nmin - j);
      if (least > t.last_sum) break;
      t.upper_sizes = j + 1;
    }
  }
  // The band, where it takes no more than the table of every sum of the
  // tail (and the scores' sum stays within the counts' whole numbers).
  if (sorted.back() > whole_number_bound) return t;
  std::vector<__int128> prefix;
  tail_running_sums(n, score, prefix);
  if (prefix.back() > need_limit) return t;
  const std::int64_t columns = band_columns(
      prefix, nmin, t.last_sum, [](std::int64_t, std::int64_t, std::int64_t, std::int64_t) {});
  const std::int64_t band_need = std::min(columns + band_bookkeeping(nmin, n), need_limit);
  if (band_need <= tail_table_size(t, nmin, n)) {
    t.band = true;
    t.band_need = band_need;
  }
  return t;
}

// The elements the smaller tail's tables take: nmin + 1 columns of the
// smaller scores, and upper_sizes + 1 of the larger when split.
std::int64_t tail_table_size(const SmallerTail& t, std::int64_t nmin, std::int64_t n) {
  if (t.band) return t.band_need;
  const std::int64_t columns = nmin + 1 + (t.lower < n ? t.upper_sizes + 1 : 0);
  return t.width() > need_limit / columns ? need_limit : columns * t.width();
}

}  // namespace

std::int64_t split_sum_need(std::span<const std::int64_t> sorted_scores, std::int64_t n1,
                            std::int64_t statistic, SumTable extent) {
  const auto n = static_cast<std::int64_t>(sorted_scores.size());
  if (n <= 0) return 0;
  auto score = [&sorted_scores](std::int64_t i) {
    return std::min(sorted_scores[static_cast<std::size_t>(i - 1)], whole_number_bound);
  };
  const std::int64_t nmin = std::min(n1, n - n1);
  if (extent == SumTable::tail) {
    return tail_table_size(smaller_tail(sorted_scores, n1, statistic), nmin, n);
  }
  const std::int64_t columns = nmin + 3;
  std::int64_t rows = 1;
  for (std::int64_t i = n - n1 + 1; i <= n; ++i) rows = std::min(rows + score(i), need_limit);
  rows = std::min(rows + score(n), need_limit);
  return rows > need_limit / columns ? need_limit : columns * rows;
}

namespace {

// The running sums of the sorted scores, prefix[i] = a(1) + ... + a(i).
void running_sums(std::span<const std::int64_t> sorted, std::span<std::int64_t> prefix) {
  prefix[0] = 0;
  for (std::size_t i = 1; i <= sorted.size(); ++i) prefix[i] = prefix[i - 1] + sorted[i - 1];
}

// The whole distribution of sample 1's sum, laid out in the table's first
// elements, and its tails as the dialogue forms them (single precision) or
// compensated with the number of splits from the counts (double).
template <class Real>
void whole_distribution_tails(std::span<const std::int64_t> sorted_scores, std::int64_t n1,
                              std::int64_t statistic, std::span<Real> table_space,
                              std::span<std::int64_t> prefix, VectorPath path, TableStart start,
                              const Counting& counting, ExactTest<Real>& result) {
  const auto n = static_cast<std::int64_t>(sorted_scores.size());
  const std::int64_t n2 = n - n1;
  const std::int64_t nmin = std::min(n1, n2);
  std::int64_t top = 1;  // no sample 1 sums to top or more
  for (std::int64_t i = n - n1; i < n; ++i) top += sorted_scores[static_cast<std::size_t>(i)];
  running_sums(sorted_scores, prefix);

  // The distribution takes the first top elements at the end; the columns
  // follow it, nmin + 1 of at most top elements: within need, (nmin + 3) top.
  Real* distribution = table_space.data();
  const std::span<const std::int64_t> sums = prefix.first(static_cast<std::size_t>(n + 1));
  const std::int64_t lowest = sums[static_cast<std::size_t>(nmin)];
  const SubsetTable<Real> table(distribution + top, top - lowest, sums, nmin);
  if (start == TableStart::any) std::ranges::fill(table.all(), Real(0));
  CountScale<Real> scale;
  if (!count_subsets(sorted_scores, n, nmin, top, sums, table, scale, path, counting)) {
    result.stopped = true;
    return;
  }
  lay_out(table, nmin, n1 <= n2, top, distribution);

  const std::int64_t s1 = statistic;
  if constexpr (std::is_same_v<Real, float>) {
    // The dialogue's figures: the counts summed in double, the number of
    // splits from the single-precision log-gamma.
    double low = 0.0;
    for (std::int64_t s = 0; s <= s1; ++s) low += distribution[s];
    double high = 0.0;
    for (std::int64_t s = s1; s < top; ++s) high += distribution[s];
    const float extreme = static_cast<float>(2.0 * std::min(low, high));
    const float splits = std::exp(probability::log_gamma(static_cast<float>(n + 1)) -
                                  probability::log_gamma(static_cast<float>(n1 + 1)) -
                                  probability::log_gamma(static_cast<float>(n2 + 1)));
    result.lower_count = low;
    result.upper_count = high;
    result.outcomes = splits;
    result.lower_tail = std::min(1.0f, static_cast<float>(low) / splits);
    result.upper_tail = std::min(1.0f, static_cast<float>(high) / splits);
    result.p_value = std::min(1.0f, extreme / splits);
  } else {
    // The number of splits is the sum of all the counts, summed in the same
    // order as the lower tail, so that no tail count exceeds it.
    CompensatedSum lower;
    CompensatedSum all;
    for (std::int64_t s = 0; s < top; ++s) {
      if (s <= s1) lower.add(distribution[s]);
      all.add(distribution[s]);
    }
    CompensatedSum upper;
    for (std::int64_t s = top - 1; s >= s1; --s) upper.add(distribution[s]);
    const double splits = all.value();
    set_double_figures(result, std::min(lower.value(), splits), std::min(upper.value(), splits),
                       splits, std::ldexp(splits, static_cast<int>(scale.exponent)),
                       scale.exponent);
  }
}

// Sums of counts (none below 0) in blocks of sums_a_block terms added plainly,
// the blocks' sums compensated: whole numbers stay exact while the sums are
// below 2^53, and beyond that a sum is within about sums_a_block units of
// 2^-53 of its value however many terms it has, at the speed of plain
// additions.
constexpr std::int64_t sums_a_block = 64;

// counts[e] becomes counts[0] + ... + counts[e], e = 0..count - 1: four
// blocks at a time, their running sums side by side (four chains of
// additions rather than one), then each block's moved up by the total before
// it.
void running_totals(double* counts, std::int64_t count) {
  constexpr std::int64_t blocks = 4;
  CompensatedSum total;
  for (std::int64_t start = 0; start < count; start += blocks * sums_a_block) {
    double block_sum[blocks] = {0.0, 0.0, 0.0, 0.0};
    for (std::int64_t i = 0; i < sums_a_block; ++i) {
      for (std::int64_t b = 0; b < blocks; ++b) {
        const std::int64_t e = start + b * sums_a_block + i;
        if (e >= count) continue;
        block_sum[b] += counts[e];
        counts[e] = block_sum[b];
      }
    }
    for (std::int64_t b = 0; b < blocks; ++b) {
      const std::int64_t from = start + b * sums_a_block;
      const std::int64_t to = std::min(count, from + sums_a_block);
      const double before = total.value();
      for (std::int64_t e = from; e < to; ++e) counts[e] = before + counts[e];
      total.add(block_sum[b]);
    }
  }
}

// x[0] y[0] + ... + x[count - 1] y[count - 1], a block's products in four
// lanes.
double products(const double* x, const double* y, std::int64_t count) {
  CompensatedSum total;
  for (std::int64_t start = 0; start < count; start += sums_a_block) {
    const std::int64_t end = std::min(count, start + sums_a_block);
    double lane[4] = {0.0, 0.0, 0.0, 0.0};
    std::int64_t u = start;
    for (; u + 4 <= end; u += 4) {
      for (std::int64_t l = 0; l < 4; ++l) lane[l] += x[u + l] * y[u + l];
    }
    for (; u < end; ++u) lane[0] += x[u] * y[u];
    total.add((lane[0] + lane[1]) + (lane[2] + lane[3]));
  }
  return total.value();
}

// The counts of the subsets of size nmin summing to at most last and to
// last itself, from the subsets of the smaller scores (lower) and apart of
// the larger (upper): each such subset is j of the larger with nmin - j of
// the smaller, j = 0..upper_sizes. For each j the column nmin - j of the
// smaller is summed up to each sum in place, which nothing reads again.
struct TailCounts {
  double at_most = 0.0;
  double at = 0.0;
};

TailCounts combine_parts(const SubsetTable<double>& lower, const SubsetTable<double>& upper,
                         std::int64_t nmin, std::int64_t upper_sizes, std::int64_t last,
                         std::span<const std::int64_t> prefix) {
  const auto n = static_cast<std::int64_t>(prefix.size()) - 1;
  auto running = [&prefix](std::int64_t i) { return prefix[static_cast<std::size_t>(i)]; };
  CompensatedSum at_most;
  CompensatedSum at;
  for (std::int64_t j = 0; j <= upper_sizes; ++j) {
    double* smaller = lower.column(nmin - j);
    double* larger = upper.column(j);
    const std::int64_t low_smaller = lower.lowest(nmin - j);
    const std::int64_t low_larger = upper.lowest(j);
    // The larger part sums to low_larger..high (at most its j largest), the
    // smaller then to at most last less that: its elements up to last -
    // low_larger - low_smaller, all of them counted in full (within the
    // bound of the smaller scores' table after its last score).
    const std::int64_t high = std::min(last - low_smaller, running(n) - running(n - j));
    if (high < low_larger) continue;
    const std::int64_t top_element = last - low_larger - low_smaller;
    const std::int64_t terms = high - low_larger + 1;
    // The larger part's sums low_larger + u meet the smaller's elements
    // top_element - u: the larger part's counts reversed (nothing reads them
    // again) meet the smaller's in order, from element top_element - terms + 1.
    std::reverse(larger, larger + terms);
    const std::int64_t first = top_element - terms + 1;
    at.add(products(larger, smaller + first, terms));
    running_totals(smaller, top_element + 1);
    at_most.add(products(larger, smaller + first, terms));
  }
  return {at_most.value(), at.value()};
}

// The tail's counts from the band table of the tail's scores b (ascending,
// prefix their running sums), laid out in the table, whose elements are 0:
// false when stopped by the deadline.
bool band_tail_counts(std::span<const std::int64_t> b, std::int64_t nmin, std::int64_t last,
                      std::span<const std::int64_t> prefix, std::span<double> table_space,
                      CountScale<double>& scale, VectorPath path, const Counting& counting,
                      TailCounts& counts) {
  const auto n = static_cast<std::int64_t>(b.size());
  std::vector<BandColumn> layout(static_cast<std::size_t>(nmin + 1));
  std::int64_t elements = 0;
  {
    std::vector<__int128> wide_sums;
    tail_running_sums(
        n, [&b](std::int64_t i) { return __int128{b[static_cast<std::size_t>(i - 1)]}; },
        wide_sums);
    elements = band_columns(
        wide_sums, nmin, last,
        [&layout](std::int64_t k, std::int64_t low, std::int64_t width, std::int64_t start) {
          layout[static_cast<std::size_t>(k)] = {start, low, width};
        });
  }
  const BandTable band(table_space.data(), layout, elements);
  if (!count_band_subsets(b, nmin, last, prefix, band, scale, path, counting)) return false;
  const std::int64_t from_low = last - band.low(nmin);
  const double at =
      from_low >= 0 && from_low < band.width(nmin) ? band.column(nmin)[from_low] : 0.0;
  counts = {*band.sure(nmin) + at, at};
  return true;
}

// Only the smaller tail: the subsets of the smaller sample's size whose sum
// is at most its sum (or, reflected, at most the reflected sum) are counted,
// in a table of that many sums; the larger tail is the rest of the C(N, n1)
// splits, worked out exactly.
void smaller_tail_tails(std::span<std::int64_t> sorted_scores, std::int64_t n1,
                        std::int64_t statistic, std::span<double> table_space,
                        std::span<std::int64_t> prefix, VectorPath path, TableStart start,
                        const Counting& counting, ExactTest<double>& result) {
  const auto n = static_cast<std::int64_t>(sorted_scores.size());
  const std::int64_t nmin = std::min(n1, n - n1);
  const SmallerTail tail = smaller_tail(sorted_scores, n1, statistic);
  if (tail.reflected) {
    const std::int64_t largest = sorted_scores.back();
    std::reverse(sorted_scores.begin(), sorted_scores.end());
    for (std::int64_t& a : sorted_scores) a = largest - a;
  }
  running_sums(sorted_scores, prefix);
  const std::int64_t top = tail.last_sum + 1;  // no sum of top or more is wanted
  const std::span<const std::int64_t> sums = prefix.first(static_cast<std::size_t>(n + 1));
  const std::span<const std::int64_t> scores(sorted_scores);
  const std::int64_t width = tail.width();
  if (start == TableStart::any) {
    std::fill(table_space.begin(),
              table_space.begin() + static_cast<std::ptrdiff_t>(tail_table_size(tail, nmin, n)),
              0.0);
  }
  CountScale<double> scale;
  TailCounts counts;
  const SubsetTable<double> lower(table_space.data(), width, sums, nmin);
  if (tail.band) {
    if (!band_tail_counts(scores, nmin, tail.last_sum, sums, table_space, scale, path, counting,
                          counts)) {
      result.stopped = true;
      return;
    }
  } else if (!count_subsets(scores, tail.lower, nmin, top, sums, lower, scale, path, counting)) {
    result.stopped = true;
    return;
  } else if (tail.lower < n) {
    const SubsetTable<double> upper(table_space.data() + (nmin + 1) * width, width, sums,
                                    tail.upper_sizes, tail.lower);
    if (!count_upper_subsets(scores, tail.lower, tail.upper_sizes, nmin, top, sums, upper, path,
                             counting)) {
      result.stopped = true;
      return;
    }
    counts = combine_parts(lower, upper, nmin, tail.upper_sizes, tail.last_sum, sums);
  } else {
    // The column of size nmin holds the sums lowest..top - 1: the tail.
    const double* column = lower.column(nmin);
    CompensatedSum sum;
    for (std::int64_t j = 0; j < width; ++j) sum.add(column[j]);
    counts = {sum.value(), column[width - 1]};
  }
  const ScaledNumber splits = binomial_coefficient(n, nmin);
  const double outcomes = splits.scaled(scale.exponent);
  // The tail counted is the one on the statistic's side of the mean, which
  // near the middle of a skewed distribution may be the larger of the two:
  // the other is the rest of the splits with the statistic's own, whichever
  // is larger.
  const double counted = std::min(counts.at_most, outcomes);
  const double other = std::clamp(outcomes - (counted - counts.at), counts.at, outcomes);
  // The smaller sample's sum U: lower tail P(U <= u) unless reflected; then
  // sample 1's sum is U, or the total less U when sample 2 is the smaller.
  const bool u_lower_counted = !tail.reflected;
  const bool sample1_is_u = n1 <= n - n1;
  const bool lower_counted = u_lower_counted == sample1_is_u;
  const double low = lower_counted ? counted : other;
  const double high = lower_counted ? other : counted;
  set_double_figures(result, low, high, outcomes, splits.scaled(0), scale.exponent);
}

}  // namespace

template <class Real>
ExactTest<Real> split_sum_tails(std::span<std::int64_t> sorted_scores, std::int64_t n1,
                                std::int64_t statistic, std::span<Real> table_space,
                                std::span<std::int64_t> prefix, SumTable extent, VectorPath path,
                                TableStart start, Counting counting) {
  // Single-precision counts are the dialogue's: always the whole table.
  if constexpr (std::is_same_v<Real, float>) extent = SumTable::whole;
  ExactTest<Real> result;
  result.storage_size = static_cast<std::int64_t>(table_space.size());
  const auto n = static_cast<std::int64_t>(sorted_scores.size());
  if (n == 0) {  // no split at all: nothing can be more extreme
    result.fits = true;
    result.lower_count = result.upper_count = result.outcomes = 1.0;
    result.lower_tail = result.upper_tail = result.p_value = Real(1);
    return result;
  }
  result.need = split_sum_need(sorted_scores, n1, statistic, extent);
  if (result.need > result.storage_size) return result;
  result.fits = true;
  result.statistic = statistic;
  // Every sum below is now bounded by need.
  if constexpr (std::is_same_v<Real, double>) {
    if (extent == SumTable::tail) {
      smaller_tail_tails(sorted_scores, n1, statistic, table_space, prefix, path, start, counting,
                         result);
      return result;
    }
  }
  whole_distribution_tails<Real>(sorted_scores, n1, statistic, table_space, prefix, path, start,
                                 counting, result);
  return result;
}

template ExactTest<float> split_sum_tails<float>(std::span<std::int64_t>, std::int64_t,
                                                 std::int64_t, std::span<float>,
                                                 std::span<std::int64_t>, SumTable, VectorPath,
                                                 TableStart, Counting);
template ExactTest<double> split_sum_tails<double>(std::span<std::int64_t>, std::int64_t,
                                                   std::int64_t, std::span<double>,
                                                   std::span<std::int64_t>, SumTable, VectorPath,
                                                   TableStart, Counting);

}  // namespace kervantis
