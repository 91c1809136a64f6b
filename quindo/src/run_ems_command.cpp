// run_ems_command: QUINDO in one command: the options, the model and its
// table, and one of the three outputs, made whole before any of it is
// written.
#include <iostream>
#include <memory>

#include "onecommand/output.h"
#include "onecommand/shown_text.h"
#include "quindo/ems_command.h"
#include "quindo/quindo.h"

namespace quindo {

int run_ems_command(std::span<const std::string> words) {
  const auto request = std::make_unique<EmsRequest>();
  std::string message;
  const onecommand::Parse parse = parse_ems_options(words, *request, message);
  if (parse != onecommand::Parse::run) {
    return onecommand::end_without_run(parse, program_info.name, program_info.version,
                                       program_info.usage, message);
  }

  // The model's tables, made once for the run.
  const auto result = std::make_unique<EmsResult>();
  switch (make_ems_table(*request, *result, message)) {
    case Modelled::model:
      break;
    case Modelled::refused:
      std::cerr << program_info.name << ": " << onecommand::on_one_line(message) << '\n'
                << std::flush;
      return 2;
    case Modelled::misuse:
      return onecommand::report_misuse(program_info.name, message);
  }

  std::string out;
  switch (request->common.format) {
    case onecommand::OutputFormat::text:
      write_ems_text(*result, out);
      out = onecommand::shown_lines(out);
      break;
    case onecommand::OutputFormat::csv:
      write_ems_csv(*result, out);
      break;
    case onecommand::OutputFormat::json:
      write_ems_json(*request, *result, out);
      break;
  }
  return onecommand::write_result(program_info.name, out, request->common.output_file);
}

}  // namespace quindo
