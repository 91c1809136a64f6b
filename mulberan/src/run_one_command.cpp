// run_one_command: the entry of MULBERAN's one-command mode: the analysis
// named by the first word, its options, its result written whole, its
// problems on standard error.
#include <cstddef>
#include <iostream>
#include <iterator>
#include <sstream>

#include "mulberan/mulberan.h"
#include "one_command.h"
#include "onecommand/output.h"

namespace mulberan {

namespace {

using one_command::Command;
using one_command::Run;

// The options of the analyses, beside the shared ones; each analysis takes
// those it uses and refuses the others.
constexpr onecommand::OptionSpec own_options[] = {
    {"--z"},      {"--p"},     {"--t"},      {"--df"},      {"--x"},       {"--f"},
    {"--df1"},    {"--df2"},   {"--rows"},   {"--columns"}, {"--stratum"}, {"--level"},
    {"--counts"}, {"--first"}, {"--second"}, {"--r"},       {"--n"},       {"--exact", false},
};

struct Analysis {
  std::string_view name;
  Run (*run)(const Command& command);
};

constexpr Analysis analyses[] = {
    {"normal", one_command::run_distribution},
    {"t", one_command::run_distribution},
    {"chisq", one_command::run_distribution},
    {"f", one_command::run_distribution},
    {"table", one_command::run_table},
    {"mantel-haenszel", one_command::run_mantel_haenszel},
    {"mcnemar", one_command::run_mcnemar},
    {"correlation", one_command::run_correlation},
    {"bartholomew", one_command::run_bartholomew},
};

// The first words console::run_program sends here are the names of this
// table, in its order.
constexpr bool names_are_batch_options() {
  if (std::size(analyses) != std::size(batch_options)) return false;
  for (std::size_t k = 0; k < std::size(analyses); ++k) {
    if (analyses[k].name != batch_options[k]) return false;
  }
  return true;
}
static_assert(names_are_batch_options(), "batch_options lists the analyses of this table");

}  // namespace

int run_one_command(std::span<const std::string> words) {
  const std::string_view program = program_info.name;
  Command command;
  command.analysis = words.front();
  std::string message;
  onecommand::CommandLine line;
  switch (onecommand::parse_command_line(
      words.subspan(1),
      {own_options, onecommand::output_options, onecommand::csv_options, onecommand::memory_options,
       onecommand::exact_options, onecommand::inference_options},
      line, message)) {
    case onecommand::Parse::help:
      return onecommand::write_help(program, program_info.usage);
    case onecommand::Parse::version:
      return onecommand::write_help(
          program, std::string(program) + ' ' + std::string(program_info.version) + '\n');
    case onecommand::Parse::misuse:
      return onecommand::report_misuse(program, message);
    case onecommand::Parse::run:
      break;
  }
  for (const auto& [option, value] : line.options) {
    switch (onecommand::take_common_option(option, value, command.common, message)) {
      case onecommand::Taken::yes:
        continue;
      case onecommand::Taken::misuse:
        return onecommand::report_misuse(program, message);
      case onecommand::Taken::no:
        command.own.emplace_back(option, value);
    }
  }
  command.operands = std::move(line.operands);

  Run run;
  for (const Analysis& analysis : analyses) {
    if (analysis.name == command.analysis) run = analysis.run(command);
  }
  switch (run.kind) {
    case Run::Kind::misuse:
      return onecommand::report_misuse(program, run.message);
    case Run::Kind::file_fault:
      std::cerr << onecommand::input_error_line(run.fault.display_name, run.fault.error)
                << std::flush;
      return 2;
    case Run::Kind::outcome:
      break;
  }
  int status = run.outcome.problems.empty() ? 0 : 1;
  const int written =
      onecommand::write_result(program, run.outcome.result, command.common.output_file);
  if (written != 0) status = written;
  for (const std::string& problem : run.outcome.problems) {
    std::cerr << program << ": " << problem << '\n';
  }
  std::cerr << std::flush;
  return status;
}

}  // namespace mulberan
