// lend_shift_table: the table of the test at a shift, from the work lists of
// the thread that makes it, grown to the largest asked and kept, within
// --max-memory, and beside other tests within the room their tables share;
// alone, its threads' copies within what the table leaves.
#include <algorithm>

#include "kervantis/estimates.h"
#include "kervantis/one_command.h"

namespace kervantis {

bool lend_shift_table(std::int64_t need, ShiftWork& work, std::span<double>& table) {
  if (table_memory(need) > work.max_memory) {
    work.refused_memory = std::max(work.refused_memory, table_memory(need));
    return false;
  }
  CountTable& counts = work.borrowed_table != nullptr ? *work.borrowed_table : work.own_table;
  const auto elements = static_cast<std::size_t>(need);
  if (work.room == nullptr) {
    // Alone, the test's count may share its additions among threads, whose
    // copies take what the table leaves.
    table = counts.lend(elements, false);
    work.counting.copies_room = static_cast<std::int64_t>(
        (work.max_memory - std::min<std::uint64_t>(work.max_memory, counts.bytes())) /
        sizeof(double));
    return true;
  }
  const std::lock_guard<std::mutex> hold(work.room->lock);
  const std::uint64_t before = counts.bytes();
  const std::uint64_t after = CountTable::bytes_for(elements);
  if (after > before && work.room->held - before + after > work.room->limit) {
    work.put_off = true;
    return false;
  }
  table = counts.lend(elements, false);
  work.room->held = work.room->held - before + counts.bytes();
  return true;
}

}  // namespace kervantis
