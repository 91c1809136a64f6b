// table_room_text: the memory an exact test's table may take, as a problem
// line names it: the bound itself while the cases take none of it.
#include "kervantis/one_command.h"

namespace kervantis {

std::string table_room_text(const onecommand::MemoryBudget& budget) {
  const std::string bound = "--max-memory " + memory_text(budget.limit());
  const std::uint64_t room = table_room(budget);
  return room == budget.limit() ? bound : "the " + memory_text(room) + " that " + bound + " leaves";
}

}  // namespace kervantis
