// vector_path_available: whether this machine runs a width of the
// convolutions' additions, asked of the processor at each call (a few
// instructions), so that one build runs on every x86-64.
#include "kervantis/exact_tests.h"

namespace kervantis {

bool vector_path_available(VectorPath path) {
  switch (path) {
    case VectorPath::scalar:
      return true;
#if defined(__x86_64__) || defined(__i386__)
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
