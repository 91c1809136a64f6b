// add_counts_down: the convolutions' addition loop, one element at a time or
// 4 or 8 at a time. The wide paths only group the same additions: an element
// gets exactly the one addition to[k] + from[k] it gets one at a time.
#include <cstdint>

#include "add_counts.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define KERVANTIS_X86 1
#endif

namespace kervantis {
namespace {

// One element at a time, kept out of the compiler's vectorizer so that it is
// the plain loop on every machine.
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("no-tree-vectorize")))
#endif
void add_scalar(float* to, const float* from, std::int32_t count) {
#if defined(__clang__)
#pragma clang loop vectorize(disable) interleave(disable)
#endif
  for (std::int32_t k = count - 1; k >= 0; --k) to[k] = to[k] + from[k];
}

#if defined(KERVANTIS_X86)
// Blocks of 16 from the top down, 4 elements a vector; all of a block is
// loaded before any of it is stored.
void add_sse2(float* to, const float* from, std::int32_t count) {
  std::int32_t k = count;
  for (; k >= 16; k -= 16) {
    const float* f = from + k - 16;
    float* t = to + k - 16;
    const __m128 f0 = _mm_loadu_ps(f), f1 = _mm_loadu_ps(f + 4);
    const __m128 f2 = _mm_loadu_ps(f + 8), f3 = _mm_loadu_ps(f + 12);
    const __m128 t0 = _mm_loadu_ps(t), t1 = _mm_loadu_ps(t + 4);
    const __m128 t2 = _mm_loadu_ps(t + 8), t3 = _mm_loadu_ps(t + 12);
    _mm_storeu_ps(t + 12, _mm_add_ps(t3, f3));
    _mm_storeu_ps(t + 8, _mm_add_ps(t2, f2));
    _mm_storeu_ps(t + 4, _mm_add_ps(t1, f1));
    _mm_storeu_ps(t, _mm_add_ps(t0, f0));
  }
  for (; k >= 4; k -= 4) {
    const __m128 f0 = _mm_loadu_ps(from + k - 4);
    const __m128 t0 = _mm_loadu_ps(to + k - 4);
    _mm_storeu_ps(to + k - 4, _mm_add_ps(t0, f0));
  }
  add_scalar(to, from, k);
}

// One at a time from the top until the targets are on a 32-byte boundary,
// then blocks of 32, 8 elements a vector, then 8, 4 and 1 at a time at the
// bottom. The aligned stores never straddle two cache lines; unaligned ones
// do so every other time, which made the loop a third slower at the limit.
__attribute__((target("avx2"))) void add_avx2(float* to, const float* from, std::int32_t count) {
  std::int32_t k = count;
  while (k > 0 && (reinterpret_cast<std::uintptr_t>(to + k) & 31u) != 0) {
    to[k - 1] = to[k - 1] + from[k - 1];
    --k;
  }
  for (; k >= 32; k -= 32) {
    const float* f = from + k - 32;
    float* t = to + k - 32;
    const __m256 f0 = _mm256_loadu_ps(f), f1 = _mm256_loadu_ps(f + 8);
    const __m256 f2 = _mm256_loadu_ps(f + 16), f3 = _mm256_loadu_ps(f + 24);
    const __m256 t0 = _mm256_loadu_ps(t), t1 = _mm256_loadu_ps(t + 8);
    const __m256 t2 = _mm256_loadu_ps(t + 16), t3 = _mm256_loadu_ps(t + 24);
    _mm256_storeu_ps(t + 24, _mm256_add_ps(t3, f3));
    _mm256_storeu_ps(t + 16, _mm256_add_ps(t2, f2));
    _mm256_storeu_ps(t + 8, _mm256_add_ps(t1, f1));
    _mm256_storeu_ps(t, _mm256_add_ps(t0, f0));
  }
  for (; k >= 8; k -= 8) {
    const __m256 f0 = _mm256_loadu_ps(from + k - 8);
    const __m256 t0 = _mm256_loadu_ps(to + k - 8);
    _mm256_storeu_ps(to + k - 8, _mm256_add_ps(t0, f0));
  }
  if (k >= 4) {
    const __m128 f0 = _mm_loadu_ps(from + k - 4);
    const __m128 t0 = _mm_loadu_ps(to + k - 4);
    _mm_storeu_ps(to + k - 4, _mm_add_ps(t0, f0));
    k -= 4;
  }
  for (k = k - 1; k >= 0; --k) to[k] = to[k] + from[k];
}
#endif

}  // namespace

void add_counts_down(VectorPath path, float* to, const float* from, std::int32_t count) {
#if defined(KERVANTIS_X86)
  if (path == VectorPath::avx2) {
    add_avx2(to, from, count);
    return;
  }
  if (path == VectorPath::sse2) {
    add_sse2(to, from, count);
    return;
  }
#endif
  add_scalar(to, from, count);
}

}  // namespace kervantis
