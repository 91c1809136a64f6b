#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>

#include "console/console.h"
#include "torlesk/formats.h"
#include "torlesk/plan.h"
#include "torlesk/seeds.h"
#include "torlesk/torlesk.h"

namespace torlesk {

namespace {

using console::Recovery;
using console::ReadStatus;
using console::Unit;

// A one-letter answer to a question; a line that cannot be read asks again.
char ask_letter(Unit& user, const console::FormatText& question) {
  char answer = ' ';
  do {
    console::write_formatted(user, question);
  } while (console::read_formatted(user, formats::kOneLetter, Recovery::failure, answer) !=
           ReadStatus::ok);
  return answer;
}

// Reads the plan's variable value until it lies between lo and hi, asking
// again (silently) otherwise; write_question writes the question. A null
// value or a slash keeps the variable's value.
template <class WriteQuestion>
void ask_number_within(Unit& user, WriteQuestion write_question, std::int32_t& value,
                       std::int32_t lo, std::int32_t hi) {
  for (;;) {
    write_question();
    if (console::read_list(user, Recovery::failure, value) != ReadStatus::ok) continue;
    if (value >= lo && value <= hi) return;
  }
}

// The same for a question that shows its upper limit.
void ask_number_up_to(Unit& user, console::CheckedFormat<std::int32_t> question,
                      std::int32_t& value, std::int32_t lo, std::int32_t hi) {
  ask_number_within(
      user, [&] { console::write_formatted(user, question, hi); }, value, lo, hi);
}

// The same for a question without values.
void ask_choice(Unit& user, const console::FormatText& question, std::int32_t& value,
                std::int32_t lo, std::int32_t hi) {
  ask_number_within(
      user, [&] { console::write_formatted(user, question); }, value, lo, hi);
}

// n labels, one per line; a line that cannot be read asks for all again.
template <std::size_t N>
void ask_labels(Unit& user, const console::FormatText& question,
                std::span<console::FixedText<N>> labels, std::int32_t n) {
  for (;;) {
    console::write_formatted(user, question);
    std::int32_t read = 0;
    while (read < n && console::read_formatted(user, formats::kText, Recovery::failure,
                                               labels[static_cast<std::size_t>(read)]) ==
                           ReadStatus::ok) {
      ++read;
    }
    if (read == n) return;
  }
}

// Whether a session file is kept, and its name.
void ask_session_file(console::Console& console, PlanState& plan) {
  Unit& user = console.user();
  const char answer = ask_letter(user, formats::kSaveQuestion);
  if (answer != 'Y' && answer != 'y') return;
  plan.save = true;
  console::FixedText<40> name;  // a longer name is refused, never cut onto another file's
  console::ask_file_name(user, user, formats::kEnterFilename, Recovery::failure, name);
  console::open_unit(console.unit(10), name.view(), console::Direction::write,
                     console::OnOpenFailure::report);
}

// Subjects per block. Above the table's size the run ends; zero or
// fewer leave nothing to plan and are asked again.
void ask_subjects(Unit& user, PlanState& plan) {
  for (;;) {
    console::write_formatted(user, formats::kSubjectsPerBlock);
    if (console::read_list(user, Recovery::failure, plan.ns) != ReadStatus::ok) continue;
    if (plan.ns > max_subjects) console::stop_with_message(formats::kTooManySubjects);
    if (plan.ns >= 1) return;
  }
}

template <std::size_t... I>
std::array<console::ReadItem, sizeof...(I)> count_items(
    std::array<std::int32_t, max_blocks>& counts, std::index_sequence<I...>) {
  return {console::ReadItem(counts[I])...};
}

// The prescribed number of subjects for each treatment. Negative counts
// are refused (asked again) and the counts must add up to ns, so the
// assignment list is filled exactly to ns entries.
void ask_treatment_counts(Unit& user, PlanState& plan) {
  auto items = count_items(plan.treatment_counts, std::make_index_sequence<max_blocks>{});
  const std::span<const console::ReadItem> wanted(items.data(),
                                                  static_cast<std::size_t>(plan.nt));
  for (;;) {
    console::write_formatted(user, formats::kCountsPerTreatment);
    if (console::read_list(user, Recovery::failure, wanted) != ReadStatus::ok) continue;
    bool negative = false;
    std::int64_t total = 0;  // wide enough for any 20 typed counts
    for (std::int32_t t = 1; t <= plan.nt; ++t) {
      const std::int32_t count = plan.treatment_counts[t - 1];
      if (count < 0) negative = true;
      total += count;
    }
    if (negative) continue;
    if (total == plan.ns) return;
    console::write_formatted(user, formats::kTotalDoNotMesh);
  }
}

// Assigning: each subject of a block gets one treatment.
void assign_treatments(console::Console& console, PlanState& plan) {
  Unit& user = console.user();
  ask_number_up_to(user, formats::kNumberOfTreatments, plan.nt, 2, max_blocks);
  ask_labels<15>(user, formats::kTreatmentLabels, plan.treatment_labels, plan.nt);
  for (;;) {
    ask_choice(user, formats::kAssignmentMode, plan.assignment_mode, 1, 3);
    if (plan.assignment_mode == 2 && plan.ns % plan.nt != 0) {
      console::write_formatted(user, formats::kSubjectsDoNotMesh);
      continue;
    }
    break;
  }
  if (plan.assignment_mode == 3) ask_treatment_counts(user, plan);

  for (std::int32_t b = 1; b <= plan.nb; ++b) {
    draw_assignments(plan);
    list_block_heading(console, plan, b);
    list_assignments(console, plan);
  }
}

// Permuting: each subject of a block gets an ordering of all treatments.
void permute_treatments(console::Console& console, PlanState& plan) {
  Unit& user = console.user();
  ask_number_up_to(user, formats::kNumberOfPermuted, plan.nt, 2, max_permuted);
  build_permutation_table(plan);
  ask_labels<15>(user, formats::kTreatmentLabels, plan.treatment_labels, plan.nt);
  plan.permutation_mode = 1;
  if (plan.ns % plan.nf == 0) {
    ask_choice(user, formats::kPermutationMode, plan.permutation_mode, 1, 2);
  }

  for (std::int32_t b = 1; b <= plan.nb; ++b) {
    draw_permutations(plan);
    list_block_heading(console, plan, b);
    list_permutations(console, plan);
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

  ask_number_up_to(user, formats::kNumberOfBlocks, plan.nb, 1, max_blocks);
  if (plan.nb > 1) ask_labels<40>(user, formats::kBlockLabels, plan.block_labels, plan.nb);
  ask_subjects(user, plan);

  for (;;) {
    const char kind = ask_letter(user, formats::kAssignOrPermute);
    if (kind == 'A' || kind == 'a') {
      assign_treatments(console, plan);
      break;
    }
    if (kind == 'P' || kind == 'p') {
      permute_treatments(console, plan);
      break;
    }
  }
  console::stop_with_message(formats::kNormalEnd);
}

void torlesk_main(console::Console& console) { torlesk_main(console, local_time_of_day); }

}  // namespace torlesk
