// best_vector_path: the widest addition path this machine runs.
#include "kervantis/exact_tests.h"

namespace kervantis {

VectorPath best_vector_path() {
  if (vector_path_available(VectorPath::avx2)) return VectorPath::avx2;
  if (vector_path_available(VectorPath::sse2)) return VectorPath::sse2;
  return VectorPath::scalar;
}

}  // namespace kervantis
