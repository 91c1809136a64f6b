// signed_sum_need: the storage the dialogue's distribution of a signed score
// sum needs, one element for every sum from 0 to the sum of all the
// magnitudes.
#include <array>

#include "dialogue/whole_number.h"
#include "kervantis/observations.h"

namespace kervantis {

std::int64_t signed_sum_need(const Observations& scores, std::int32_t m) {
  std::int64_t need = 1;
  for (std::int32_t i = 1; i <= m; ++i) need += whole_magnitude(scores(i));
  return need;
}

}  // namespace kervantis
