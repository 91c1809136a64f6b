// vector_path_available: whether this machine runs a width of the
// convolutions' additions, so that one build runs on every x86-64. The C
// library has asked the processor once at the program's start, and its
// answers (the instruction set and whether the system saves its registers)
// are read here; asking again costs a trap to the host on a virtual machine,
// about 12 us each measured, where the whole counting of a 50 vs 50 problem
// takes 200 us.
#include "kervantis/exact_tests.h"

#if (defined(__x86_64__) || defined(__i386__)) && defined(__has_include)
#if __has_include(<sys/platform/x86.h>)
// The header is written for C, whose _Bool is C++'s bool.
#define _Bool bool
#include <sys/platform/x86.h>
#undef _Bool
#define KERVANTIS_LIBC_CPU_FEATURES 1
#endif
#endif

namespace kervantis {

bool vector_path_available(VectorPath path) {
  switch (path) {
    case VectorPath::scalar:
      return true;
#if defined(KERVANTIS_LIBC_CPU_FEATURES)
    case VectorPath::sse2:
      return CPU_FEATURE_ACTIVE(SSE2);
    case VectorPath::avx2:
      return CPU_FEATURE_ACTIVE(AVX2);
#elif defined(__x86_64__) || defined(__i386__)
    case VectorPath::sse2:
      return __builtin_cpu_supports("sse2");
    case VectorPath::avx2:
      return __builtin_cpu_supports("avx2");
#endif
    default:
      return false;
  }
}

}  // namespace kervantis
