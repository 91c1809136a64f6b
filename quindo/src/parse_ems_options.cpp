// parse_ems_options: the command line of a one-command table: the model,
// the levels, the kinds, the replicates and the shared output options.
#include <limits>
#include <string>

#include "quindo/ems_command.h"
#include "quindo/quindo.h"

namespace quindo {
namespace {

using onecommand::without_blanks;

// The options of QUINDO's one-command mode, beside the shared ones.
// A count as the dialogue reads one: any 32-bit whole number.
bool read_count(std::string_view text, std::int32_t& value) {
  std::int64_t number = 0;
  if (!onecommand::parse_whole(without_blanks(text), std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max(), number)) {
    return false;
  }
  value = static_cast<std::int32_t>(number);
  return true;
}

// Factor letters split by commas, each one character, none twice; an empty
// value names none.
bool read_letters(const std::string& option, const std::string& value, std::string& letters,
                  std::string& message) {
  if (value.empty()) return true;
  for (const std::string& item : onecommand::split_list(value)) {
    const std::string letter(without_blanks(item));
    if (letter.size() != 1) {
      message = option + " takes factor letters split by commas, not '" + value + "'";
      return false;
    }
    if (letters.find(letter[0]) != std::string::npos) {
      message = option + " names the factor " + letter + " twice";
      return false;
    }
    letters += letter;
  }
  return true;
}

}  // namespace

onecommand::Parse parse_ems_options(std::span<const std::string> words, EmsRequest& request,
                                    std::string& message) {
  using onecommand::Parse;
  onecommand::CommandLine line;
  const Parse parse = onecommand::parse_command_line(words, ems_option_tables, line, message);
  if (parse != Parse::run) return parse;
  const onecommand::Misuse misuse{message, Parse::misuse};

  bool model_given = false;
  bool replicates_given = false;
  auto own = [&](const std::string& option, const std::string& value) {
    const onecommand::Misuse refuse{message, false};
    if (option == "--model") {
      model_given = true;
      request.model = value;
    } else if (option == "--levels") {
      for (const std::string& item :
           value.empty() ? std::vector<std::string>{} : onecommand::split_list(value)) {
        const std::string level(without_blanks(item));
        std::int32_t n = 0;
        if (level.size() < 3 || level[1] != '=' || !read_count(level.substr(2), n)) {
          return refuse("--levels takes LETTER=N items split by commas, not '" + level + "'");
        }
        if (!request.levels.emplace(level[0], n).second) {
          return refuse("--levels gives the factor " + level.substr(0, 1) + " twice");
        }
      }
    } else if (option == "--random" || option == "--fixed") {
      const bool random = option == "--random";
      (random ? request.random_given : request.fixed_given) = true;
      if (!read_letters(option, value, random ? request.random : request.fixed, message)) {
        return false;
      }
    } else {  // --replicates
      replicates_given = true;
      if (!read_count(value, request.replicates)) {
        return refuse("--replicates takes a whole number, not '" + value + "'");
      }
    }
    return true;
  };
  const Parse taken = onecommand::take_options(line, request.common, message, own);
  if (taken != Parse::run) return taken;

  if (!line.operands.empty()) return misuse("unexpected word '" + line.operands.front() + "'");
  if (!model_given) return misuse("--model is needed");
  if (!replicates_given) return misuse("--replicates is needed");
  for (const char letter : request.random) {
    if (request.fixed.find(letter) != std::string::npos) {
      return misuse("the factor " + std::string(1, letter) + " is in both --fixed and --random");
    }
  }
  return Parse::run;
}

}  // namespace quindo
