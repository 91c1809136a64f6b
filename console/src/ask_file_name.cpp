// Asking for a file name: the typed name is checked against the program's
// name field before it is used, so that a name too long for the field is never
// cut down to the name of some other file, which would then be replaced.
#include <algorithm>

#include "console/dialogue.h"

namespace console {
namespace {

constexpr auto kNameTooLong = format_text<"(' The name is too long: at most',I3,' characters.')">;

}  // namespace

ReadStatus ask_file_name(Unit& in_unit, Unit& out_unit, const FormatText& prompt, Recovery recovery,
                         std::span<char> name) {
  for (;;) {
    write_formatted(out_unit, prompt);
    // A typed line holds at most Console::max_typed_line characters, so this
    // field sees the whole name.
    FixedText<Console::max_typed_line> typed;
    const ReadStatus status = read_formatted(in_unit, kWholeLine, recovery, typed);
    if (status == ReadStatus::failed) continue;
    if (status == ReadStatus::ended) return status;
    const std::string_view text = typed.trimmed();
    if (text.size() > name.size()) {
      write_formatted(out_unit, kNameTooLong, static_cast<std::int32_t>(name.size()));
      continue;
    }
    std::fill(name.begin(), name.end(), ' ');
    std::copy(text.begin(), text.end(), name.begin());
    return ReadStatus::ok;
  }
}

}  // namespace console
