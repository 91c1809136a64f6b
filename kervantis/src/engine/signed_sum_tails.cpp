// signed_sum_tails: the exact tails of the sum of the plus-signed scores over
// all 2^m sign assignments, from the distribution of the subset sums of the
// whole magnitudes, built by convolution in the counts lent.
#include <algorithm>
#include <cmath>
#include <new>
#include <type_traits>
#include <vector>

#include "engine/add_counts.h"
#include "engine/exact_sums.h"
#include "engine/work_team.h"
#include "kervantis/exact_tests.h"

namespace kervantis {
namespace {

// Elements a block of the two-score sweep covers.
constexpr std::int64_t sweep_block = 2048;

// The most scores whose subset counts (at most C(24, 12) < 2^24) a
// single-precision count holds exactly.
constexpr std::int64_t exact_count_scores = 24;

// The part of the new lower half above the old one, counts[half + 1 ..
// new_half], from the mirror of the distribution of sums 0..total (0 beyond).
template <class Real>
void extend_half(Real* counts, std::int64_t total, std::int64_t half, std::int64_t new_half) {
  for (std::int64_t s = half + 1; s <= new_half; ++s) {
    counts[s] = s <= total ? counts[total - s] : Real(0);
  }
}

// Score a added at the sums low..high (low >= a): counts[s] += counts[s - a],
// downward.
template <class Real>
void add_range(VectorPath path, Real* counts, std::int64_t a, std::int64_t low, std::int64_t high) {
  if (high >= low) add_counts_down(path, counts + low, counts + low - a, high - low + 1);
}

// The lower half of the distribution, counts[0..total / 2], of the subset
// sums of the magnitudes, or only its first cap + 1 counts: counts[s] is the
// number of subsets whose sum is s. Adding a score a makes every count
// counts[s] + counts[s - a], one addition each, done downward so that one
// array holds the distribution before and after; a count reads only counts
// below it, so the first cap + 1 need nothing above them. The distribution
// is symmetric, counts[s] = counts[total - s], and stays so bit for bit: the
// mirror element's addition has the same two terms in the other order. So
// only the lower half is built; the part of the new lower half above the old
// one is first filled from the old mirror (or 0 beyond total). Returns the
// sum of all the magnitudes.
template <class Real>
std::int64_t build_lower_half(std::span<const std::int64_t> magnitudes, std::int64_t cap,
                              Real* counts, CountScale<Real>& scale, VectorPath path,
                              const onecommand::Deadline* deadline, bool& stopped) {
  const auto m = static_cast<std::int64_t>(magnitudes.size());
  auto held = [cap](std::int64_t half) { return std::min(half, cap); };
  counts[0] = Real(1);
  std::int64_t total = 0;
  std::int64_t half = 0;
  for (std::int64_t i = 0; i < m; i += 2) {
    if (deadline != nullptr && deadline->passed()) {
      stopped = true;
      return total;
    }
    if (scale.due(i + 2)) scale.rescale({counts, static_cast<std::size_t>(held(half) + 1)});
    const std::int64_t a1 = magnitudes[static_cast<std::size_t>(i)];
    const std::int64_t total1 = total + a1;
    const std::int64_t half1 = total1 / 2;
    extend_half(counts, total, held(half), held(half1));
    if (i + 1 == m) {
      add_range(path, counts, a1, a1, held(half1));
      return total1;
    }
    // Two scores in one downward sweep: the second follows the first a
    // block behind, reading only counts the first has finished, so that the
    // counts between the two fronts are still in the cache.
    const std::int64_t a2 = magnitudes[static_cast<std::size_t>(i + 1)];
    const std::int64_t total2 = total1 + a2;
    const std::int64_t half2 = total2 / 2;
    std::int64_t first_done = held(half1) + 1;  // the first score is added at every s >= this
    auto advance_first = [&](std::int64_t down_to) {
      const std::int64_t low = std::max(a1, down_to);
      if (low < first_done) {
        add_range(path, counts, a1, low, first_done - 1);
        first_done = low;
      }
      if (first_done <= a1) first_done = 0;  // below a1 nothing is added
    };
    // The second score's new half reads the mirror of the first's counts.
    advance_first(total1 - std::min(held(half2), total1));
    extend_half(counts, total1, held(half1), held(half2));
    std::int64_t second_done = held(half2) + 1;
    while (second_done > a2) {
      advance_first(first_done - sweep_block);
      const std::int64_t low = first_done == 0 ? a2 : std::max(a2, first_done + a2);
      if (low < second_done) {
        add_range(path, counts, a2, low, second_done - 1);
        second_done = low;
      }
    }
    advance_first(0);
    total = total2;
    half = half2;
  }
  return total;
}

// Elements of a member's tile: its counts, and below them those its first
// sums read, copied together into a working list that stays in the core's
// cache while a block of scores is added to it.
constexpr std::int64_t tile_counts = std::int64_t{1} << 16;
// The most sums a block of scores may reach below a tile (beyond one score).
constexpr std::int64_t block_reach = std::int64_t{1} << 15;

// The counts 0..min(cap, sum) of the subset sums, as build_lower_half makes
// them, with the additions shared out by the team. Instead of the lower
// half and its mirror, every count up to cap is added in full: the mirror
// of a count is the same two terms added in the other order, the same
// bits, so each count is the one of a single thread. The sums 0..top are
// cut into one band for each member, about equal in additions (a count is
// added for every score from the one at which the sums reach it), and the
// scores into blocks whose sum is at most block_reach (or one score). For a
// block each member first keeps the counts below its band that the block
// reads (others change them), the team meets, and then each member adds the
// block into its band one tile at a time from the top: the tile's counts,
// with the sums below it that the block reads, copied to a working list,
// every score of the block added there (the counts below the tile that
// are left incomplete are never read for the tile), and the tile copied
// back. Each count gets the additions of one score after another, each
// count + count(s - a) as on one thread: the same bits for every size of
// team. The rescalings fall between blocks, at the scores where one thread
// makes them. Returns false when the deadline stopped the count, else sets
// total.
template <class Real>
bool build_lower_half_in_team(WorkTeam& team, std::span<const std::int64_t> magnitudes,
                              std::int64_t cap, Real* counts, CountScale<Real>& scale,
                              VectorPath path, const onecommand::Deadline* deadline,
                              std::int64_t& total_out, bool& started) {
  const auto m = static_cast<std::int64_t>(magnitudes.size());
  const std::int64_t members = team.size();
  // tops[j]: the highest count made with score j, min(cap, the sum of
  // magnitudes 0..j).
  std::vector<std::int64_t> tops(static_cast<std::size_t>(m));
  std::int64_t total = 0;
  for (std::int64_t j = 0; j < m; ++j) {
    total += magnitudes[static_cast<std::size_t>(j)];
    tops[static_cast<std::size_t>(j)] = std::min(cap, total);
  }
  total_out = total;
  const std::int64_t top = m > 0 ? tops.back() : 0;
  // The blocks: first scores, a block ending before a score where one thread
  // rescales (each pair's first, j even, when due at j + 2).
  std::vector<std::int64_t> block_start;
  std::vector<bool> rescale_before;
  {
    CountScale<Real> trial = scale;
    std::int64_t reach = block_reach + 1;
    for (std::int64_t j = 0; j < m; ++j) {
      const bool rescale = j % 2 == 0 && trial.due(j + 2);
      if (rescale) trial.exponent += CountScale<Real>::rescale_step;
      const std::int64_t a = magnitudes[static_cast<std::size_t>(j)];
      if (rescale || reach + a > block_reach) {
        block_start.push_back(j);
        rescale_before.push_back(rescale);
        reach = 0;
      }
      reach += a;
    }
    block_start.push_back(m);
  }
  // The bands: member t's sums from band[t] to band[t + 1] - 1, about equal
  // in additions, count s being added by every score j with tops[j] >= s.
  std::vector<std::int64_t> band(static_cast<std::size_t>(members) + 1, top + 1);
  {
    double all = 0.0;
    for (std::int64_t j = 0; j < m; ++j)
      all += static_cast<double>(tops[static_cast<std::size_t>(j)]) + 1.0;
    // Scores whose top reaches s: m - (the first j with tops[j] >= s).
    std::int64_t first = 0;
    double before = 0.0;
    std::int64_t t = 1;
    band[0] = 0;
    for (std::int64_t s_at = 0; s_at <= top && t < members; ++s_at) {
      while (first < m && tops[static_cast<std::size_t>(first)] < s_at) ++first;
      before += static_cast<double>(m - first);
      while (t < members && before >= all * static_cast<double>(t) / static_cast<double>(members)) {
        band[static_cast<std::size_t>(t)] = s_at + 1;
        ++t;
      }
    }
  }
  std::int64_t largest_reach = 0;
  for (std::size_t b = 0; b + 1 < block_start.size(); ++b) {
    std::int64_t reach = 0;
    for (std::int64_t j = block_start[b]; j < block_start[b + 1]; ++j) {
      reach += magnitudes[static_cast<std::size_t>(j)];
    }
    largest_reach = std::max(largest_reach, reach);
  }
  const std::int64_t tile = std::max(tile_counts, 4 * largest_reach);
  // Each member's lists made in place: lists copied from a first one would
  // hold one more, for a moment, than the room counted for them.
  std::vector<std::vector<Real>> below(static_cast<std::size_t>(members));
  std::vector<std::vector<Real>> work(static_cast<std::size_t>(members));
  for (std::size_t m = 0; m < below.size(); ++m) {
    below[m].resize(static_cast<std::size_t>(largest_reach) + 1);
    work[m].resize(static_cast<std::size_t>(tile + largest_reach) + 1);
  }
  std::atomic<bool> stop{false};
  const Real factor = std::ldexp(Real(1), -CountScale<Real>::rescale_step);
  started = team.run([&](std::int64_t t) {
    const std::int64_t low = band[static_cast<std::size_t>(t)];
    const std::int64_t high = band[static_cast<std::size_t>(t) + 1] - 1;  // may be below low
    Real* kept = below[static_cast<std::size_t>(t)].data();
    Real* w = work[static_cast<std::size_t>(t)].data();
    // The band starts at 0 (the empty subset at sum 0): the table is lent as
    // it comes.
    if (high >= low) std::fill(counts + low, counts + high + 1, Real(0));
    if (t == 0) counts[0] = Real(1);
    for (std::size_t b = 0; b + 1 < block_start.size(); ++b) {
      const std::int64_t first = block_start[b];
      const std::int64_t last = block_start[b + 1] - 1;
      if (t == 0 && deadline != nullptr && deadline->passed()) stop.store(true);
      team.meet();  // the bands are whole from the block before
      if (stop.load()) return;
      if (rescale_before[b]) {
        if (high >= low) {
          for (std::int64_t s = low; s <= high; ++s) counts[s] = counts[s] * factor;
        }
        if (t == 0) scale.exponent += CountScale<Real>::rescale_step;
        team.meet();
      }
      std::int64_t reach = 0;
      for (std::int64_t j = first; j <= last; ++j) reach += magnitudes[static_cast<std::size_t>(j)];
      // The counts below the band that the block reads.
      const std::int64_t kept_from = std::max<std::int64_t>(0, low - reach);
      if (high >= low && low > kept_from) std::copy(counts + kept_from, counts + low, kept);
      team.meet();
      if (high < low) continue;
      const std::int64_t block_top = std::min(high, tops[static_cast<std::size_t>(last)]);
      for (std::int64_t tile_high = block_top; tile_high >= low; tile_high -= tile) {
        const std::int64_t tile_low = std::max(low, tile_high - tile + 1);
        const std::int64_t base = std::max<std::int64_t>(0, tile_low - reach);
        // w[x - base] is count x, x = base..tile_high.
        const std::int64_t own_from = std::max(base, low);
        if (base < low) std::copy(kept + (base - kept_from), kept + (low - kept_from), w);
        std::copy(counts + own_from, counts + tile_high + 1, w + (own_from - base));
        std::int64_t sure = base;  // counts from sure up are those of the scores so far
        for (std::int64_t j = first; j <= last; ++j) {
          const std::int64_t a = magnitudes[static_cast<std::size_t>(j)];
          if (base > 0) sure += a;
          const std::int64_t from = std::max(sure, a);
          const std::int64_t to = std::min(tile_high, tops[static_cast<std::size_t>(j)]);
          if (to >= from)
            add_counts_down(path, w + (from - base), w + (from - a - base), to - from + 1);
        }
        std::copy(w + (tile_low - base), w + (tile_high - base) + 1, counts + tile_low);
      }
    }
  });
  return !stop.load();
}

// The lower half (or its first cap + 1 counts) on as many members as the
// count is worth: about a half-table of additions a score, and a band of a
// few tiles a member. Returns the sum of the magnitudes; stopped when the
// deadline passed.
template <class Real>
std::int64_t build_lower_half(std::span<const std::int64_t> magnitudes, std::int64_t cap,
                              Real* counts, CountScale<Real>& scale, VectorPath path,
                              Counting counting, bool& stopped) {
  std::int64_t sum = 0;
  for (std::int64_t a : magnitudes) sum += a;
  const std::int64_t held = std::min(sum / 2, cap) + 1;
  std::int64_t members = members_for(
      static_cast<double>(magnitudes.size()) * static_cast<double>(held) / 2.0, counting.threads);
  // A member's band should hold a few tiles.
  members = std::min(members, std::max<std::int64_t>(1, held / (4 * tile_counts)));
  if (counting.share_every_count) members = std::max<std::int64_t>(1, counting.threads);
  // The team's working lists: each member's counts below its band and its
  // tile, both bounded by the most a block of scores reaches (at most
  // block_reach, or one larger magnitude), and the team's lists of the
  // scores' tops and blocks; no more members than the room for them.
  if (members > 1) {
    std::int64_t reach = block_reach;
    for (std::int64_t a : magnitudes) reach = std::max(reach, a);
    const std::int64_t each =
        (reach + 1) + (std::max(tile_counts, 4 * reach) + reach + 1) + member_stack_elements;
    const auto shared = 2 * static_cast<std::int64_t>(magnitudes.size()) + 2;
    const std::int64_t room = counting.copies_room - std::min(counting.copies_room, shared);
    members = std::min(members, room / each);
  }
  if (members <= 1) {
    return build_lower_half(magnitudes, cap, counts, scale, path, counting.deadline, stopped);
  }
  // A team the system cannot give (threads or their working lists) leaves
  // the count to one thread.
  try {
    WorkTeam team(members, counting.startable_threads);
    std::int64_t total = 0;
    bool started = false;
    const bool done = build_lower_half_in_team(team, magnitudes, cap, counts, scale, path,
                                               counting.deadline, total, started);
    if (started) {
      stopped = !done;
      return total;
    }
  } catch (const std::bad_alloc&) {
  }
  return build_lower_half(magnitudes, cap, counts, scale, path, counting.deadline, stopped);
}

}  // namespace

std::int64_t signed_sum_need(std::span<const std::int64_t> magnitudes, std::int64_t statistic,
                             SumTable extent) {
  // Each term is at most whole_number_bound, so the sum stops short of
  // overflowing at need_limit.
  std::int64_t need = 1;
  for (std::int64_t a : magnitudes) {
    need = std::min(need + std::min(a < 0 ? -a : a, whole_number_bound), need_limit);
  }
  if (extent == SumTable::whole) return need;
  const std::int64_t total = need - 1;
  return std::min(statistic, total - statistic) + 1;
}

template <class Real>
ExactTest<Real> signed_sum_tails(std::span<const std::int64_t> magnitudes, std::int64_t statistic,
                                 std::span<Real> counts, SumTable extent, VectorPath path,
                                 Counting counting) {
  // Single-precision counts are the dialogue's: always the whole table.
  if constexpr (std::is_same_v<Real, float>) extent = SumTable::whole;
  ExactTest<Real> result;
  result.storage_size = static_cast<std::int64_t>(counts.size());
  result.need = signed_sum_need(magnitudes, statistic, extent);
  if (result.need > result.storage_size) return result;
  result.fits = true;
  result.statistic = statistic;

  Real* c = counts.data();
  CountScale<Real> scale;
  const auto m = static_cast<std::int64_t>(magnitudes.size());
  bool stopped = false;
  if (extent == SumTable::whole) {
    const std::int64_t total =
        build_lower_half(magnitudes, need_limit, c, scale, path, counting, stopped);
    if (stopped) {
      result.stopped = true;
      return result;
    }
    // The upper half from the lower, so that the counts hold the whole
    // distribution, the same as adding into every element.
    for (std::int64_t s = total / 2 + 1; s <= total; ++s) c[s] = c[total - s];
  }
  if constexpr (std::is_same_v<Real, float>) {
    // The dialogue's tails, in double precision summed in order from sum 0.
    // Up to 24 scores every count is a whole number below 2^24, held
    // exactly, so 2^m - low is the upper count exactly. With more, the counts
    // are rounded and their sum need not be 2^m: the difference can lose
    // every digit of a small upper tail or even fall below 0 (40 scores 1..40
    // gave a P-value of -2.9e-9), so the upper count is summed from its own
    // counts instead, from the lower end of the distribution's mirror.
    const std::int64_t total = result.need - 1;
    const double assignments = std::ldexp(1.0, static_cast<int>(m));
    double low = 0.0;
    for (std::int64_t s = 0; s < statistic; ++s) low += c[s];
    double high = assignments - low;
    if (m > exact_count_scores) {
      high = 0.0;
      for (std::int64_t s = 0; s <= total - statistic; ++s) high += c[s];
    }
    low += c[statistic];
    result.lower_count = low;
    result.upper_count = high;
    result.outcomes = assignments;
    result.lower_tail = static_cast<float>(std::min(1.0, low / assignments));
    result.upper_tail = static_cast<float>(std::min(1.0, high / assignments));
    result.p_value = static_cast<float>(std::min(1.0, 2.0 * std::min(low, high) / assignments));
  } else {
    // The smaller tail is summed from its own counts, compensated; the
    // larger is the rest of the 2^m assignments (exactly a power of 2, in the
    // counts' scale), at least one half, so the difference keeps its digits.
    // counts[s] and counts[total - s] are the same: the upper tail at the
    // statistic is the lower tail at total - statistic.
    const std::int64_t total = signed_sum_need(magnitudes, 0, SumTable::whole) - 1;
    const std::int64_t cap = std::min(statistic, total - statistic);
    if (extent == SumTable::tail) {
      build_lower_half(magnitudes, cap, c, scale, path, counting, stopped);
      if (stopped) {
        result.stopped = true;
        return result;
      }
    }
    const double assignments = std::ldexp(1.0, static_cast<int>(m - scale.exponent));
    const double smaller = compensated_sum(c, cap);
    const double larger = std::max(smaller, assignments - (smaller - c[cap]));
    const bool lower_smaller = statistic <= total - statistic;
    const double low = lower_smaller ? smaller : larger;
    const double high = lower_smaller ? larger : smaller;
    set_double_figures(result, low, high, assignments,
                       std::ldexp(1.0, static_cast<int>(std::min<std::int64_t>(m, 4096))),
                       scale.exponent);
  }
  return result;
}

template ExactTest<float> signed_sum_tails<float>(std::span<const std::int64_t>, std::int64_t,
                                                  std::span<float>, SumTable, VectorPath, Counting);
template ExactTest<double> signed_sum_tails<double>(std::span<const std::int64_t>, std::int64_t,
                                                    std::span<double>, SumTable, VectorPath,
                                                    Counting);

}  // namespace kervantis
