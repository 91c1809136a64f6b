// parse_command_line: the words of a one-command mode sorted into options
// and operands against the mode's tables of options.
#include <algorithm>

#include "onecommand/command_line.h"

namespace onecommand {
// Sorts the words in one pass into line.operands and line.options, checking each option against
// the tables and stopping at the first misuse, with its reason in message. Help and version also
// return at once, so line may be partly filled unless the result is Parse::run.
Parse parse_command_line(std::span<const std::string> words, OptionTables tables, CommandLine& line,
                         std::string& message) {
  bool options_ended = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    // A lone "-" and an empty word are operands too.
    if (options_ended || word == "-" || word.empty() || word[0] != '-') {
      line.operands.push_back(word);
      continue;
    }
    if (word == "--") {
      options_ended = true;
      continue;
    }
    if (word == "-h" || word == "--help") return Parse::help;
    if (word == "--version") return Parse::version;
    // "--name=value", "--name", "-o FILE" or "-oFILE".
    std::string name = word;
    std::string value;
    bool value_attached = false;
    if (word.starts_with("--")) {
      const std::size_t equals = word.find('=');
      if (equals != std::string::npos) {
        name = word.substr(0, equals);
        value = word.substr(equals + 1);
        value_attached = true;
      }
    } else if (word.size() > 2) {
      // "-oFILE" gives name "-o" and value "FILE"; "-o=FILE" gives the value "=FILE".
      name = word.substr(0, 2);
      value = word.substr(2);
      value_attached = true;
    }
    // Looked up by the bare name, so that a flag with a value attached is found and gets its own
    // message below.
    const OptionSpec* known = option_named(name, tables);
    if (known == nullptr) {
      message = "unknown option '" + word + "'" + nearest_option_hint(word, tables);
      return Parse::misuse;
    }
    if (!known->takes_value && value_attached) {
      message = "option '" + name + "' takes no value";
      return Parse::misuse;
    }
    if (known->takes_value && !value_attached) {
      if (i + 1 >= words.size()) {
        message = "option '" + name + "' needs a value";
        return Parse::misuse;
      }
      // The next word is taken whatever it looks like, even "--" or another option.
      value = words[++i];
    }
    // Compares names as typed, so two spellings of one option, such as -o and --output, pass here.
    if (!known->repeatable &&
        std::any_of(line.options.begin(), line.options.end(),
                    [&name](const auto& given) { return given.first == name; })) {
      message = "option '" + name + "' given twice";
      return Parse::misuse;
    }
    line.options.emplace_back(std::move(name), std::move(value));
  }
  return Parse::run;
}

}  // namespace onecommand
