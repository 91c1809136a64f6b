// torlesk_main: one randomization plan per run: the session file, the seeds,
// the blocks and subjects, then assigning or permuting treatments and listing
// every block.
#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "console/dialogue.h"
#include "torlesk/formats.h"
#include "torlesk/plan.h"
#include "torlesk/seeds.h"
#include "torlesk/torlesk.h"

namespace torlesk {

namespace {

using console::Question;
using console::ReadItem;
using console::Recovery;
using console::Unit;

// Labels 1..n of a list, one per line; the console numbers its lines from 0.
template <std::size_t N, std::size_t M>
void ask_labels(Unit& user, const console::FormatText& question,
                PlanList<console::FixedText<N>, M>& labels, std::int32_t n) {
  console::ask_lines(user, user, question, Recovery::failure, static_cast<std::size_t>(n),
                     [&labels](std::size_t line) {
                       return ReadItem(labels(static_cast<std::int32_t>(line) + 1));
                     });
}

// Whether a session file is kept, and its name.
void ask_session_file(console::Console& console, PlanState& plan) {
  Unit& user = console.user();
  if (!console::ask_yes(user, user, formats::kSaveQuestion, Recovery::failure)) return;
  plan.save = true;
  console::FixedText<40> name;  // a longer name is refused, never cut onto another file's
  console::ask_file_name(user, user, formats::kEnterFilename, Recovery::failure, name);
  console::open_unit(console.unit(10), name.view(), console::Direction::write,
                     console::OnOpenFailure::report);
}

// Subjects per block. Above the table's size the run ends; zero or
// fewer leave nothing to plan and are asked again.
void ask_subjects(Unit& user, PlanState& plan) {
  console::ask_number(user, user, formats::kSubjectsPerBlock, Recovery::failure, plan.ns,
                      [](std::int32_t ns) {
                        if (ns > max_subjects)
                          console::stop_with_message(formats::kTooManySubjects);
                        return ns >= 1;
                      });
}

// The prescribed number of subjects for each treatment. Negative counts
// are refused (asked again) and the counts must add up to ns, so the
// assignment list is filled exactly to ns entries.
void ask_treatment_counts(Unit& user, PlanState& plan) {
  std::array<ReadItem, max_blocks> items;
  for (std::int32_t t = 1; t <= plan.nt; ++t) items[t - 1] = plan.treatment_counts(t);
  const std::span<const ReadItem> wanted(items.data(), static_cast<std::size_t>(plan.nt));
  console::ask_numbers(user, user, formats::kCountsPerTreatment, Recovery::failure, wanted, [&] {
    switch (check_treatment_counts(plan)) {
      case CountsCheck::mesh:
        return true;
      case CountsCheck::negative:
        return false;
      case CountsCheck::total_differs:
        break;
    }
    console::write_formatted(user, formats::kTotalDoNotMesh);
    return false;
  });
}

// Assigning: each subject of a block gets one treatment; the questions.
void assign_treatments(Unit& user, PlanState& plan) {
  console::ask_number(user, user, Question(formats::kNumberOfTreatments, max_blocks),
                      Recovery::failure, plan.nt, 2, max_blocks);
  ask_labels(user, formats::kTreatmentLabels, plan.treatment_labels, plan.nt);
  console::ask_number(user, user, formats::kAssignmentMode, Recovery::failure, plan.assignment_mode,
                      [&](std::int32_t mode) {
                        if (mode < 1 || mode > 3) return false;
                        if (mode == 2 && !equal_numbers_mesh(plan.ns, plan.nt)) {
                          console::write_formatted(user, formats::kSubjectsDoNotMesh);
                          return false;
                        }
                        return true;
                      });
  if (plan.assignment_mode == 3) ask_treatment_counts(user, plan);
}

// Permuting: each subject of a block gets an ordering of all treatments;
// the questions.
void permute_treatments(Unit& user, PlanState& plan) {
  console::ask_number(user, user, Question(formats::kNumberOfPermuted, max_permuted),
                      Recovery::failure, plan.nt, 2, max_permuted);
  build_permutation_table(plan);
  ask_labels(user, formats::kTreatmentLabels, plan.treatment_labels, plan.nt);
  plan.permuting = true;
  plan.permutation_mode = 1;
  if (equal_numbers_mesh(plan.ns, plan.nf)) {
    console::ask_number(user, user, formats::kPermutationMode, Recovery::failure,
                        plan.permutation_mode, 1, 2);
  }
}

}  // namespace

void torlesk_main(console::Console& console, const Clock& clock) {
  // The run's tables, made once and lent to every step.
  const auto storage = std::make_unique<PlanState>();
  PlanState& plan = *storage;
  Unit& user = console.user();

  ask_session_file(console, plan);
  choose_seeds(plan.seed1, plan.seed2, plan.seed3, user, user, clock);
  list_initial_seeds(console, plan);

  console::ask_number(user, user, Question(formats::kNumberOfBlocks, max_blocks), Recovery::failure,
                      plan.nb, 1, max_blocks);
  if (plan.nb > 1) ask_labels(user, formats::kBlockLabels, plan.block_labels, plan.nb);
  ask_subjects(user, plan);

  if (console::ask_letter(user, user, formats::kAssignOrPermute, "AP", Recovery::failure) == 'A') {
    assign_treatments(user, plan);
  } else {
    permute_treatments(user, plan);
  }
  draw_plan(plan, [&](std::int32_t b) { list_block(console, plan, b); });
  console::stop_with_message(formats::kNormalEnd);
}

void torlesk_main(console::Console& console) { torlesk_main(console, local_time_of_day); }

}  // namespace torlesk
