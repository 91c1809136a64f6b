// add_counts_down: the convolutions' addition loop, one element at a time or
// a vector of 16 or 32 bytes at a time, for float or double counts. The wide
// paths only group the same additions: an element gets exactly the one
// addition to[k] + from[k] it gets one at a time.
#include <cstddef>
#include <cstdint>

#include "engine/add_counts.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define KERVANTIS_X86 1
#endif

namespace kervantis {
namespace {

// One element at a time, kept out of the compiler's vectorizer so that it is
// the plain loop on every machine.
template <class Count>
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("no-tree-vectorize")))
#endif
void add_scalar(Count* to, const Count* from, std::ptrdiff_t count) {
#if defined(__clang__)
#pragma clang loop vectorize(disable) interleave(disable)
#endif
  for (std::ptrdiff_t k = count - 1; k >= 0; --k) to[k] = to[k] + from[k];
}

#if defined(KERVANTIS_X86)
// The vector loads, adds and stores of each count type: lanes elements of 16
// bytes (SSE2), wide_lanes of 32 bytes (AVX2).
template <class Count>
struct Lanes;

template <>
struct Lanes<float> {
  static constexpr std::ptrdiff_t lanes = 4;
  static constexpr std::ptrdiff_t wide_lanes = 8;
  static void add(float* to, const float* from) {
    _mm_storeu_ps(to, _mm_add_ps(_mm_loadu_ps(to), _mm_loadu_ps(from)));
  }
  using Vector = __m128;
  static Vector load(const float* p) { return _mm_loadu_ps(p); }
  static void store_sum(float* p, Vector a, Vector b) { _mm_storeu_ps(p, _mm_add_ps(a, b)); }
  using Wide = __m256;
  __attribute__((target("avx2"))) static Wide load_wide(const float* p) {
    return _mm256_loadu_ps(p);
  }
  __attribute__((target("avx2"))) static void store_wide_sum(float* p, Wide a, Wide b) {
    _mm256_storeu_ps(p, _mm256_add_ps(a, b));
  }
};

template <>
struct Lanes<double> {
  static constexpr std::ptrdiff_t lanes = 2;
  static constexpr std::ptrdiff_t wide_lanes = 4;
  static void add(double* to, const double* from) {
    _mm_storeu_pd(to, _mm_add_pd(_mm_loadu_pd(to), _mm_loadu_pd(from)));
  }
  using Vector = __m128d;
  static Vector load(const double* p) { return _mm_loadu_pd(p); }
  static void store_sum(double* p, Vector a, Vector b) { _mm_storeu_pd(p, _mm_add_pd(a, b)); }
  using Wide = __m256d;
  __attribute__((target("avx2"))) static Wide load_wide(const double* p) {
    return _mm256_loadu_pd(p);
  }
  __attribute__((target("avx2"))) static void store_wide_sum(double* p, Wide a, Wide b) {
    _mm256_storeu_pd(p, _mm256_add_pd(a, b));
  }
};

// Blocks of four vectors from the top down; all of a block is loaded before
// any of it is stored.
template <class Count>
void add_sse2(Count* to, const Count* from, std::ptrdiff_t count) {
  using L = Lanes<Count>;
  constexpr std::ptrdiff_t w = L::lanes;
  std::ptrdiff_t k = count;
  for (; k >= 4 * w; k -= 4 * w) {
    const Count* f = from + k - 4 * w;
    Count* t = to + k - 4 * w;
    const auto f0 = L::load(f), f1 = L::load(f + w), f2 = L::load(f + 2 * w);
    const auto f3 = L::load(f + 3 * w);
    const auto t0 = L::load(t), t1 = L::load(t + w), t2 = L::load(t + 2 * w);
    const auto t3 = L::load(t + 3 * w);
    L::store_sum(t + 3 * w, t3, f3);
    L::store_sum(t + 2 * w, t2, f2);
    L::store_sum(t + w, t1, f1);
    L::store_sum(t, t0, f0);
  }
  for (; k >= w; k -= w) L::add(to + k - w, from + k - w);
  add_scalar(to, from, k);
}

// One at a time from the top until the targets are on a 32-byte boundary,
// then blocks of four 32-byte vectors, then one such vector, one 16-byte
// vector and single elements at the bottom. The aligned stores never
// straddle two cache lines; unaligned ones do so every other time, which
// made the loop a third slower at the limit.
template <class Count>
__attribute__((target("avx2"))) void add_avx2(Count* to, const Count* from, std::ptrdiff_t count) {
  using L = Lanes<Count>;
  constexpr std::ptrdiff_t w = L::wide_lanes;
  std::ptrdiff_t k = count;
  while (k > 0 && (reinterpret_cast<std::uintptr_t>(to + k) & 31u) != 0) {
    to[k - 1] = to[k - 1] + from[k - 1];
    --k;
  }
  for (; k >= 4 * w; k -= 4 * w) {
    const Count* f = from + k - 4 * w;
    Count* t = to + k - 4 * w;
    const auto f0 = L::load_wide(f), f1 = L::load_wide(f + w), f2 = L::load_wide(f + 2 * w);
    const auto f3 = L::load_wide(f + 3 * w);
    const auto t0 = L::load_wide(t), t1 = L::load_wide(t + w), t2 = L::load_wide(t + 2 * w);
    const auto t3 = L::load_wide(t + 3 * w);
    L::store_wide_sum(t + 3 * w, t3, f3);
    L::store_wide_sum(t + 2 * w, t2, f2);
    L::store_wide_sum(t + w, t1, f1);
    L::store_wide_sum(t, t0, f0);
  }
  for (; k >= w; k -= w) {
    L::store_wide_sum(to + k - w, L::load_wide(to + k - w), L::load_wide(from + k - w));
  }
  if (k >= L::lanes) {
    L::add(to + k - L::lanes, from + k - L::lanes);
    k -= L::lanes;
  }
  for (k = k - 1; k >= 0; --k) to[k] = to[k] + from[k];
}
#endif

}  // namespace

template <class Count>
void add_counts_down(VectorPath path, Count* to, const Count* from, std::ptrdiff_t count) {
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

template void add_counts_down<float>(VectorPath, float*, const float*, std::ptrdiff_t);
template void add_counts_down<double>(VectorPath, double*, const double*, std::ptrdiff_t);

}  // namespace kervantis
