// table_room: the memory an exact test's table may take, after the cases
// and their work lists: their first bytes are counted in the program's
// allowance, the rest are taken from --max-memory.
#include <algorithm>

#include "kervantis/one_command.h"

namespace kervantis {

std::uint64_t table_room(const onecommand::MemoryBudget& budget) {
  const std::uint64_t beyond =
      budget.used() - std::min(budget.used(), onecommand::program_allowance);
  return budget.limit() - std::min(budget.limit(), beyond);
}

}  // namespace kervantis
