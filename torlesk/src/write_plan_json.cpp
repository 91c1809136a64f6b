// write_plan_json: the plan as one JSON object: the seeds, the description
// of the plan (kind, subjects, blocks, treatments, balance) and every
// subject's treatment, block by block.
#include "onecommand/json_writer.h"
#include "torlesk/plan_command.h"

namespace torlesk {
namespace {

const char* balance_name(Balance balance) {
  switch (balance) {
    case Balance::none:
      return "none";
    case Balance::equal:
      return "equal";
    case Balance::counts:
      return "counts";
  }
  // The switch names the three enumerators and has no default; this return covers a value outside
  // them, where running off the end of the function would be undefined.
  return "none";
}

}  // namespace

void write_plan_json(const PlanRequest& request, const MadePlan& made, std::string& out) {
  onecommand::JsonWriter json(out);
  json.begin_object();
  json.key("seeds").begin_inline_array();
  for (const std::int32_t seed : made.seeds) json.integer(seed);
  json.end_array();
  json.member("seeds_from", request.seeds_given ? "option" : "clock");
  // The seeds passed are those of the made plan, not of the request, so a run seeded by the clock
  // also lists seeds that can be typed back.
  json.member("options", plan_options_text(request, made.seeds));

  json.key("description").begin_object();
  json.member("kind", request.permuting ? "permute" : "assign");
  json.member("subjects_per_block", request.subjects);
  json.member("blocks", request.blocks);
  json.key("block_labels").begin_inline_array();
  for (const std::string& label : request.block_labels) json.string(label);
  json.end_array();
  json.key("treatments").begin_inline_array();
  for (const std::string& label : request.treatments) json.string(label);
  json.end_array();
  json.member("balance", balance_name(request.balance));
  // The key is written for every plan: an array under Balance::counts and null otherwise, so an
  // equal balance does not spell out its numbers.
  json.key("counts");
  if (request.balance == Balance::counts) {
    json.begin_inline_array();
    for (const std::int32_t count : request.counts) json.integer(count);
    json.end_array();
  } else {
    json.null();
  }
  if (request.permuting) {
    json.member("orderings", factorial(static_cast<std::int32_t>(request.treatments.size())));
  }
  json.end_object();

  json.key("plan").begin_array();
  // Declared outside the loop and never reset, so the numbering runs on from one block to the
  // next.
  std::int64_t number = 0;
  for (const PlannedSubject& s : made.subjects) {
    json.begin_object();
    json.member("number", ++number);
    json.member("block", s.block);
    const auto b = static_cast<std::size_t>(s.block);
    // Blocks count from 1 and labels from 0. With two labels, block 3 gets an empty label. A block
    // of 0 would pass the test and index out of range, so s.block must be at least 1.
    json.member("block_label", b <= request.block_labels.size() ? request.block_labels[b - 1] : "");
    json.member("subject", s.subject);
    if (request.permuting) {
      json.key("treatments").begin_inline_array();
      for (const std::string& t : s.treatments) json.string(t);
      json.end_array();
    } else {
      // front() needs a non-empty list, so an assigned subject must carry its one treatment.
      json.member("treatment", s.treatments.front());
    }
    json.end_object();
  }
  json.end_array();
  json.end_object();
  json.finish();
}

}  // namespace torlesk
