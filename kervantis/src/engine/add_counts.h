// The one addition loop of the exact tests' convolutions, at each vector width
// and for both count types.
#pragma once

#include <cstddef>

#include "kervantis/exact_tests.h"

namespace kervantis {

// to[k] = to[k] + from[k] for k = count - 1 down to 0, each one addition in
// the count type (float or double), whatever the path. Going downward, with
// every block of elements read before it is written, the loop is right both
// when the two ranges do not overlap and when to lies above from by any shift
// (the in-place convolution counts(s + a) += counts(s)): no element is
// written before it has been read.
template <class Count>
void add_counts_down(VectorPath path, Count* to, const Count* from, std::ptrdiff_t count);

}  // namespace kervantis
