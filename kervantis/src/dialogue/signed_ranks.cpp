// signed_ranks: signed mid-ranks of magnitudes, shared by the Wilcoxon tests.
#include <algorithm>
#include <array>

#include "dialogue/whole_number.h"
#include "kervantis/observations.h"

namespace kervantis {

// ranks(i) = 2 * below + equal + 1 is twice the mid-rank of |values(i)|, where
// below counts the smaller magnitudes and equal the tied ones (i included).
// The magnitudes are compared as they are: values that differ only beyond the
// storage's reach (10^15 and 2 x 10^15) still get different ranks. The ranks
// stay doubled when some mid-rank ends in one half, so that every score is a
// whole number; otherwise they are halved.
void signed_ranks(Observations& ranks, const Observations& values, std::int32_t m) {
  // The magnitudes once, so that the comparisons run as one plain loop.
  std::array<float, static_cast<std::size_t>(max_observations)> magnitudes{};
  const std::int32_t count = std::min(m, max_observations);
  for (std::int32_t i = 1; i <= count; ++i) {
    magnitudes[static_cast<std::size_t>(i - 1)] = rank_magnitude(values(i));
  }
  bool some_odd = false;
  for (std::int32_t i = 1; i <= count; ++i) {
    const float a = magnitudes[static_cast<std::size_t>(i - 1)];
    std::int32_t below = 0;
    std::int32_t equal = 0;
    for (std::int32_t j = 0; j < count; ++j) {
      const float b = magnitudes[static_cast<std::size_t>(j)];
      below += b < a ? 1 : 0;
      equal += b == a ? 1 : 0;
    }
    const std::int32_t doubled = 2 * below + equal + 1;
    if (doubled % 2 != 0) some_odd = true;
    ranks(i) = static_cast<float>(values(i) < 0.0f ? -doubled : doubled);
  }
  if (!some_odd) {
    for (std::int32_t i = 1; i <= count; ++i) ranks(i) = ranks(i) / 2.0f;
  }
}

}  // namespace kervantis
