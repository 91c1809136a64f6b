// run_one_command: the entry of MULBERAN's one-command mode: the analysis
// named by the first word that is not an option, its options, its result written whole, its
// problems on standard error.
#include <algorithm>
#include <array>
#include <cstddef>
#include <iostream>
#include <iterator>
#include <sstream>

#include "mulberan/mulberan.h"
#include "one_command.h"
#include "onecommand/output.h"
#include "onecommand/shown_text.h"

namespace mulberan {

namespace {

using one_command::Command;
using one_command::Run;

// Whether an option is one of the shared tables that only some analyses
// take (the bounds of exact computations, the level and alternative): it is
// read into the shared settings and also handed to the analysis, which
// refuses it unless it takes it.
bool taken_by_some(std::string_view option) {
  for (const auto table :
       {std::span<const onecommand::OptionSpec>(onecommand::exact_options),
        std::span<const onecommand::OptionSpec>(onecommand::inference_options)}) {
    for (const onecommand::OptionSpec& entry : table) {
      if (entry.name == option) return true;
    }
  }
  return false;
}

// Ties a first word to the function that carries it out. Several names may share one function, as
// the four distributions do, so the function is handed the whole command with the name in it.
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

// The analyses' names, for the one suggested when a word names none.
constexpr auto analysis_names = [] {
  std::array<std::string_view, std::size(analyses)> names{};
  for (std::size_t k = 0; k < names.size(); ++k) names[k] = analyses[k].name;
  return names;
}();

// "normal, t, chisq, ...": the analyses a first word may name.
std::string analysis_list() {
  std::string list;
  for (const std::string_view name : analysis_names) {
    if (!list.empty()) list += ", ";
    list += name;
  }
  return list;
}

// The misuse of a first word that names no analysis: the nearest name
// suggested, or every name listed.
std::string unknown_analysis(std::string_view word) {
  const std::string message = "unknown analysis '" + std::string(word) + "'";
  const std::string_view nearest = onecommand::nearest_name(word, analysis_names);
  if (!nearest.empty()) return message + "; did you mean '" + std::string(nearest) + "'?";
  return message + "; the analyses are " + analysis_list();
}

}  // namespace

int run_one_command(std::span<const std::string> words) {
  const std::string_view program = program_info.name;
  Command command;
  std::string message;
  onecommand::CommandLine line;
  const onecommand::Parse parse =
      onecommand::parse_command_line(words, one_command_option_tables, line, message);
  if (parse != onecommand::Parse::run) {
    return onecommand::end_without_run(parse, program, program_info.version, program_info.usage,
                                       message);
  }
  // The first word that is no option nor an option's value names the
  // analysis; the shared options may come before it.
  if (line.operands.empty()) {
    return onecommand::report_misuse(program, "no analysis named: " + analysis_list());
  }
  command.analysis = line.operands.front();
  line.operands.erase(line.operands.begin());
  if (std::find(analysis_names.begin(), analysis_names.end(), command.analysis) ==
      analysis_names.end()) {
    return onecommand::report_misuse(program, unknown_analysis(command.analysis));
  }
  for (const auto& [option, value] : line.options) {
    switch (onecommand::take_common_option(option, value, command.common, message)) {
      case onecommand::Taken::yes:
        if (taken_by_some(option)) command.own.emplace_back(option, value);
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
      return run.fault.beyond_memory ? 1 : 2;
    case Run::Kind::outcome:
      break;
  }
  int status = run.outcome.problems.empty() ? 0 : 1;
  if (command.common.format == onecommand::OutputFormat::text) {
    run.outcome.result = onecommand::shown_lines(run.outcome.result);
  }
  const int written =
      onecommand::write_result(program, run.outcome.result, command.common.output_file);
  if (written != 0) status = written;
  for (const std::string& problem : run.outcome.problems) {
    std::cerr << program << ": " << onecommand::on_one_line(problem) << '\n';
  }
  std::cerr << std::flush;
  return status;
}

}  // namespace mulberan
