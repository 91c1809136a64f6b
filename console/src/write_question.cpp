// Writing a question with the values it shows; their kinds were checked
// against the text when the program was built.
#include "console/dialogue.h"

namespace console {

void Question::write(Unit& out_unit) const {
  write_formatted(out_unit, text_, std::span<const Value>(values_.data(), count_));
}

}  // namespace console
