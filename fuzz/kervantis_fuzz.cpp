// The whole kervantis dialogue driven by an arbitrary answer stream (and, after a
// NUL byte, an arbitrary data file "data.txt" in the working folder).
#include <cstddef>
#include <cstdint>

#include "harness.h"
#include "kervantis/kervantis.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::run_whole_dialogue(data, size,
                                  [](console::Console& c) { kervantis::kervantis_main(c); });
}
