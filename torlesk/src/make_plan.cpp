// make_plan: the plan of a one-command run, drawn block by block by the
// dialogue's own procedures from the seeds given, with the dialogue's
// listing written alongside through a console of its own.
#include <sstream>

#include "torlesk/plan_command.h"

namespace torlesk {
namespace {

// The plan's tables as the dialogue's answers would set them.
void describe_plan(const PlanRequest& request, PlanState& plan) {
  plan.seed1 = request.seeds[0];
  plan.seed2 = request.seeds[1];
  plan.seed3 = request.seeds[2];
  plan.nb = request.blocks;
  for (std::size_t b = 0; b < request.block_labels.size(); ++b) {
    plan.block_labels(static_cast<std::int32_t>(b) + 1).assign(request.block_labels[b]);
  }
  plan.ns = request.subjects;
  plan.nt = static_cast<std::int32_t>(request.treatments.size());
  for (std::int32_t t = 1; t <= plan.nt; ++t) {
    plan.treatment_labels(t).assign(request.treatments[static_cast<std::size_t>(t - 1)]);
  }
  if (request.permuting) {
    plan.permuting = true;
    build_permutation_table(plan);
    plan.permutation_mode = request.balance == Balance::equal ? 2 : 1;
    return;
  }
  switch (request.balance) {
    case Balance::none:
      plan.assignment_mode = 1;
      break;
    case Balance::equal:
      plan.assignment_mode = 2;
      break;
    case Balance::counts:
      plan.assignment_mode = 3;
      for (std::int32_t t = 1; t <= plan.nt; ++t) {
        plan.treatment_counts(t) = request.counts[static_cast<std::size_t>(t - 1)];
      }
      break;
  }
}

// The subjects of the block just drawn, with their treatments' labels.
void keep_block(const PlanState& plan, std::int32_t block, MadePlan& made) {
  for (std::int32_t j = 1; j <= plan.ns; ++j) {
    PlannedSubject& subject = made.subjects.emplace_back();
    subject.block = block;
    subject.subject = j;
    if (plan.permuting) {
      const std::int32_t p = plan.permutation_choice(j);
      for (std::int32_t t = 1; t <= plan.nt; ++t) {
        subject.treatments.emplace_back(
            plan.treatment_labels(plan.permutation_table(t, p)).trimmed());
      }
    } else {
      subject.treatments.emplace_back(plan.assignment_list(j).trimmed());
    }
  }
}

}  // namespace

void make_plan(const PlanRequest& request, PlanState& plan, MadePlan& made) {
  describe_plan(request, plan);
  made.seeds = request.seeds;
  made.subjects.reserve(static_cast<std::size_t>(plan.nb) * static_cast<std::size_t>(plan.ns));

  std::istringstream no_answers;
  std::ostringstream listing;
  console::Console console(no_answers, listing, listing, {}, false);
  console::run_dialogue(console, [&](console::Console& c) {
    list_initial_seeds(c, plan);
    draw_plan(plan, [&](std::int32_t b) {
      keep_block(plan, b, made);
      list_block(c, plan, b);
    });
  });
  made.listing = listing.str();
}

}  // namespace torlesk
