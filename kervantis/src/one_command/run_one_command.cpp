// run_one_command: KERVANTIS in one command: the options, the CSV file, the tests
// and one of the three outputs. The result is made whole before any of it
// is written, so bad input leaves standard output (or -o FILE) untouched.
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "kervantis/kervantis.h"
#include "kervantis/one_command.h"
#include "onecommand/csv_input.h"
#include "onecommand/output.h"
#include "onecommand/shown_text.h"

namespace kervantis {

int run_one_command(std::span<const std::string> words) {
  const auto state = std::make_unique<OneCommandRun>();
  OneCommandRun& s = *state;
  std::string message;
  const onecommand::Parse parse = parse_one_command_options(words, s.request, message);
  if (parse != onecommand::Parse::run) {
    return onecommand::end_without_run(parse, program_info.name, program_info.version,
                                       program_info.usage, message);
  }

  s.deadline = onecommand::Deadline(s.request.common.max_time);
  onecommand::CsvSource source;
  InputError error;
  const bool opened = onecommand::open_csv(s.request.file, source, error);
  s.display_name = source.display_name;
  if (!opened || !read_csv_cases(*source.records, s, error)) {
    std::cerr << onecommand::input_error_line(s.display_name, error) << std::flush;
    return s.beyond_memory ? 1 : 2;  // cases beyond --max-memory: a problem, not bad input
  }

  make_one_command_tests(s);
  std::string out;
  int status = s.problems.empty() ? 0 : 1;
  switch (s.request.common.format) {
    case OutputFormat::text: {
      std::ostringstream text;
      const int written = write_one_command_text(s, text);
      if (written != 0) return written;
      out = onecommand::shown_lines(text.str());
      break;
    }
    case OutputFormat::json:
      write_one_command_json(s, out);
      break;
    case OutputFormat::csv:
      write_one_command_csv(s, out);
      break;
  }
  const int written =
      onecommand::write_result(program_info.name, out, s.request.common.output_file);
  if (written != 0) status = written;
  for (const std::string& problem : s.problems)
    std::cerr << onecommand::on_one_line(s.display_name) << ": " << onecommand::on_one_line(problem)
              << '\n';
  std::cerr << std::flush;
  return status;
}

}  // namespace kervantis
