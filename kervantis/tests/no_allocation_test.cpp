// The exact tests allocate nothing: every allocation of this test program is
// counted, and the count must not move across the largest problems.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "kervantis/kervantis.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// Kept out of line, so that no caller sees new paired with free.
[[gnu::noinline]] void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace kervantis {
namespace {

TEST(ExactTestsAllocation, NoneAtTheStorageLimit) {
  const auto storage = std::make_unique<Storage>();
  Observations work;
  Observations paired;
  for (std::int32_t i = 1; i <= 100; ++i) paired(i) = i % 3 == 0 ? -360.0f : 360.0f;
  paired(100) = 359.0f;
  Observations lopsided;
  for (std::int32_t i = 1; i <= 5; ++i) lopsided(i) = 749.0f;
  for (std::int32_t i = 6; i <= 100; ++i) lopsided(i) = static_cast<float>((i * 97) % 749);

  const long before = allocations.load();
  const PairedExactResults p = paired_exact_tests(work, paired, 100, *storage, storage_size);
  const TwoSampleExactResults t =
      two_sample_exact_tests(work, lopsided, 5, 95, 100, *storage, storage_size);
  const long after = allocations.load();
  EXPECT_TRUE(p.pitman.fits);
  EXPECT_TRUE(t.pitman.fits);
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace kervantis
