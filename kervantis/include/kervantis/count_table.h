// The tables of counts of a run in one command.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace kervantis {

// The counts of the exact tests of a run, one table lent to each test in
// turn. A table of 256 KiB or more is mapped fresh from the system, in pages
// of 2 MiB where the system has them, which spares the fault of every 4 KiB
// page as the counting first touches it; the pages come cleared, so a test
// that wants its counts 0 from the start has cleared only what an earlier
// test was lent.
inline constexpr std::uint64_t count_table_large_page = std::uint64_t{2} << 20;
// The most a table holds beyond its counts: the rest of its last large page.
inline constexpr std::uint64_t count_table_slack = count_table_large_page;
class CountTable {
 public:
  CountTable() = default;
  CountTable(const CountTable&) = delete;
  CountTable& operator=(const CountTable&) = delete;
  ~CountTable();

  // The first elements of the table, made larger when it is too small (the
  // old one goes before the new one comes; std::bad_alloc when the system
  // gives no such table); with cleared, every one 0, else as they come.
  std::span<double> lend(std::size_t elements, bool cleared);
  // The table given back to the system, once its counts are read: the
  // estimates' tables that follow then have --max-memory to themselves.
  void give_back() { release(); }
  // The bytes the table holds now, and those a fresh table of so many
  // elements takes (whole large pages from 256 KiB).
  std::size_t bytes() const { return bytes_; }
  static std::size_t bytes_for(std::size_t elements);

 private:
  void release();

  double* data_ = nullptr;
  std::size_t capacity_ = 0;  // elements held
  std::size_t lent_ = 0;      // elements lent so far, which may not be 0
  std::size_t bytes_ = 0;
  bool mapped_ = false;  // mapped from the system, else from the heap
};

}  // namespace kervantis
