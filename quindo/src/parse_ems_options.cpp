// parse_ems_options: the command line of a one-command table: the model,
// the levels, the kinds, the replicates and the shared output options.
#include <cstdint>
#include <cstdio>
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
  // The 32-bit limits go to the parser itself, so 2147483648 is refused before the cast below
  // could change it, and value keeps what it held.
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
  // Returning before the split lets --fixed "" through with no letters, where an empty item would
  // fail the one-character check.
  if (value.empty()) return true;
  for (const std::string& item : onecommand::split_list(value)) {
    const std::string letter(without_blanks(item));
    if (letter.size() != 1) {
      message = option + " takes factor letters split by commas, not '" + value + "'";
      return false;
    }
    // The search runs over the caller's string as it grows: for B,B the first B is stored, then
    // the second is found there and refused.
    if (letters.find(letter[0]) != std::string::npos) {
      message = option + " names the factor " + letter + " twice";
      return false;
    }
    letters += letter;
  }
  return true;
}

// The character that starts text as a message names it: itself in quotes
// when it is printable ASCII, else its code point (U+00D7, U+0009) or, where
// the bytes are not UTF-8, the byte.
std::string character_named(std::string_view text) {
  const auto byte = static_cast<unsigned char>(text[0]);
  if (byte >= 0x20 && byte < 0x7F) return std::string{'\'', text[0], '\''};
  std::uint32_t code = byte;
  std::size_t follow = 0;
  if (byte >= 0xC2 && byte < 0xE0) {
    follow = 1;
    code = byte & 0x1Fu;
  } else if (byte >= 0xE0 && byte < 0xF0) {
    follow = 2;
    code = byte & 0x0Fu;
  } else if (byte >= 0xF0 && byte < 0xF5) {
    follow = 3;
    code = byte & 0x07u;
  }
  bool whole = byte < 0x80 || (follow > 0 && follow < text.size());
  for (std::size_t j = 1; byte >= 0x80 && whole && j <= follow; ++j) {
    const auto next = static_cast<unsigned char>(text[j]);
    whole = (next & 0xC0u) == 0x80u;
    code = (code << 6) | (next & 0x3Fu);
  }
  char name[16];
  if (whole) {
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
  } else {
    std::snprintf(name, sizeof name, "the byte 0x%02X", static_cast<unsigned>(byte));
  }
  return name;
}

// The one command's models are written in letters, parentheses, "+", ","
// and blanks; any other character (the dialogue keeps it in a name) is
// refused with its column. Every character before it is ASCII, so the
// column is its byte's place from 1.
bool check_model_characters(std::string_view model, std::string& message) {
  for (std::size_t k = 0; k < model.size(); ++k) {
    const char c = model[k];
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '(' || c == ')' || c == '+' ||
        c == ',' || c == ' ') {
      continue;
    }
    message = "--model: " + character_named(model.substr(k)) + " at column " +
              std::to_string(k + 1) +
              " is not a factor letter, a parenthesis, '+', ',' or a blank (write A + B + AB "
              "for crossed factors)";
    return false;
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
      if (!check_model_characters(value, message)) return false;
    } else if (option == "--levels") {
      // Split as a CSV record is, as the label lists of the other modes are.
      std::vector<std::string> items;
      if (!value.empty() && !onecommand::split_quoted_list(value, ',', items, message)) {
        return refuse("--levels: " + message + " in '" + value + "'");
      }
      for (const std::string& level : items) {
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
      // No observation per cell leaves nothing to estimate: 0 and below
      // are misuse here, where the dialogue shows their statements.
      if (!read_count(value, request.replicates) || request.replicates < 1) {
        return refuse("--replicates takes a whole number of at least 1, not '" + value + "'");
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
