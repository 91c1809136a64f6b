// signed_sum_tails and split_sum_tails on the dialogue's tables: the scores
// held in single-precision reals taken as whole numbers, and the engine's
// single-precision counts in the storage array.
#include <array>
#include <cstddef>

#include "dialogue/whole_number.h"
#include "kervantis/observations.h"

namespace kervantis {
namespace {

using WholeScores = std::array<std::int64_t, static_cast<std::size_t>(max_observations) + 1>;

// The view starts at element 1 because the array is 1-based, and it borrows the caller's storage,
// so storage_size must not exceed what the array holds.
std::span<float> storage_of(Storage& storage_array, std::int32_t storage_size) {
  return {&storage_array(1), static_cast<std::size_t>(storage_size)};
}

}  // namespace

// Signs affect only the statistic, while every magnitude goes to the engine: scores 3, -1, 2 give
// magnitudes 3, 1, 2 and statistic 5. A zero score adds nothing to the statistic but still counts
// among the m magnitudes.
ExactTestResult signed_sum_tails(const Observations& scores, std::int32_t m, Storage& storage_array,
                                 std::int32_t storage_size, VectorPath path) {
  // Left uninitialized; only the first m elements are written, and the span below covers just
  // those.
  WholeScores magnitudes;
  std::int64_t statistic = 0;
  for (std::int32_t i = 1; i <= m; ++i) {
    magnitudes[static_cast<std::size_t>(i - 1)] = whole_magnitude(scores(i));
    if (scores(i) > 0.0f) statistic += whole_part(scores(i));
  }
  return signed_sum_tails<float>(
      std::span<const std::int64_t>(magnitudes.data(), static_cast<std::size_t>(m)), statistic,
      storage_of(storage_array, storage_size), SumTable::whole, path);
}

ExactTestResult split_sum_tails(Observations& scores, std::int32_t n1, std::int32_t n2,
                                Storage& storage_array, std::int32_t storage_size,
                                VectorPath path) {
  const std::int32_t n = n1 + n2;
  std::int64_t statistic = 0;
  // Sample 1 is the first n1 scores only until the sort mixes the samples, so its sum is taken
  // first. Scores 4, 1, 2, 3 with n1 = 2 give 5; summed after sorting they would give 3. The
  // caller's scores stay sorted on return.
  for (std::int32_t i = 1; i <= n1; ++i) statistic += whole_part(scores(i));
  sort_ascending(scores, n);
  WholeScores sorted;
  for (std::int32_t i = 1; i <= n; ++i)
    sorted[static_cast<std::size_t>(i - 1)] = whole_part(scores(i));
  WholeScores prefix;
  return split_sum_tails<float>(std::span<std::int64_t>(sorted.data(), static_cast<std::size_t>(n)),
                                n1, statistic, storage_of(storage_array, storage_size), prefix,
                                SumTable::whole, path);
}

}  // namespace kervantis
