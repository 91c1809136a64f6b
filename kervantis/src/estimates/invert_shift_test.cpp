// invert_shift_test: the smallest interval holding every shift a test does
// not reject. The test is constant on each breakpoint and on each open gap
// between two, so each such region is tried at one point: every region when
// there are few, else a bisection for each end over the grid (the test
// inverted is monotone in the shift but for its ties and zeros, which move
// with it) and then the regions of a window beyond the crossing, where a
// shift the test accepts may lie past one it rejects.
#include <algorithm>
#include <optional>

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

GridInterval invert_shift_test(const ShiftGrid& shift_grid, Sides sides,
                               const InversionSearch& search, const ShiftVerdict& verdict) {
  const Grid grid(shift_grid);
  GridInterval r;
  auto accepts = [&](const Region& region, Sides side) {
    const Verdict v = verdict(region.point, side);
    if (v == Verdict::does_not_fit) throw DoesNotFit{};
    return v == Verdict::accepted;
  };
  try {
    const bool below_accepted = accepts(grid.below_all(), Sides::two);
    const bool above_accepted = accepts(grid.above_all(), Sides::two);
    std::optional<Region> least;     // the least region accepted
    std::optional<Region> greatest;  // the greatest
    if (grid.size_bound() <= search.full_scan_limit) {
      std::vector<Region> regions{grid.below_all()};
      const std::vector<std::int64_t> all = grid.all();
      for (std::size_t k = 0; k < all.size(); ++k) {
        if (k > 0 && !grid.every_step()) regions.push_back(Grid::gap(all[k - 1], all[k]));
        regions.push_back(Grid::breakpoint(all[k]));
      }
      regions.push_back(grid.above_all());
      for (const Region& region : regions) {
        const bool accepted = region.below_all   ? below_accepted
                              : region.above_all ? above_accepted
                                                 : accepts(region, Sides::two);
        if (!accepted) continue;
        if (!least) least = region;
        greatest = region;
      }
    } else {
      // The regions of the window about a crossing, tried whole.
      auto window = [&](const Region& middle) {
        std::vector<Region> regions{middle};
        std::optional<Region> down = middle;
        std::optional<Region> up = middle;
        for (std::int64_t k = 0; k < 2 * search.window; ++k) {
          if (down) down = grid.next_down(*down);
          if (up) up = grid.next_up(*up);
          if (down) regions.push_back(*down);
          if (up) regions.push_back(*up);
        }
        std::sort(regions.begin(), regions.end(),
                  [](const Region& a, const Region& b) { return a.point < b.point; });
        std::vector<Region> accepted;
        for (const Region& region : regions) {
          const bool yes = region.below_all   ? below_accepted
                           : region.above_all ? above_accepted
                                              : accepts(region, Sides::two);
          if (yes) accepted.push_back(region);
        }
        return accepted;
      };
      // The least region past the crossing of the tail that rejects small
      // shifts (false below every breakpoint, true above them all), and the
      // greatest before the crossing of the other tail.
      auto crossing = [&](Sides side) {
        std::int64_t a = shift_grid.lowest - 1;
        std::int64_t b = shift_grid.highest + 1;
        while (b - a > 1) {
          const std::int64_t m = a + (b - a) / 2;
          const bool yes = accepts(grid.region_of(m), side);
          if ((side == Sides::greater) == yes) {
            b = m;
          } else {
            a = m;
          }
        }
        return grid.region_of(side == Sides::greater ? b : a);
      };
      if (below_accepted) {
        least = grid.below_all();
      } else {
        std::vector<Region> found = window(crossing(Sides::greater));
        if (!found.empty()) least = found.front();
      }
      if (above_accepted) {
        greatest = grid.above_all();
      } else {
        std::vector<Region> found = window(crossing(Sides::less));
        if (!found.empty()) greatest = found.back();
      }
      // One-sided: the end on the other side is the region beyond them all.
      if (!least && greatest && sides == Sides::less) least = grid.below_all();
      if (!greatest && least && sides == Sides::greater) greatest = grid.above_all();
      // No region of a window accepted: walk on from the end found.
      if (least && !greatest) {
        for (std::optional<Region> up = least; up && !up->above_all; up = grid.next_up(*up)) {
          if (accepts(*up, Sides::two)) greatest = up;
        }
      }
      if (greatest && !least) {
        for (std::optional<Region> down = greatest; down && !down->below_all;
             down = grid.next_down(*down)) {
          if (accepts(*down, Sides::two)) least = down;
        }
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
  return r;
}

}  // namespace kervantis
