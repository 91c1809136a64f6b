// CountTable: the counts of one exact test of a run in one command, in large
// pages where the system offers them.
#include <cstdlib>
#include <new>
#include <utility>

#include "kervantis/batch.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace kervantis {
namespace {

// The size of a large page, and the size from which a table takes them: an
// eighth of a page, the most memory a table can take beyond its size being
// small beside the faults of the 4 KiB pages it spares.
constexpr std::size_t large_page = std::size_t{2} << 20;
constexpr std::size_t in_large_pages_from = large_page / 8;

}  // namespace

CountTable::CountTable(std::size_t elements) : size_(elements) {
  const std::size_t bytes = elements * sizeof(double);
  if (bytes >= in_large_pages_from) {
    bytes_ = (bytes + large_page - 1) / large_page * large_page;
    data_ = static_cast<double*>(std::aligned_alloc(large_page, bytes_));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (data_ != nullptr) madvise(data_, bytes_, MADV_HUGEPAGE);
#endif
  } else {
    bytes_ = bytes == 0 ? sizeof(double) : bytes;
    data_ = static_cast<double*>(std::malloc(bytes_));
  }
  if (data_ == nullptr) throw std::bad_alloc();
}

CountTable::CountTable(CountTable&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      bytes_(std::exchange(other.bytes_, 0)) {}

CountTable& CountTable::operator=(CountTable&& other) noexcept {
  if (this != &other) {
    std::free(data_);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    bytes_ = std::exchange(other.bytes_, 0);
  }
  return *this;
}

CountTable::~CountTable() { std::free(data_); }

}  // namespace kervantis
