// write_plan_csv: the plan as CSV for a data-capture system: one row per
// subject, numbered through the blocks, with its block, the block's label,
// its number in the block and its treatment (or its treatments in order),
// and in every row the seeds and the options that make the plan again.
#include "onecommand/csv_writer.h"
#include "torlesk/plan_command.h"

namespace torlesk {

void write_plan_csv(const PlanRequest& request, const MadePlan& made, std::string& out) {
  onecommand::CsvWriter csv(out);
  csv.text("number").text("block").text("block_label").text("subject");
  if (request.permuting) {
    for (std::size_t t = 1; t <= request.treatments.size(); ++t) {
      csv.text("treatment_" + std::to_string(t));
    }
  } else {
    csv.text("treatment");
  }
  csv.text("seeds").text("options");
  csv.end_row();

  const std::string seeds = seeds_text(made.seeds);
  const std::string options = plan_options_text(request, made.seeds);
  std::int64_t number = 0;
  for (const PlannedSubject& s : made.subjects) {
    csv.integer(++number).integer(s.block);
    const auto b = static_cast<std::size_t>(s.block);
    csv.text(b <= request.block_labels.size() ? request.block_labels[b - 1] : "");
    csv.integer(s.subject);
    for (const std::string& treatment : s.treatments) csv.text(treatment);
    csv.text(seeds).text(options);
    csv.end_row();
  }
}

}  // namespace torlesk
