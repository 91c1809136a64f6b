// run_plan_command: TORLESK in one command: the options, the seeds (given,
// or from the clock as the dialogue takes them), the plan, and one of the
// three outputs, made whole before any of it is written.
#include <memory>

#include "onecommand/output.h"
#include "onecommand/shown_text.h"
#include "torlesk/plan_command.h"
#include "torlesk/torlesk.h"

namespace torlesk {

int run_plan_command(std::span<const std::string> words, const Clock& clock) {
  PlanRequest request;
  std::string message;
  const onecommand::Parse parse = parse_plan_options(words, request, message);
  if (parse != onecommand::Parse::run) {
    return onecommand::end_without_run(parse, program_info.name, program_info.version,
                                       program_info.usage, message);
  }
  if (!request.seeds_given) {
    clock_seeds(time_of_day_text(clock()), request.seeds[0], request.seeds[1], request.seeds[2]);
  }

  // The plan's tables, made once for the run, as the dialogue's are.
  const auto plan = std::make_unique<PlanState>();
  MadePlan made;
  make_plan(request, *plan, made);

  std::string out;
  switch (request.common.format) {
    case onecommand::OutputFormat::text:
      out = onecommand::shown_lines(made.listing);
      break;
    case onecommand::OutputFormat::csv:
      write_plan_csv(request, made, out);
      break;
    case onecommand::OutputFormat::json:
      write_plan_json(request, made, out);
      break;
  }
  return onecommand::write_result(program_info.name, out, request.common.output_file);
}

int run_plan_command(std::span<const std::string> words) {
  return run_plan_command(words, local_time_of_day);
}

}  // namespace torlesk
