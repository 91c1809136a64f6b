// split_sum_need: the storage the dialogue's two-sample count table needs,
// (min(n1, n2) + 3) columns of 1 + the sum of the n1 largest scores + the
// largest score.
#include <algorithm>

#include "dialogue/whole_number.h"
#include "kervantis/observations.h"

namespace kervantis {

std::int64_t split_sum_need(const Observations& scores, std::int32_t n1, std::int32_t n2) {
  const std::int32_t n = n1 + n2;
  if (n <= 0) return 0;
  Observations sorted = scores;
  sort_ascending(sorted, n);
  std::int64_t top = 1;
  for (std::int32_t i = n - n1 + 1; i <= n; ++i) top += whole_part(sorted(i));
  return (std::min(n1, n2) + 3) * (top + whole_part(sorted(n)));
}

}  // namespace kervantis
