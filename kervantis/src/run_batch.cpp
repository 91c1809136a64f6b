// run_batch: KERVANTIS in one command: the options, the CSV file, the tests
// and one of the three outputs. Standard output gets nothing until the input
// has been read through without a fault, so bad input leaves it empty.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "kervantis/batch.h"

namespace kervantis {
namespace {

// "file:line:column: message", the line and column left out when 0.
void report_input_error(const std::string& name, const InputError& error) {
  std::cerr << name;
  if (error.line > 0) std::cerr << ':' << error.line;
  if (error.line > 0 && error.column > 0) std::cerr << ':' << error.column;
  std::cerr << ": " << error.message << '\n' << std::flush;
}

}  // namespace

int run_batch(std::span<const std::string> words) {
  const auto state = std::make_unique<BatchState>();
  BatchState& s = *state;
  std::string message;
  switch (parse_batch_options(words, s.request, message)) {
    case OptionsOutcome::help:
      std::cout << program_info.usage << std::flush;
      return 0;
    case OptionsOutcome::misuse:
      std::cerr << program_info.name << ": " << message << '\n' << program_info.usage << std::flush;
      return console::usage_error_status;
    case OptionsOutcome::run:
      break;
  }

  const bool from_standard_input = s.request.file == "-";
  s.display_name = from_standard_input ? "<stdin>" : s.request.file;
  std::FILE* file = from_standard_input ? stdin : std::fopen(s.request.file.c_str(), "rb");
  if (file == nullptr) {
    report_input_error(s.display_name, {0, 0, std::string("cannot open: ") + std::strerror(errno)});
    return 2;
  }
  InputError error;
  const bool read = read_csv_cases(file, s, error);
  if (!from_standard_input) std::fclose(file);
  if (!read) {
    report_input_error(s.display_name, error);
    return 2;
  }

  make_batch_tests(s);
  int status = s.problems.empty() ? 0 : 1;
  if (s.request.format == OutputFormat::text) {
    const int written = write_batch_text(s, std::cout);
    if (written != 0) status = written;
  } else {
    std::string out;
    if (s.request.format == OutputFormat::json) {
      write_batch_json(s, out);
    } else {
      write_batch_csv(s, out);
    }
    std::cout << out << std::flush;
    if (!std::cout) {
      std::cerr << program_info.name << ": cannot write the output\n";
      status = 2;
    }
  }
  std::cerr << s.problems << std::flush;
  return status;
}

}  // namespace kervantis
