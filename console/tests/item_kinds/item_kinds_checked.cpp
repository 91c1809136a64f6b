// Compiled by CTest, never linked: with ITEM_KINDS 0 every item fits its edit
// descriptor and the file builds; with 1 to 4 one item is of another kind, and
// the build must stop at the check of kinds against descriptors.
#include <cstdint>

#include "console/console.h"

namespace {

constexpr auto kCount = console::format_text<"(' n =',I4)">;
constexpr auto kMean = console::format_text<"(' mean =',F8.3)">;
constexpr auto kLabels = console::format_text<"(1X,A8,:/(3X,A8))">;
constexpr auto kReal = console::format_text<"(BN,F18.0)">;
constexpr auto kName = console::format_text<"(A)">;

}  // namespace

void ask_and_answer(console::Unit& unit) {
  std::int32_t n = 3;
  float mean = 1.5f;
  console::FixedText<8> name;
  constexpr console::Recovery recovery = console::Recovery::none;
#if ITEM_KINDS == 0
  console::write_formatted(unit, kCount, n);
  console::write_formatted(unit, kMean, mean);
  console::write_formatted(unit, kLabels, name, name, "third");
  console::read_formatted(unit, kReal, recovery, mean);
  console::read_formatted(unit, kName, recovery, name, name);
#elif ITEM_KINDS == 1
  console::write_formatted(unit, kCount, mean);  // a real under I4
#elif ITEM_KINDS == 2
  console::write_formatted(unit, kMean, "1.5");  // a text under F8.3
#elif ITEM_KINDS == 3
  console::write_formatted(unit, kLabels, name, name, n);  // an integer under the reverted A8
#elif ITEM_KINDS == 4
  console::read_formatted(unit, kReal, recovery, n);  // an integer variable under F18.0
#endif
  (void)n;
  (void)mean;
  (void)recovery;
}
