// lend_shift_table: the table of the test at a shift, from the run's work
// lists, grown to the largest asked and kept, within --max-memory.
#include <algorithm>

#include "kervantis/estimates.h"
#include "kervantis/one_command.h"

namespace kervantis {

bool lend_shift_table(std::int64_t need, ShiftWork& work, std::span<double>& table) {
  if (table_memory(need) > work.max_memory) {
    work.refused_memory = std::max(work.refused_memory, table_memory(need));
    return false;
  }
  if (work.table.size() < static_cast<std::size_t>(need)) work.table.resize(need);
  table = std::span<double>(work.table.data(), static_cast<std::size_t>(need));
  return true;
}

}  // namespace kervantis
