// invert_sign_test: the sign test's interval, exact at any size, in a few
// dozen tests. Between two values (and below or above them all) all n signs
// count and the positives fall as the shift rises, so the upper tail
// P(X >= positives) rises and the lower tail falls. At a value the values
// equal to it are left out; from one value to the next the positives (the
// values above) fall and the negatives (below) rise, and
// P(Bin(p + q) >= p) rises with q and as p falls (X + Y >= p asks X >= p - 1),
// so there too the upper tail rises and the lower tail, P(Bin(p + q) >= q),
// falls. The gaps each tail accepts are thus a run from one end, and the
// values too: four bisections find them.
#include <map>

#include "kervantis/estimates.h"

namespace kervantis {

GridInterval invert_sign_test(std::span<const std::int64_t> distinct, Sides sides,
                              const std::function<ShiftOutcome(std::int64_t t)>& test) {
  GridInterval r;
  const auto d = static_cast<std::int64_t>(distinct.size());
  if (d == 0) return r;
  std::map<std::int64_t, ShiftOutcome> tried;
  auto at = [&](std::int64_t t) -> const ShiftOutcome& {
    auto found = tried.find(t);
    if (found == tried.end()) found = tried.emplace(t, test(t)).first;
    return found->second;
  };
  // Gap k = 0..d lies below distinct[k] and above distinct[k - 1].
  auto gap_point = [&](std::int64_t k) {
    if (k == 0) return distinct[0] - 1;
    if (k == d) return distinct[d - 1] + 1;
    return distinct[k - 1] + (distinct[k] - distinct[k - 1]) / 2;
  };
  auto value_point = [&](std::int64_t j) { return distinct[j]; };
  // The first index of 0..count - 1 at which holds turns true (count: it
  // never does), holds being false up to some index and true from there.
  auto first_where = [](std::int64_t count, auto holds) {
    std::int64_t low = 0;
    std::int64_t high = count;
    while (low < high) {
      const std::int64_t mid = low + (high - low) / 2;
      if (holds(mid)) {
        high = mid;
      } else {
        low = mid + 1;
      }
    }
    return low;
  };
  // The first index whose upper tail is accepted (count: none), and one
  // past the last whose lower tail is (0: none).
  auto first_upper = [&](std::int64_t count, auto point) {
    return first_where(count, [&](std::int64_t j) { return at(point(j)).upper; });
  };
  auto past_lower = [&](std::int64_t count, auto point) {
    return first_where(count, [&](std::int64_t j) { return !at(point(j)).lower; });
  };
  // The accepted runs [from, to) of the gaps and of the values.
  const std::int64_t gaps_from = sides == Sides::less ? 0 : first_upper(d + 1, gap_point);
  const std::int64_t gaps_to = sides == Sides::greater ? d + 1 : past_lower(d + 1, gap_point);
  const std::int64_t values_from = sides == Sides::less ? 0 : first_upper(d, value_point);
  const std::int64_t values_to = sides == Sides::greater ? d : past_lower(d, value_point);
  // The regions in order, gap k at 2k and value j at 2j + 1.
  std::int64_t least = -1;
  std::int64_t greatest = -1;
  auto take = [&](std::int64_t from, std::int64_t to, std::int64_t first, std::int64_t last) {
    if (from >= to) return;
    least = least < 0 ? first : std::min(least, first);
    greatest = std::max(greatest, last);
  };
  take(gaps_from, gaps_to, 2 * gaps_from, 2 * (gaps_to - 1));
  take(values_from, values_to, 2 * values_from + 1, 2 * (values_to - 1) + 1);
  if (least < 0) return r;
  r.made = true;
  // A gap's shifts reach the values about it; the first and last gaps are
  // unbounded.
  r.lower_bounded = least != 0;
  r.upper_bounded = greatest != 2 * d;
  r.lower = least % 2 == 1 ? distinct[least / 2] : least == 0 ? 0 : distinct[least / 2 - 1];
  r.upper = greatest % 2 == 1   ? distinct[greatest / 2]
            : greatest == 2 * d ? 0
                                : distinct[greatest / 2];
  return r;
}

}  // namespace kervantis
