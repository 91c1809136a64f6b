// CountTable: the counts of the exact tests of a run in one command, in
// large pages where the system offers them, cleared only where a test wrote.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "kervantis/one_command.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace kervantis {
namespace {

// The size of a large page, and the size from which a table takes them: an
// eighth of a page, the most memory a table can take beyond its size being
// small beside the faults of the 4 KiB pages it spares.
constexpr std::size_t large_page = count_table_large_page;
constexpr std::size_t in_large_pages_from = large_page / 8;

}  // namespace

std::size_t CountTable::bytes_for(std::size_t elements) {
  const std::size_t bytes = elements * sizeof(double);
#if defined(__linux__)
  if (bytes >= in_large_pages_from) return (bytes + large_page - 1) / large_page * large_page;
#endif
  return std::max(bytes, sizeof(double));
}

std::span<double> CountTable::lend(std::size_t elements, bool cleared) {
  if (elements > capacity_) {
    release();
    const std::size_t bytes = elements * sizeof(double);
#if defined(__linux__)
    if (bytes >= in_large_pages_from) {
      // A mapping a large page longer than the table, of which the part
      // before the first large-page boundary and the part after the table's
      // last large page are given back.
      const std::size_t length = (bytes + large_page - 1) / large_page * large_page;
      void* mapped = mmap(nullptr, length + large_page, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      if (mapped == MAP_FAILED) throw std::bad_alloc();
      auto* start = static_cast<char*>(mapped);
      const std::size_t lead =
          (large_page - reinterpret_cast<std::uintptr_t>(start) % large_page) % large_page;
      if (lead > 0) munmap(start, lead);
      munmap(start + lead + length, large_page - lead);
      data_ = reinterpret_cast<double*>(start + lead);
      bytes_ = length;
      mapped_ = true;
#if defined(MADV_HUGEPAGE)
      madvise(data_, bytes_, MADV_HUGEPAGE);
#endif
    }
#endif
    if (data_ == nullptr) {
      bytes_ = std::max(bytes, sizeof(double));
      data_ = static_cast<double*>(std::calloc(bytes_, 1));
      if (data_ == nullptr) throw std::bad_alloc();
    }
    capacity_ = bytes_ / sizeof(double);
  }
  if (cleared) std::fill(data_, data_ + std::min(elements, lent_), 0.0);
  lent_ = std::max(lent_, elements);
  return {data_, elements};
}

CountTable::~CountTable() { release(); }

void CountTable::release() {
#if defined(__linux__)
  if (mapped_) munmap(data_, bytes_);
#endif
  if (!mapped_) std::free(data_);
  data_ = nullptr;
  capacity_ = lent_ = bytes_ = 0;
  mapped_ = false;
}

}  // namespace kervantis
