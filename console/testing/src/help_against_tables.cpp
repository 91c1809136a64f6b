// A program's --help against the tables of its one-command options.
#include <string_view>

#include "console/testing/help_text.h"

namespace console::testing {
namespace {

// A capital, '=' or '_' ends an option word, so "--go=N" in the help reads as "--go".
bool option_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; }

// Whether text holds word with no option letter on either side.
bool names(std::string_view text, std::string_view word) {
  // A rejected hit does not settle it: for "--go" in "--gone, --go" the first hit fails on the 'n'
  // and the second counts.
  for (std::size_t at = text.find(word); at != std::string_view::npos;
       at = text.find(word, at + 1)) {
    const bool starts = at == 0 || !option_letter(text[at - 1]);
    const std::size_t end = at + word.size();
    if (starts && (end == text.size() || !option_letter(text[end]))) return true;
  }
  return false;
}

// The last two words pass without a table entry.
bool taken(const ProgramInfo& info, std::string_view word) {
  for (const auto table : info.one_command_options) {
    for (const auto& option : table) {
      if (option.name == word) return true;
    }
  }
  return word == "--help" || word == "--version";
}

}  // namespace

// Checks both ways, but the way back from the help covers only words that begin with "--"; a word
// the help repeats is listed each time.
HelpAgainstTables help_against_tables(const ProgramInfo& info) {
  HelpAgainstTables result;
  for (const auto table : info.one_command_options) {
    for (const auto& option : table) {
      if (!names(info.usage, option.name)) result.not_in_help.emplace_back(option.name);
    }
  }
  const std::string_view usage = info.usage;
  for (std::size_t at = usage.find("--"); at != std::string_view::npos;
       at = usage.find("--", at + 1)) {
    if (at > 0 && option_letter(usage[at - 1])) continue;
    std::size_t end = at + 2;
    while (end < usage.size() && option_letter(usage[end])) ++end;
    const std::string_view word = usage.substr(at, end - at);
    // A bare "--" has size 2 and names no option.
    if (word.size() > 2 && !taken(info, word)) result.not_taken.emplace_back(word);
    // The loop's at + 1 then resumes at end, just past the word.
    at = end - 1;
  }
  return result;
}

}  // namespace console::testing
