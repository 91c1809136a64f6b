// The memory a one-command run holds, counted against --max-memory.
#pragma once

#include <cstdint>

namespace onecommand {

// What a run may hold beyond --max-memory for the program itself: its code,
// its stack, the buffers of its input and output and the partly filled
// blocks of its lists. Stated in every program's --help and manual page.
inline constexpr std::uint64_t program_allowance = std::uint64_t{8} << 20;

// The bytes a run's data, work lists and tables take, counted against a
// bound (--max-memory): a piece is taken before it is made, so that a run
// whose data pass the bound stops with the memory they need, never aborts.
class MemoryBudget {
 public:
  MemoryBudget() = default;
  explicit MemoryBudget(std::uint64_t limit) : limit_(limit) {}

  // Takes bytes when they fit in what is left; false, nothing taken, else.
  bool take(std::uint64_t bytes) {
    if (bytes > left()) return false;
    used_ += bytes;
    return true;
  }
  // True when bytes more would fit, nothing taken.
  bool fits(std::uint64_t bytes) const { return bytes <= left(); }
  // Gives back bytes taken before (a list released).
  void give_back(std::uint64_t bytes) { used_ -= bytes < used_ ? bytes : used_; }

  std::uint64_t limit() const { return limit_; }
  std::uint64_t used() const { return used_; }
  std::uint64_t left() const { return limit_ - used_; }

 private:
  std::uint64_t limit_ = 0;
  std::uint64_t used_ = 0;
};

}  // namespace onecommand
