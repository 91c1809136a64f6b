// TORLESK in one command: the plan described by options instead of answers,
// drawn by the dialogue's own procedures, written as the dialogue's listing,
// as CSV (one row per subject) or as JSON.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "onecommand/command_line.h"
#include "torlesk/plan.h"
#include "torlesk/seeds.h"

namespace torlesk {

// The balancing of the plan: the dialogue's modes 1, 2 and 3.
enum class Balance : std::uint8_t { none, equal, counts };

// A plan as the command line describes it.
struct PlanRequest {
  bool permuting = false;                 // --permute, else --assign
  std::int32_t subjects = 0;              // --subjects, per block
  std::vector<std::string> treatments;    // the labels, in order
  Balance balance = Balance::none;        // --balance
  std::vector<std::int32_t> counts;       // --balance COUNTS, one per treatment
  std::int32_t blocks = 1;                // --blocks, or the number of --block-labels
  std::vector<std::string> block_labels;  // --block-labels; empty: blank labels
  bool seeds_given = false;               // --seeds, else from the clock
  std::array<std::int32_t, 3> seeds{};
  onecommand::CommonOptions common;
};

// Reads the command line into request; a misfit is misuse, message naming
// the option in one line.
onecommand::Parse parse_plan_options(std::span<const std::string> words, PlanRequest& request,
                                     std::string& message);

// One subject of the plan: its block, its number in the block, and the
// label of its treatment (or, permuting, the labels in the order given).
struct PlannedSubject {
  std::int32_t block = 0;
  std::int32_t subject = 0;
  std::vector<std::string> treatments;
};

// The plan made: the seeds it started from and every subject, block by block.
struct MadePlan {
  std::array<std::int32_t, 3> seeds{};
  std::vector<PlannedSubject> subjects;
  std::string listing;  // the dialogue's listing: the initial seeds and every block
};

// Sets the plan's tables from the request (seeds included) and draws it
// with the dialogue's procedures, keeping every subject and the listing.
void make_plan(const PlanRequest& request, PlanState& plan, MadePlan& made);

// The seeds as --seeds takes them: "S1,S2,S3".
std::string seeds_text(const std::array<std::int32_t, 3>& seeds);

// The options that make the same plan again from these seeds, as a shell
// reads them ("--subjects 12 --assign A,B --balance equal --seeds 1,2,3"; a
// label list with blanks or other special characters in single quotes).
std::string plan_options_text(const PlanRequest& request, const std::array<std::int32_t, 3>& seeds);

// The plan as CSV: a header, then one row per subject.
void write_plan_csv(const PlanRequest& request, const MadePlan& made, std::string& out);

// The plan as one JSON object: the seeds, the description and the plan.
void write_plan_json(const PlanRequest& request, const MadePlan& made, std::string& out);

// The whole one-command run over the words after the program's name; the
// seeds not given come from clock. Returns the exit status.
int run_plan_command(std::span<const std::string> words, const Clock& clock);

}  // namespace torlesk
