// invert_shift_test: the smallest interval holding every shift a test does
// not reject. The test is constant on each breakpoint and on each open gap
// between two, so each such region is tried at one point: every region when
// there are few, else a bisection for each end over the grid (the test
// inverted is monotone in the shift but for its ties and zeros, which move
// with it) and then the regions of a window beyond the crossing, where a
// shift the test accepts may lie past one it rejects. Where the team has
// several threads, the regions the search is likely to ask for (about the
// ends' first guesses, and about any shift asked and not yet tried) are
// tried side by side; the search itself is the same, and so its interval.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

#include "kervantis/estimates.h"

namespace kervantis {
namespace {

// A region of the grid: below every breakpoint, above every one, one
// breakpoint, or the gap between two; the point it is tried at, and its
// least and greatest shift (the gap's ends, which the interval then takes).
struct Region {
  std::int64_t point = 0;
  std::int64_t least = 0;
  std::int64_t greatest = 0;
  bool below_all = false;
  bool above_all = false;
  bool is_break = false;
};

class Grid {
 public:
  explicit Grid(const ShiftGrid& g) : g_(g) {}

  bool every_step() const { return g_.breakpoints == nullptr && g_.distinct.empty(); }

  bool is_break(std::int64_t t) const {
    if (t < g_.lowest || t > g_.highest) return false;
    if (every_step()) return true;
    if (g_.breakpoints != nullptr) return g_.breakpoints->contains(t);
    return std::binary_search(g_.distinct.begin(), g_.distinct.end(), t);
  }

  // The greatest breakpoint below t, and the least above it.
  std::optional<std::int64_t> before(std::int64_t t) const {
    if (t <= g_.lowest) return std::nullopt;
    if (t > g_.highest) return g_.highest;
    if (every_step()) return t - 1;
    if (g_.breakpoints != nullptr) return g_.breakpoints->select(g_.breakpoints->below(t));
    return *(std::lower_bound(g_.distinct.begin(), g_.distinct.end(), t) - 1);
  }
  std::optional<std::int64_t> after(std::int64_t t) const {
    if (t >= g_.highest) return std::nullopt;
    if (t < g_.lowest) return g_.lowest;
    if (every_step()) return t + 1;
    if (g_.breakpoints != nullptr) return g_.breakpoints->select(g_.breakpoints->at_most(t) + 1);
    return *std::upper_bound(g_.distinct.begin(), g_.distinct.end(), t);
  }

  // The number of breakpoints, ties counted (a bound on the distinct ones).
  std::int64_t size_bound() const {
    if (every_step()) return g_.highest - g_.lowest + 1;
    if (g_.breakpoints != nullptr) return g_.breakpoints->count();
    return static_cast<std::int64_t>(g_.distinct.size());
  }

  // At least the number of distinct breakpoints.
  std::int64_t distinct_bound() const {
    if (g_.breakpoints != nullptr) return g_.breakpoints->distinct_bound();
    return size_bound();
  }

  std::vector<std::int64_t> all() const {
    if (g_.breakpoints != nullptr) return g_.breakpoints->all_distinct();
    if (!every_step()) return {g_.distinct.begin(), g_.distinct.end()};
    std::vector<std::int64_t> steps;
    for (std::int64_t t = g_.lowest; t <= g_.highest; ++t) steps.push_back(t);
    return steps;
  }

  Region below_all() const {
    return {.point = g_.lowest - 1,
            .least = g_.lowest - 1,
            .greatest = every_step() ? g_.lowest - 1 : g_.lowest,
            .below_all = true};
  }
  Region above_all() const {
    return {.point = g_.highest + 1,
            .least = every_step() ? g_.highest + 1 : g_.highest,
            .greatest = g_.highest + 1,
            .above_all = true};
  }
  static Region breakpoint(std::int64_t b) {
    return {.point = b, .least = b, .greatest = b, .is_break = true};
  }
  // The gap between two neighbouring breakpoints (every_step has none).
  static Region gap(std::int64_t low, std::int64_t high) {
    return {.point = low + (high - low) / 2, .least = low, .greatest = high};
  }

  Region region_of(std::int64_t t) const {
    if (t < g_.lowest) return below_all();
    if (t > g_.highest) return above_all();
    if (is_break(t)) return breakpoint(t);
    return gap(*before(t), *after(t));
  }
  std::optional<Region> next_down(const Region& r) const {
    if (r.below_all) return std::nullopt;
    if (r.above_all) return breakpoint(g_.highest);
    if (!r.is_break) return breakpoint(r.least);
    const std::optional<std::int64_t> b = before(r.point);
    if (!b) return below_all();
    return every_step() ? breakpoint(*b) : gap(*b, r.point);
  }
  std::optional<Region> next_up(const Region& r) const {
    if (r.above_all) return std::nullopt;
    if (r.below_all) return breakpoint(g_.lowest);
    if (!r.is_break) return breakpoint(r.greatest);
    const std::optional<std::int64_t> b = after(r.point);
    if (!b) return above_all();
    return every_step() ? breakpoint(*b) : gap(r.point, *b);
  }

 private:
  const ShiftGrid& g_;
};

struct DoesNotFit {};

}  // namespace

GridInterval invert_shift_test(const ShiftGrid& shift_grid, const InversionSearch& search,
                               const ShiftVerdict& test, ShiftTeam& team) {
  const Grid grid(shift_grid);
  GridInterval r;
  // Each shift is tested once.
  std::map<std::int64_t, ShiftOutcome> tried;
  // What the outcomes read say of the memory and the time.
  bool stopped = false;
  std::uint64_t refused_memory = 0;
  // The shifts of wanted not tried yet, side by side.
  auto try_all = [&](std::vector<std::int64_t> wanted) {
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    std::erase_if(wanted, [&](std::int64_t t) { return tried.contains(t); });
    if (wanted.empty()) return;
    std::vector<ShiftOutcome> outcomes(wanted.size());
    team.try_shifts(wanted, test, outcomes);
    for (std::size_t k = 0; k < wanted.size(); ++k) tried.emplace(wanted[k], outcomes[k]);
  };
  // The points of a region and of up to `up` regions above it and `down`
  // below it.
  auto about = [&](const Region& middle, std::int64_t up, std::int64_t down,
                   std::vector<std::int64_t>& points) {
    points.push_back(middle.point);
    std::optional<Region> next = middle;
    for (std::int64_t k = 0; k < up && (next = grid.next_up(*next)); ++k) {
      points.push_back(next->point);
    }
    next = middle;
    for (std::int64_t k = 0; k < down && (next = grid.next_down(*next)); ++k) {
      points.push_back(next->point);
    }
  };
  auto outcome = [&](std::int64_t t) {
    auto found = tried.find(t);
    if (found == tried.end()) {
      std::vector<std::int64_t> wanted;
      const std::int64_t others = std::min<std::int64_t>(team.width() - 1, 6);
      about(grid.region_of(t), others / 2, others - others / 2, wanted);
      try_all(std::move(wanted));
      found = tried.find(t);
    }
    const ShiftOutcome& o = found->second;
    if (o.stopped) stopped = true;
    if (!o.fits) {
      refused_memory = std::max(refused_memory, o.refused_memory);
      throw DoesNotFit{};
    }
    return o;
  };
  auto accepts = [&](const Region& region, Sides side) {
    const ShiftOutcome o = outcome(region.point);
    return side == Sides::two ? o.whole : side == Sides::greater ? o.upper : o.lower;
  };
  try {
    const bool scan_all =
        grid.size_bound() <= search.full_scan_limit || grid.distinct_bound() <= search.few_regions;
    std::vector<Region> regions;
    if (scan_all) {
      regions.push_back(grid.below_all());
      const std::vector<std::int64_t> all = grid.all();
      for (std::size_t k = 0; k < all.size(); ++k) {
        if (k > 0 && !grid.every_step()) regions.push_back(Grid::gap(all[k - 1], all[k]));
        regions.push_back(Grid::breakpoint(all[k]));
      }
      regions.push_back(grid.above_all());
      std::vector<std::int64_t> points;
      for (const Region& region : regions) points.push_back(region.point);
      try_all(std::move(points));
    } else {
      try_all({grid.below_all().point, grid.above_all().point});
    }
    const bool below_accepted = accepts(grid.below_all(), Sides::two);
    const bool above_accepted = accepts(grid.above_all(), Sides::two);
    std::optional<Region> least;     // the least region accepted
    std::optional<Region> greatest;  // the greatest
    if (scan_all) {
      for (const Region& region : regions) {
        if (!accepts(region, Sides::two)) continue;
        if (!least) least = region;
        greatest = region;
      }
    } else {
      // Side by side: about each end's guess the regions its crossing and
      // window are likely to ask for, one inward and the others outward
      // (the crossing's bracket is then made of them).
      if (team.width() > 1) {
        const std::int64_t ends = (below_accepted ? 0 : 1) + (above_accepted ? 0 : 1);
        std::vector<std::int64_t> first;
        // At most 8 an end: a crossing, its window and a region or two
        // besides.
        const std::int64_t each = ends == 0 ? 0 : std::min<std::int64_t>(8, team.width() / ends);
        const std::int64_t inward = each <= 2 ? 0 : 1;
        const std::int64_t outward = std::max<std::int64_t>(0, each - 1 - inward);
        auto guessed = [&](double guess, bool lower_end) {
          if (!std::isfinite(guess) || each == 0) return;
          const double low = static_cast<double>(shift_grid.lowest - 1);
          const double high = static_cast<double>(shift_grid.highest + 1);
          const Region middle = grid.region_of(std::llround(std::clamp(guess, low, high)));
          about(middle, lower_end ? inward : outward, lower_end ? outward : inward, first);
        };
        if (!below_accepted) guessed(shift_grid.guess_lower, true);
        if (!above_accepted) guessed(shift_grid.guess_upper, false);
        try_all(std::move(first));
      }
      // The crossing of one tail's test: side greater, the upper tail, false
      // below every breakpoint and true above them all; side less the other
      // way. Secant and false position (Illinois) on the margins, with a
      // bisection after two steps that each left more than half the
      // bracket.
      auto crossing = [&](Sides side, double guess) {
        std::int64_t a = shift_grid.lowest - 1;   // f(a) < 0
        std::int64_t b = shift_grid.highest + 1;  // f(b) > 0
        auto f = [&](std::int64_t t) {
          const ShiftOutcome o = outcome(grid.region_of(t).point);
          return side == Sides::greater ? std::make_pair(o.upper, o.upper_margin)
                                        : std::make_pair(!o.lower, -o.lower_margin);
        };
        // The shifts tried already narrow the bracket at no cost, to the
        // outermost crossing among them: for the lower end (side greater)
        // the least positive and the greatest negative below it, for the
        // upper end the greatest negative and the least positive above it.
        auto sign_of = [&](const ShiftOutcome& o) {
          return side == Sides::greater ? o.upper : !o.lower;
        };
        if (side == Sides::greater) {
          for (const auto& [t, o] : tried) {
            if (o.fits && t > a && t < b && sign_of(o)) b = t;
          }
          for (const auto& [t, o] : tried) {
            if (o.fits && t > a && t < b && !sign_of(o)) a = t;
          }
        } else {
          for (auto it = tried.rbegin(); it != tried.rend(); ++it) {
            if (it->second.fits && it->first > a && it->first < b && !sign_of(it->second)) {
              a = it->first;
            }
          }
          for (auto it = tried.rbegin(); it != tried.rend(); ++it) {
            if (it->second.fits && it->first > a && it->first < b && sign_of(it->second)) {
              b = it->first;
            }
          }
        }
        double fa = std::min(-1e-9, f(a).second);
        double fb = std::max(1e-9, f(b).second);
        int kept = 0;  // which end stayed in the last step: -1 a, +1 b
        // The first tries: the estimate, then the guess; after them the
        // secant through the last two shifts tried, near the end where the
        // margin is nearly straight in the shift; false position when the
        // secant leaves the bracket.
        const double tries[2] = {shift_grid.centre, guess};
        int tried_count = 0;
        int slow = 0;  // steps running that left more than half the bracket
        double last_t[2] = {0.0, 0.0};
        double last_f[2] = {0.0, 0.0};
        int samples = 0;
        auto step = [&](std::int64_t m) {
          const auto [positive, margin] = f(m);
          last_t[0] = last_t[1];
          last_f[0] = last_f[1];
          last_t[1] = static_cast<double>(m);
          last_f[1] = margin;
          ++samples;
          if (positive) {
            b = m;
            fb = std::max(1e-9, margin);
            if (kept == -1) fa /= 2;  // a stayed twice: Illinois
            kept = -1;
          } else {
            a = m;
            fa = std::min(-1e-9, margin);
            if (kept == 1) fb /= 2;
            kept = 1;
          }
        };
        while (b - a > 1) {
          const std::int64_t width = b - a;
          while (tried_count < 2 && !(std::isfinite(tries[tried_count]) &&
                                      tries[tried_count] > static_cast<double>(a) &&
                                      tries[tried_count] < static_cast<double>(b))) {
            ++tried_count;
          }
          const bool first = tried_count < 2;
          double x = std::nan("");
          if (first) {
            x = tries[tried_count++];
          } else if (samples >= 2 && last_f[1] != last_f[0]) {
            x = last_t[1] - last_f[1] * (last_t[1] - last_t[0]) / (last_f[1] - last_f[0]);
          }
          if (!(x > static_cast<double>(a) && x < static_cast<double>(b))) {
            x = static_cast<double>(a) + static_cast<double>(width) * (-fa / (fb - fa));
          }
          std::int64_t m =
              std::isfinite(x) ? static_cast<std::int64_t>(std::llround(x)) : a + width / 2;
          step(std::clamp(m, a + 1, b - 1));
          // Two slow steps running: the next at the middle.
          slow = !first && b - a > width / 2 + 1 ? slow + 1 : 0;
          if (slow >= 2 && b - a > 2) {
            slow = 0;
            kept = 0;
            step(a + (b - a) / 2);
          }
        }
        return grid.region_of(side == Sides::greater ? b : a);
      };
      // The regions from a crossing outward, tried whole: the crossing's and
      // `window` breakpoints with their gaps beyond it, and as many beyond
      // the last region accepted (the crossing found may be a hole the ties
      // make inside the accepted set, with more of it past the hole); where
      // none of them is accepted, on from the crossing inward until one is.
      auto end_near = [&](const Region& middle, bool lower_end) {
        std::optional<Region> found;
        std::optional<Region> beyond = middle;
        std::int64_t last_found = 0;
        for (std::int64_t k = 0;
             beyond && (k <= 2 * search.window || (found && k - last_found <= 2 * search.window));
             ++k) {
          if (accepts(*beyond, Sides::two)) {
            found = beyond;
            last_found = k;
          }
          beyond = lower_end ? grid.next_down(*beyond) : grid.next_up(*beyond);
        }
        for (std::optional<Region> inward = middle; !found && inward;
             inward = lower_end ? grid.next_up(*inward) : grid.next_down(*inward)) {
          if (accepts(*inward, Sides::two)) found = inward;
        }
        return found;
      };
      if (below_accepted) {
        least = grid.below_all();
      } else {
        least = end_near(crossing(Sides::greater, shift_grid.guess_lower), true);
      }
      if (above_accepted) {
        greatest = grid.above_all();
      } else {
        greatest = end_near(crossing(Sides::less, shift_grid.guess_upper), false);
      }
    }
    if (!least || !greatest) return r;
    r.made = true;
    r.lower_bounded = !least->below_all;
    r.upper_bounded = !greatest->above_all;
    r.lower = least->least;
    r.upper = greatest->greatest;
  } catch (const DoesNotFit&) {
    r = GridInterval{};
  }
  team.main().stopped = stopped;
  team.main().refused_memory = refused_memory;
  return r;
}

}  // namespace kervantis
