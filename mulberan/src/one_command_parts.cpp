// The pieces every analysis of the one-command mode shares: its options'
// values, its file operand, whole counts from a CSV field, and the dialogue's
// lines written to a text.
#include <cmath>
#include <sstream>

#include "one_command.h"
#include "onecommand/csv_input.h"
#include "onecommand/decimal.h"

namespace mulberan::one_command {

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

std::string dialogue_lines(const std::function<void(console::Unit&)>& write) {
  std::istringstream no_answers;
  std::ostringstream text;
  console::Console console(no_answers, text, text, {}, false);
  console::run_dialogue(console, [&write](console::Console& c) { write(c.user()); });
  return text.str();
}

namespace {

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

bool open_csv(const Command& command, CsvSource& source, Run& run) {
  std::string file;
  std::string message;
  if (!one_file(command, file, message)) {
    run = misuse(message);
    return false;
  }
  InputError error;
  const bool opened = source.input.open(file, error);
  source.display_name = source.input.display_name();
  if (opened) {
    source.records = std::make_unique<onecommand::CsvRecords>(source.input.file());
    switch (source.records->next(error)) {
      case onecommand::CsvRecords::Next::record:
        return true;
      case onecommand::CsvRecords::Next::end:
        error = {1, 1, "the file holds no records"};
        break;
      case onecommand::CsvRecords::Next::error:
        break;
    }
  }
  run = file_fault(source.display_name, error);
  return false;
}

bool fields_as_first(const onecommand::CsvRecords& records, std::size_t fields, InputError& error) {
  if (records.fields() == fields) return true;
  error = {records.record_line(), 1,
           std::to_string(records.fields()) + (records.fields() == 1 ? " field" : " fields") +
               ", where the first line has " + std::to_string(fields)};
  return false;
}

void problems_json(onecommand::JsonWriter& json, const std::vector<std::string>& problems) {
  json.key("problems").begin_inline_array();
  for (const std::string& problem : problems) json.string(problem);
  json.end_array();
}

bool whole_count(const onecommand::CsvRecords& records, std::size_t field, bool comma_is_point,
                 std::int64_t& count, InputError& error) {
  const std::string_view text = records.field(field);
  onecommand::DecimalNumber number;
  const onecommand::DecimalStatus status = onecommand::parse_decimal(text, comma_is_point, number);
  if (status != onecommand::DecimalStatus::ok || number.value < 0.0 ||
      number.value != std::floor(number.value) || number.value > static_cast<double>(max_count)) {
    error = {records.line_of(field), records.column_of(field),
             "not a whole count from 0 to 2^53: " + onecommand::shown(text) +
                 onecommand::decimal_comma_hint(text, comma_is_point)};
    return false;
  }
  count = static_cast<std::int64_t>(number.value);
  return true;
}

}  // namespace mulberan::one_command
