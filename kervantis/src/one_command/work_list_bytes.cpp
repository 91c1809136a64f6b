// work_list_bytes: the bytes of the work lists make_one_command_tests sizes once
// for a run, counted against --max-memory before they are made.
#include "kervantis/one_command.h"

namespace kervantis {

std::uint64_t work_list_bytes(std::size_t cases) {
  // values (double); whole, picked, scores, ranks (64-bit); sort_order
  // (size_t); prefix (64-bit, one more than the cases).
  const std::uint64_t n = cases;
  return n * sizeof(double) + 4 * n * sizeof(std::int64_t) + n * sizeof(std::size_t) +
         (n + 1) * sizeof(std::int64_t);
}

}  // namespace kervantis
