// take_options: the options of a sorted command line taken in order, the
// shared ones by take_common_option, a mode's own by the mode.
#include "onecommand/command_line.h"

namespace onecommand {

Parse take_options(
    const CommandLine& line, CommonOptions& options, std::string& message,
    const std::function<bool(const std::string& name, const std::string& value)>& own) {
  for (const auto& [name, value] : line.options) {
    switch (take_common_option(name, value, options, message)) {
      case Taken::yes:
        continue;
      case Taken::misuse:
        return Parse::misuse;
      case Taken::no:
        break;
    }
    if (!own(name, value)) return Parse::misuse;
  }
  return Parse::run;
}

}  // namespace onecommand
