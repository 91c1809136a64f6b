// The pieces every analysis of the one-command mode shares: its options'
// values, its file operand, and the dialogue's lines written to a text.
#include <sstream>
#include <string>

#include "one_command.h"
#include "onecommand/csv_input.h"
#include "onecommand/decimal.h"

namespace mulberan::one_command {

// Supplies the steps analyses share in reading a command: finding an option's text, parsing it
// within bounds, and taking and opening the one file operand. The option and operand readers
// return false and fill a message, which their caller wraps with misuse; open_csv_operand goes
// further and leaves a finished Run to return. The lookup here matches the name exactly and gives
// a pointer into the command's own options, or nullptr when the option is absent, so the pointer
// must not outlive the command.
const std::string* Command::value(std::string_view name) const {
  for (const auto& [option, text] : own) {
    if (option == name) return &text;
  }
  return nullptr;
}

Run misuse(std::string message) {
  Run run;
  run.kind = Run::Kind::misuse;
  run.message = std::move(message);
  return run;
}

Run file_fault(std::string display_name, InputError error) {
  Run run;
  run.kind = Run::Kind::file_fault;
  run.fault = {std::move(display_name), std::move(error)};
  return run;
}

// The console gets an empty input stream, so a write that asked a question would find no answer.
// Both stream arguments are the same text, so whatever goes to either is kept in order.
std::string dialogue_lines(const std::function<void(console::Unit&)>& write) {
  std::istringstream no_answers;
  std::ostringstream text;
  console::Console console(no_answers, text, text, {}, false);
  console::run_dialogue(console, [&write](console::Console& c) { write(c.user()); });
  return text.str();
}

namespace {

// Stream formatting keeps six significant digits and drops trailing zeros: 0.0 reads 0 and 1e300
// reads 1e+300, where std::to_string would spell out some 300 digits.
std::string range_text(double v) {
  std::ostringstream text;
  text << v;
  return text.str();
}

}  // namespace

bool real_option(const Command& command, std::string_view name, double low, double high,
                 double& value, std::string& message) {
  const std::string* text = command.value(name);
  if (text == nullptr) {
    message = "option '" + std::string(name) + "' is needed";
    return false;
  }
  // Both ends are accepted, so a caller that needs an open interval must refuse them itself. The
  // range test is negated as a whole so that a NaN fails it too.
  if (!onecommand::parse_real(*text, value) || !(value >= low && value <= high)) {
    message = std::string(name) + " takes a number from " + range_text(low) + " to " +
              range_text(high) + ", not '" + *text + "'";
    return false;
  }
  return true;
}

bool whole_option(const Command& command, std::string_view name, std::int64_t low,
                  std::int64_t high, std::int64_t& value, std::string& message) {
  const std::string* text = command.value(name);
  if (text == nullptr) {
    message = "option '" + std::string(name) + "' is needed";
    return false;
  }
  if (!onecommand::parse_whole(*text, low, high, value)) {
    message = std::string(name) + " takes a whole number from " + std::to_string(low) + " to " +
              std::to_string(high) + ", not '" + *text + "'";
    return false;
  }
  return true;
}

bool one_file(const Command& command, std::string& file, std::string& message) {
  if (command.operands.empty()) {
    message = "a FILE to read is needed (- for standard input)";
    return false;
  }
  if (command.operands.size() > 1) {
    message = "one FILE only, not also '" + command.operands[1] + "'";
    return false;
  }
  file = command.operands.front();
  return true;
}

bool open_csv_operand(const Command& command, CsvSource& source, Run& run) {
  std::string file;
  std::string message;
  if (!one_file(command, file, message)) {
    run = misuse(message);
    return false;
  }
  InputError error;
  if (onecommand::open_csv(file, source, error)) return true;
  run = file_fault(source.display_name, error);
  return false;
}

void problems_json(onecommand::JsonWriter& json, const std::vector<std::string>& problems) {
  json.key("problems").begin_inline_array();
  for (const std::string& problem : problems) json.string(problem);
  json.end_array();
}

}  // namespace mulberan::one_command
