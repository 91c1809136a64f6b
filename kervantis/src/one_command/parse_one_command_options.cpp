// parse_one_command_options: the command line of a run in one command: the design's
// options, the shared ones (output, CSV reading, memory) and the one file
// word ("-" for standard input), in any order.
#include <string>

#include "kervantis/kervantis.h"
#include "kervantis/one_command.h"

namespace kervantis {
// Fills the request from the words in three steps: the words are split by the option tables, each
// option is taken with its value, and then the options are checked against one another. The local
// function handles the design's own options and sets the flags that the later checks read, so
// those checks must come after all options are taken. The file is stored last, and the request is
// complete only when the result is run.
onecommand::Parse parse_one_command_options(std::span<const std::string> words,
                                            OneCommandRequest& request, std::string& message) {
  using onecommand::Parse;
  onecommand::CommandLine line;
  const Parse parse =
      onecommand::parse_command_line(words, one_command_option_tables, line, message);
  if (parse != Parse::run) return parse;
  const onecommand::Misuse misuse{message, Parse::misuse};
  bool paired = false;
  bool two_sample = false;
  bool group = false;
  auto own = [&](const std::string& option, const std::string& value) {
    const onecommand::Misuse refuse{message, false};
    if (option == "--paired" || option == "--two-sample") {
      // One test refuses both a repeated option and a mix of the two, whichever comes first.
      if (paired || two_sample) return refuse("one of --paired and --two-sample, once");
      if (value.empty()) return refuse("option '" + option + "' needs a column");
      if (option == "--paired") {
        paired = true;
        const std::size_t comma = value.find(',');
        if (comma == std::string::npos) {
          request.design = Design::paired_differences;
          request.first_column = value;
        } else {
          request.design = Design::paired_columns;
          request.first_column = value.substr(0, comma);
          request.second_column = value.substr(comma + 1);
          // The split is at the first comma, so "a,b,c" gives "a" and "b,c", and the comma left in
          // the second part refuses it. "a," and ",b" fail as empty names.
          if (request.first_column.empty() || request.second_column.empty() ||
              request.second_column.find(',') != std::string::npos) {
            return refuse("--paired takes COL1,COL2 or COL, not '" + value + "'");
          }
          // This compares only the spelling. One column given once by header and once by number
          // passes here and is refused in read_csv_cases.
          if (request.first_column == request.second_column) {
            return refuse("--paired names the column '" + request.first_column + "' twice");
          }
        }
      } else {
        two_sample = true;
        request.design = Design::two_samples;
        request.first_column = value;
      }
    } else if (option == "--group") {
      if (value.empty()) return refuse("option '--group' needs a column");
      group = true;
      // The group column shares its field with the second column of a pair. With --paired it may
      // overwrite that name, which does no harm because the two options are refused together
      // below.
      request.second_column = value;
    } else if (option == "--two-sided") {
      if (value != "doubled" && value != "distance") {
        return refuse("--two-sided takes doubled or distance, not '" + value + "'");
      }
      request.two_sided_distance = value == "distance";
    } else {  // --power
      // Any option not matched above is read as --power, so a new option in the tables needs its
      // own branch before this one.
      std::int64_t k = 0;
      if (!onecommand::parse_whole(value, lowest_power, highest_power, k)) {
        return refuse("--power takes a whole number from " + std::to_string(lowest_power) + " to " +
                      std::to_string(highest_power) + ", not '" + value + "'");
      }
      request.power_given = true;
      request.power = static_cast<std::int32_t>(k);
    }
    return true;
  };
  if (onecommand::take_options(line, request.common, message, own) != Parse::run) {
    return Parse::misuse;
  }
  // Past this line exactly one of the two designs is set, since the option step refuses both
  // together.
  if (!paired && !two_sample) return misuse("--paired or --two-sample is needed");
  if (two_sample && !group) return misuse("--two-sample needs --group");
  if (paired && group) return misuse("--group goes with --two-sample only");
  if (two_sample && request.first_column == request.second_column) {
    return misuse("--two-sample and --group name the same column '" + request.first_column + "'");
  }
  if (line.operands.empty()) return misuse("a FILE to read is needed (- for standard input)");
  if (line.operands.size() > 1) return misuse("one FILE only, not also '" + line.operands[1] + "'");
  request.file = line.operands.front();
  return Parse::run;
}

}  // namespace kervantis
