// Random order of the first n entries of a list of labels or of integers.
#include <utility>

#include "torlesk/plan.h"
#include "torlesk/seeds.h"

namespace torlesk {

namespace {

// Random order of the first n entries: position k = n, n-1, ..., 2 is
// exchanged with a position drawn from 1..k (possibly itself).
template <class List>
void shuffle_first(List& list, std::int32_t n, std::int32_t& seed1, std::int32_t& seed2,
                   std::int32_t& seed3) {
  for (std::int32_t i = 1; i <= n - 1; ++i) {
    const std::int32_t k = n - i + 1;
    const std::int32_t j = draw_one_of(k, seed1, seed2, seed3);
    std::swap(list(k), list(j));
  }
}

}  // namespace

void shuffle_labels(AssignmentList& list, std::int32_t n, std::int32_t& seed1, std::int32_t& seed2,
                    std::int32_t& seed3) {
  shuffle_first(list, n, seed1, seed2, seed3);
}

void shuffle_integers(PermutationChoices& list, std::int32_t n, std::int32_t& seed1,
                      std::int32_t& seed2, std::int32_t& seed3) {
  shuffle_first(list, n, seed1, seed2, seed3);
}

}  // namespace torlesk
