// The pool of command-line names: a blank file name takes the next word of
// the command line, and once they are used up the console asks for names.
#include <string>

#include "console_internal.h"

namespace console {
namespace {

// Words separated by blanks or commas, appended in order.
void split_words(std::string_view text, std::vector<std::string>& words) {
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == ',' || text[i] == '\t')) ++i;
    std::size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != ',' && text[i] != '\t') ++i;
    if (i > start) words.emplace_back(text.substr(start, i - start));
  }
}

}  // namespace

std::string take_pool_name(UnitState& unit) {
  ConsoleState& console = *unit.console;
  if (!console.pool_filled) {
    console.pool_filled = true;
    for (const std::string& word : console.command_words) split_words(word, console.name_pool);
  }
  UnitState& user = console.units[0];
  while (console.name_pool_next >= console.name_pool.size()) {
    hand_over(user, " File name missing or blank - Please enter name ", true);
    const std::string prompt = " UNIT " + std::to_string(unit.number) + "? ";
    hand_over(user, prompt, false);
    const Fetch f = next_record(user);
    if (f == Fetch::ended) raise_error_report(ErrorKind::operation, user.name);
    if (f == Fetch::too_long) continue;
    console.name_pool.clear();
    console.name_pool_next = 0;
    split_words(user.record, console.name_pool);
  }
  return console.name_pool[console.name_pool_next++];
}

}  // namespace console
