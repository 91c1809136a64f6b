// option_named: the option of a mode's tables that a command-line word gives.
#include "onecommand/command_line.h"

namespace onecommand {

const OptionSpec* option_named(std::string_view word, OptionTables tables) {
  if (word.size() < 2 || word[0] != '-' || word == "--") return nullptr;
  std::string_view name = word;
  bool value_attached = false;
  if (word.starts_with("--")) {
    const std::size_t equals = word.find('=');
    if (equals != std::string_view::npos) {
      name = word.substr(0, equals);
      value_attached = true;
    }
  } else if (word.size() > 2) {
    name = word.substr(0, 2);
    value_attached = true;
  }
  for (const std::span<const OptionSpec> table : tables) {
    for (const OptionSpec& option : table) {
      // "-oFILE" only for a short option that takes a value; "--name=value"
      // is the option even when it takes none (the parser says so).
      if (option.name == name && (!value_attached || option.takes_value || name.size() > 2)) {
        return &option;
      }
    }
  }
  return nullptr;
}

}  // namespace onecommand
