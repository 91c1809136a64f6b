// The one addition loop of the exact tests' convolutions, at each vector width.
#pragma once

#include <cstdint>

#include "kervantis/kervantis.h"

namespace kervantis {

// to[k] = to[k] + from[k] for k = count - 1 down to 0, each a single-precision
// addition, whatever the path. Going downward, with every block of elements
// read before it is written, the loop is right both when the two ranges do not
// overlap and when to lies above from by any shift (the in-place convolution
// counts(s + a) += counts(s)): no element is written before it has been read.
void add_counts_down(VectorPath path, float* to, const float* from, std::int32_t count);

}  // namespace kervantis
