// make_estimates: the estimate and interval of each test of a run in one
// command: the sign test's median, the Hodges-Lehmann estimates of the rank
// tests, the means of Pitman's tests and the t-tests, each with the set of
// shifts its test does not reject at the level, for the alternative asked.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "kervantis/one_command.h"
#include "probability/double_precision.h"

namespace kervantis {
namespace {

struct Setting {
  LevelFraction level;
  Sides sides = Sides::two;
  std::int32_t power = 0;
  std::int32_t places = 2;  // of the texts: the data's decimals + 2
};

// The test at a shift as the inversion reads it: whole, and each tail
// against the level's bound with its margin on the normal scale.
ShiftOutcome outcome_of(const ExactTest<double>& test, const Setting& at) {
  ShiftOutcome o;
  o.fits = test.fits;
  o.need = test.need;
  if (!test.fits) return o;
  o.whole = test_accepts(test, at.level, at.sides);
  const bool exact = test.counts_in_range;
  o.upper = tail_above(test.upper_count, test.outcomes, exact, test.upper_tail, at.level, at.sides);
  o.lower = tail_above(test.lower_count, test.outcomes, exact, test.lower_tail, at.level, at.sides);
  const double bound = (1.0 - at.level.value) / (at.sides == Sides::two ? 2.0 : 1.0);
  auto z = [](double q) {
    return probability::double_precision::normal_upper_quantile(std::clamp(q, 1e-300, 1.0 - 1e-16));
  };
  o.upper_margin = z(bound) - z(test.upper_tail);
  o.lower_margin = z(bound) - z(test.lower_tail);
  return o;
}

// The normal quantile of the level's bound on a tail.
double normal_bound(const Setting& at) {
  const double bound = (1.0 - at.level.value) / (at.sides == Sides::two ? 2.0 : 1.0);
  return probability::double_precision::normal_upper_quantile(std::clamp(bound, 1e-300, 0.5));
}

void set_estimate(TestEstimate& e, std::int64_t value, std::int64_t unit, const Setting& at) {
  e.made = true;
  e.estimate = shift_value(value, unit, at.power);
  e.estimate_text = shift_text(value, unit, at.power, at.places);
}

void set_mean(TestEstimate& e, __int128 numerator, std::int64_t denominator, const Setting& at) {
  e.made = true;
  e.estimate = ratio_value(numerator, denominator, at.power);
  e.estimate_text = ratio_text(numerator, denominator, at.power, at.places);
}

void set_interval(TestEstimate& e, const GridInterval& g, std::int64_t unit, const Setting& at) {
  e.none_accepted = !g.made;
  if (!g.made) return;
  e.interval_made = true;
  e.lower_bounded = g.lower_bounded;
  e.upper_bounded = g.upper_bounded;
  if (g.lower_bounded) {
    e.lower = shift_value(g.lower, unit, at.power);
    e.lower_text = shift_text(g.lower, unit, at.power, at.places);
  }
  if (g.upper_bounded) {
    e.upper = shift_value(g.upper, unit, at.power);
    e.upper_text = shift_text(g.upper, unit, at.power, at.places);
  }
}

void set_t(TestEstimate& e, const TInterval& t, std::int32_t places) {
  if (!t.made) return;
  auto text = [places](double value) {
    std::string buffer(64, '\0');
    buffer.resize(static_cast<std::size_t>(
        std::snprintf(buffer.data(), buffer.size(), "%.*f", places, value)));
    return buffer;
  };
  e.made = true;
  e.estimate = t.estimate;
  e.estimate_text = text(t.estimate);
  e.interval_made = true;
  e.lower_bounded = std::isfinite(t.lower);
  e.upper_bounded = std::isfinite(t.upper);
  if (e.lower_bounded) {
    e.lower = t.lower;
    e.lower_text = text(t.lower);
  }
  if (e.upper_bounded) {
    e.upper = t.upper;
    e.upper_text = text(t.upper);
  }
}

ShiftGrid grid_of(const ShiftBreakpoints* breakpoints, std::span<const std::int64_t> distinct,
                  std::int64_t lowest, std::int64_t highest) {
  ShiftGrid g;
  g.guess_lower = std::nan("");
  g.guess_upper = std::nan("");
  g.centre = std::nan("");
  g.breakpoints = breakpoints;
  g.distinct = distinct;
  g.lowest = lowest;
  g.highest = highest;
  return g;
}

// The grid's first tries for its ends: the t interval's, in its steps, and
// then the estimate.
ShiftGrid guided(ShiftGrid g, const TInterval& t, std::int64_t unit, std::int32_t power,
                 const TestEstimate& e) {
  const double steps = std::pow(10.0, power) * static_cast<double>(unit);
  if (e.made) g.centre = e.estimate * steps;
  if (!t.made) return g;
  g.guess_lower = t.lower * steps;
  g.guess_upper = t.upper * steps;
  return g;
}

// The median of sorted whole numbers, in halves.
std::int64_t median_in_halves(std::span<const std::int64_t> sorted) {
  const std::size_t n = sorted.size();
  return n % 2 == 1 ? 2 * sorted[n / 2] : sorted[n / 2 - 1] + sorted[n / 2];
}

// The distinct breakpoints whose every region the additions allow for n
// scores (InversionSearch::region_additions).
std::int64_t regions_within(double additions, std::size_t n) {
  const double scores = static_cast<double>(std::max<std::size_t>(n, 1));
  return static_cast<std::int64_t>(
      std::min(additions / (scores * scores * scores / 4.0), static_cast<double>(most_regions)));
}

}  // namespace

void make_estimates(OneCommandRun& s) {
  if (!s.tests_made) return;
  const CommonOptions& options = s.request.common;
  Setting at;
  at.level = level_fraction(options.level, options.level_value);
  at.sides = s.sides;
  at.power = s.power;
  at.places = std::max(0, s.power + 2);
  ShiftWork& work = s.shift_work;
  // The tables at the shifts and their threads' copies take what the cases
  // leave of --max-memory, as the tests' own tables do.
  work.max_memory = table_room(s.budget);
  work.counting = Counting{onecommand::threads_to_use(options), &s.deadline};
  // The run's own table, whose pages its tests have touched already, is the
  // first thread's.
  work.borrowed_table = &s.table;
  ShiftTeam team(work, work.counting.threads);
  const std::span<const std::int64_t> whole = s.whole;
  const std::size_t n = whole.size();
  const std::size_t n1 = s.paired ? n : static_cast<std::size_t>(s.n1);
  bool within = !s.beyond_whole;
  // A whole number past whole_limit was held as the limit: no mean of them is
  // the data's mean.
  bool capped = false;
  for (std::int64_t w : whole) {
    within = within && w <= shift_whole_bound && w >= -shift_whole_bound;
    capped = capped || w >= whole_limit || w <= -whole_limit;
  }

  // The exact tests inverted, each over its grid; a problem line when a
  // table at some shift would pass --max-memory.
  auto invert = [&](OneCommandExactTest& test, const ShiftGrid& grid, std::int64_t unit,
                    const ShiftVerdict& verdict) {
    if (!test.result.fits || test.result.stopped) return;
    if (!within) {
      s.problems.push_back(std::string(test_title(test.kind)) +
                           ": no interval, the whole numbers pass 2^55");
      return;
    }
    work.refused_memory = 0;
    work.stopped = false;
    InversionSearch search = s.inversion;
    if (static_cast<std::int64_t>(n) > search.full_scan_observations) search.full_scan_limit = 0;
    // The rank tests' breakpoints: Pitman's grid has a region at every step,
    // and its tests cost more than n^3 / 4.
    if (test.kind != TestKind::pitman) {
      search.few_regions = std::max(search.few_regions, regions_within(search.region_additions, n));
    }
    // Side by side, one thread a test, only where as many tables as threads
    // fit together within --max-memory, judged by the table at the estimate
    // (and as many as the tests' additions are worth)
    // (its tail about a half, about the largest): a larger count the engine
    // shares among all the threads, which does better than tests on one
    // thread each with most of them put off for want of room.
    work.need_only = true;
    const ShiftOutcome centre =
        verdict(std::isfinite(grid.centre) ? std::llround(grid.centre) : 0, work);
    work.need_only = false;
    const std::int64_t threads = work.counting.threads;
    team.set_width(
        table_memory(centre.need) <=
                work.max_memory / static_cast<std::uint64_t>(std::max<std::int64_t>(threads, 1))
            ? threads
            : 1,
        static_cast<double>(n) * static_cast<double>(centre.need) / (s.paired ? 2.0 : 4.0));
    const GridInterval g = invert_shift_test(grid, search, verdict, team);
    if (work.stopped) {
      s.problems.push_back(
          s.deadline.stopped(std::string(test_title(test.kind)) + ": the interval"));
      return;
    }
    if (work.refused_memory > 0) {
      s.problems.push_back(std::string(test_title(test.kind)) + ": the interval needs " +
                           memory_text(work.refused_memory) +
                           " of memory at some shift, more than --max-memory " +
                           memory_text(options.max_memory));
      return;
    }
    set_interval(test.estimate, g, unit, at);
  };

  std::vector<std::int64_t> sorted(whole.begin(), whole.end());
  // The t interval first: its ends are where the searches for the exact
  // intervals' ends start.
  const TInterval ti = !s.t_asked ? TInterval{}
                       : s.paired
                           ? one_sample_t_interval(s.values, options.level_value, s.sides)
                           : two_sample_t_interval(s.values, n1, options.level_value, s.sides);
  if (s.t_asked) set_t(s.t_estimate, ti, at.places);
  if (s.paired) {
    std::sort(sorted.begin(), sorted.end());
    // The sign test: the median, and the shifts over the values' grid.
    if (within) {
      set_estimate(s.sign_estimate, median_in_halves(sorted), 2, at);
      std::vector<std::int64_t> distinct;
      for (std::int64_t w : sorted) {
        if (distinct.empty() || distinct.back() != 2 * w) distinct.push_back(2 * w);
      }
      set_interval(s.sign_estimate,
                   invert_sign_test(distinct, at.sides,
                                    [&](std::int64_t t) {
                                      return outcome_of(shifted_sign_test(sorted, 2, t), at);
                                    }),
                   2, at);
    }

    // Wilcoxon: the median of the Walsh averages, in quarters.
    OneCommandExactTest& rank = s.exact[0];
    const auto pairs = static_cast<std::int64_t>(n) * static_cast<std::int64_t>(n + 1) / 2;
    if (within) {
      set_estimate(rank.estimate,
                   pairs % 2 == 1 ? 2 * select_walsh_sum(sorted, (pairs + 1) / 2)
                                  : select_walsh_sum(sorted, pairs / 2) +
                                        select_walsh_sum(sorted, pairs / 2 + 1),
                   4, at);
      const ShiftBreakpoints breakpoints = ShiftBreakpoints::walsh(whole);
      ShiftGrid grid = guided(grid_of(&breakpoints, {}, 4 * sorted.front(), 4 * sorted.back()), ti,
                              4, at.power, rank.estimate);
      guess_rank_test_ends(grid, breakpoints, sorted, {}, normal_bound(at));
      invert(rank, grid, 4, [&](std::int64_t t, ShiftWork& w) {
        return outcome_of(shifted_paired_test(whole, 4, t, true, w), at);
      });
    }

    // Pitman: the mean difference, and the shifts on the data's grid.
    OneCommandExactTest& pitman = s.exact[1];
    __int128 sum = 0;
    for (std::int64_t w : whole) sum += w;
    if (!capped) set_mean(pitman.estimate, sum, static_cast<std::int64_t>(n), at);
    invert(pitman,
           guided(grid_of(nullptr, {}, sorted.front(), sorted.back()), ti, 1, at.power,
                  pitman.estimate),
           1, [&](std::int64_t t, ShiftWork& w) {
             return outcome_of(shifted_paired_test(whole, 1, t, false, w), at);
           });
    return;
  }

  // Two samples: sample 1 less sample 2.
  const std::span<std::int64_t> x(sorted.data(), n1);
  const std::span<std::int64_t> y(sorted.data() + n1, n - n1);
  std::sort(x.begin(), x.end());
  std::sort(y.begin(), y.end());
  const std::int64_t least = x.front() - y.back();
  const std::int64_t most = x.back() - y.front();
  OneCommandExactTest& rank = s.exact[0];
  if (within) {
    const auto pairs = static_cast<std::int64_t>(n1) * static_cast<std::int64_t>(n - n1);
    set_estimate(rank.estimate,
                 pairs % 2 == 1
                     ? 2 * select_difference(x, y, (pairs + 1) / 2)
                     : select_difference(x, y, pairs / 2) + select_difference(x, y, pairs / 2 + 1),
                 2, at);
    const ShiftBreakpoints breakpoints = ShiftBreakpoints::differences(whole, n1);
    ShiftGrid grid =
        guided(grid_of(&breakpoints, {}, 2 * least, 2 * most), ti, 2, at.power, rank.estimate);
    guess_rank_test_ends(grid, breakpoints, x, y, normal_bound(at));
    invert(rank, grid, 2, [&](std::int64_t t, ShiftWork& w) {
      return outcome_of(shifted_two_sample_test(whole, n1, 2, t, true, w), at);
    });
  }
  OneCommandExactTest& pitman = s.exact[1];
  __int128 sum1 = 0;
  __int128 sum2 = 0;
  for (std::size_t i = 0; i < n; ++i) (i < n1 ? sum1 : sum2) += whole[i];
  const auto size1 = static_cast<std::int64_t>(n1);
  const auto size2 = static_cast<std::int64_t>(n - n1);
  if (!capped) set_mean(pitman.estimate, sum1 * size2 - sum2 * size1, size1 * size2, at);
  invert(pitman, guided(grid_of(nullptr, {}, least, most), ti, 1, at.power, pitman.estimate), 1,
         [&](std::int64_t t, ShiftWork& w) {
           return outcome_of(shifted_two_sample_test(whole, n1, 1, t, false, w), at);
         });
}

}  // namespace kervantis
