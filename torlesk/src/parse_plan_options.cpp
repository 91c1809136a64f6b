// parse_plan_options: the command line of a one-command plan: the design's
// options and the shared output options, checked against the limits of the
// dialogue's tables so that no misfit is ever cut down or passed over.
#include <string>

#include "torlesk/plan_command.h"
#include "torlesk/torlesk.h"

namespace torlesk {
namespace {

using onecommand::without_blanks;

// The options of TORLESK's one-command mode, beside the shared ones.
// The listing's fields hold labels of at most 15 and 40 characters.
constexpr std::size_t treatment_label_size = TreatmentLabel::size();
constexpr std::size_t block_label_size = BlockLabel::size();

// The smallest seed an initial-seeds line can show (the clock's 00:00:00).
constexpr std::int32_t smallest_shown_seed = 1;

// The labels of a list, split as a CSV record is (blanks around each
// dropped, a quoted label may hold the separator). false when the quoting
// is broken or a label is empty, too long or holds a control character
// (message says which).
bool read_labels(const std::string& option, std::string_view value, char separator,
                 std::size_t longest, std::vector<std::string>& labels, std::string& message) {
  // The split goes into a local list, so a value with broken quoting leaves labels as it was.
  std::vector<std::string> items;
  if (!onecommand::split_quoted_list(value, separator, items, message)) {
    // The splitter leaves its reason in message, which is wrapped here with the option and the
    // offending value.
    message = option + ": " + message + " in '" + std::string(value) + "'";
    return false;
  }
  labels.clear();
  for (std::string& label : items) {
    if (label.empty()) {
      message = option + " has an empty label in '" + std::string(value) + "'";
      return false;
    }
    // The length is counted in bytes: eight two-byte UTF-8 letters make 16 and are refused where
    // the limit is 15.
    if (label.size() > longest) {
      message = option + ": the label '" + label + "' is longer than " + std::to_string(longest) +
                " characters";
      return false;
    }
    for (const char c : label) {
      // Without the cast, a platform with signed char would see bytes from 0x80 up as negative and
      // refuse accented letters as control characters.
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
        message = option + ": a label holds a control character";
        return false;
      }
    }
    labels.push_back(std::move(label));
  }
  return true;
}

// Leaves value untouched on failure. The narrowing is lossless only while low and high themselves
// fit in 32 bits, as the limits passed below do.
bool read_whole(std::string_view text, std::int64_t low, std::int64_t high, std::int32_t& value) {
  std::int64_t number = 0;
  if (!onecommand::parse_whole(without_blanks(text), low, high, number)) return false;
  value = static_cast<std::int32_t>(number);
  return true;
}

std::string range(std::int64_t low, std::int64_t high) {
  return std::to_string(low) + " to " + std::to_string(high);
}

}  // namespace

// Works in two stages: own checks each option's value as it is met, and whatever depends on
// several options waits until the whole line is read, so options may come in any order.
onecommand::Parse parse_plan_options(std::span<const std::string> words, PlanRequest& request,
                                     std::string& message) {
  using onecommand::Parse;
  onecommand::CommandLine line;
  const Parse parse = onecommand::parse_command_line(words, plan_option_tables, line, message);
  if (parse != Parse::run) return parse;
  const onecommand::Misuse misuse{message, Parse::misuse};

  // These flags record presence, which the request's values alone cannot show: --blocks 1 beside
  // two block labels is a contradiction, while two labels alone simply mean two blocks.
  bool subjects_given = false;
  bool blocks_given = false;
  bool treatments_given = false;
  // Kept as text until the end, because its meaning depends on the subjects, the treatments and
  // the choice of --assign or --permute, which may follow it.
  std::string balance;
  auto own = [&](const std::string& option, const std::string& value) {
    const onecommand::Misuse refuse{message, false};
    if (option == "--subjects") {
      subjects_given = true;
      if (!read_whole(value, 1, max_subjects, request.subjects)) {
        return refuse("--subjects takes a whole number from " + range(1, max_subjects) + ", not '" +
                      value + "'");
      }
    } else if (option == "--assign" || option == "--permute") {
      // One flag serves both options, so repeating either is refused just like mixing them.
      if (treatments_given) return refuse("one of --assign and --permute, once");
      treatments_given = true;
      request.permuting = option == "--permute";
      if (!read_labels(option, value, ',', treatment_label_size, request.treatments, message)) {
        // read_labels has already written the message.
        return false;
      }
      const std::int32_t most = request.permuting ? max_permuted : max_blocks;
      const auto given = static_cast<std::int32_t>(request.treatments.size());
      if (given < 2 || given > most) {
        return refuse(option + " takes " + range(2, most) + " treatment labels, not " +
                      std::to_string(given));
      }
    } else if (option == "--balance") {
      balance = value;
    } else if (option == "--blocks") {
      blocks_given = true;
      if (!read_whole(value, 1, max_blocks, request.blocks)) {
        return refuse("--blocks takes a whole number from " + range(1, max_blocks) + ", not '" +
                      value + "'");
      }
    } else if (option == "--block-labels") {
      if (!read_labels(option, value, ';', block_label_size, request.block_labels, message)) {
        return false;
      }
      if (request.block_labels.size() > static_cast<std::size_t>(max_blocks)) {
        return refuse("--block-labels names " + std::to_string(request.block_labels.size()) +
                      " blocks; at most " + std::to_string(max_blocks));
      }
    } else {  // --seeds
      // This branch takes whatever is left of plan_own_options; a new option there needs a branch
      // of its own above, or its value would be read as seeds.
      const std::vector<std::string> seeds = onecommand::split_list(value);
      bool read = seeds.size() == 3;
      for (std::size_t k = 0; read && k < 3; ++k) {
        // The lower limit is 1, not the dialogue's 2, because midnight gives 0 % 29999 + 1 = 1 and
        // a listed seed must be accepted back.
        read = read_whole(seeds[k], smallest_shown_seed, largest_typed_seed, request.seeds[k]);
      }
      if (!read) {
        return refuse("--seeds takes three whole numbers from " +
                      range(smallest_shown_seed, largest_typed_seed) + ", as S1,S2,S3, not '" +
                      value + "'");
      }
      request.seeds_given = true;
    }
    return true;
  };
  const Parse taken = onecommand::take_options(line, request.common, message, own);
  if (taken != Parse::run) return taken;

  if (!line.operands.empty()) return misuse("unexpected word '" + line.operands.front() + "'");
  if (!subjects_given) return misuse("--subjects is needed");
  if (!treatments_given) return misuse("--assign or --permute is needed");
  // The labels settle the number of blocks: three labels without --blocks give 3, and an explicit
  // --blocks must agree.
  if (!request.block_labels.empty()) {
    const auto labelled = static_cast<std::int32_t>(request.block_labels.size());
    if (blocks_given && request.blocks != labelled) {
      return misuse("--blocks " + std::to_string(request.blocks) + " but --block-labels names " +
                    std::to_string(labelled));
    }
    request.blocks = labelled;
  }

  const auto nt = static_cast<std::int32_t>(request.treatments.size());
  if (balance.empty() || balance == "none") {
    request.balance = Balance::none;
  } else if (balance == "equal") {
    request.balance = Balance::equal;
    // Drawing gives each treatment or ordering subjects / n places, so a remainder would leave
    // subjects without a draw. Three permuted treatments have 6 orderings: 12 subjects pass with
    // two of each, 10 are refused.
    const std::int32_t n = request.permuting ? factorial(nt) : nt;
    if (!equal_numbers_mesh(request.subjects, n)) {
      return misuse("--balance equal needs --subjects a multiple of " + std::to_string(n) +
                    (request.permuting
                         ? " (the orderings of " + std::to_string(nt) + " treatments), not "
                         : " (the treatments), not ") +
                    std::to_string(request.subjects));
    }
  } else if (request.permuting) {
    // Tested before the counts are parsed, so with --permute a list of counts and a misspelt word
    // both end here.
    return misuse("--balance takes none or equal with --permute, not '" + balance + "'");
  } else {
    request.balance = Balance::counts;
    const std::vector<std::string> counts = onecommand::split_list(balance);
    // The number of counts is checked only after the loop, so the sum is kept in 64 bits.
    std::int64_t total = 0;
    for (const std::string& count : counts) {
      std::int32_t c = 0;
      // A count of 0 is accepted and leaves that treatment out of every block.
      if (!read_whole(count, 0, max_subjects, c)) {
        return misuse("--balance takes none, equal or a count (0 to " +
                      std::to_string(max_subjects) + ") for each treatment, not '" + balance + "'");
      }
      request.counts.push_back(c);
      total += c;
    }
    // describe_plan reads one count for each treatment by index without checking the size, so the
    // two numbers must match.
    if (static_cast<std::int32_t>(request.counts.size()) != nt) {
      return misuse("--balance gives " + std::to_string(request.counts.size()) + " counts for " +
                    std::to_string(nt) + " treatments");
    }
    // draw_assignments lays the labels out by these counts: 6,4,2 fills 12 subjects exactly, while
    // a smaller total would leave the last places unfilled.
    if (total != request.subjects) {
      return misuse("--balance counts add up to " + std::to_string(total) + ", not --subjects " +
                    std::to_string(request.subjects));
    }
  }
  return Parse::run;
}

}  // namespace torlesk
