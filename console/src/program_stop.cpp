// The end of a run: stop_with_message, run_dialogue and the program entry.
#include <unistd.h>

#include <iostream>
#include <new>
#include <stdexcept>

#include "console_internal.h"
#include "onecommand/command_line.h"

namespace console {

void stop_with_message(std::string_view text) {
  ProgramStop stop;
  stop.text = std::string(text);
  stop.exit_status = text == " " ? 0 : 1;
  throw stop;
}

void stop_with_message() { stop_with_message("Stop - Program terminated."); }

int run_dialogue(Console& console, const std::function<void(Console&)>& dialogue) {
  try {
    dialogue(console);
  } catch (const ProgramStop& stop) {
    return finish_run(state_of(console), &stop);
  }
  return finish_run(state_of(console), nullptr);
}

namespace {

// A one-command run that runs out of memory anywhere (the data, a table, the
// result being made) ends with one line and status 1, a problem the run
// cannot handle, never an abort. Its result is made whole before any of it
// is written, so nothing half-made is left on standard output or in -o FILE.
int run_one_command(const ProgramInfo& info, std::span<const std::string> words) {
  try {
    return info.one_command(words);
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  std::cerr << info.name << ": out of memory\n" << std::flush;
  return 1;
}

}  // namespace

int run_program(int argc, char** argv, const ProgramInfo& info,
                const std::function<void(Console&)>& dialogue) {
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) words.emplace_back(argv[i]);
  if (!words.empty()) {
    const std::string& first = words.front();
    if (first == "--help" || first == "-h") return onecommand::write_help(info.name, info.usage);
    if (first == "--version")
      return onecommand::write_help(info.name, onecommand::version_text(info.name, info.version));
    if (info.one_command != nullptr) {
      if (info.analysis_first && !first.starts_with('-')) return run_one_command(info, words);
      for (const std::string& word : words) {
        if (word == "--") break;
        if (onecommand::option_named(word, info.one_command_options) != nullptr) {
          return run_one_command(info, words);
        }
      }
    }
    // For the dialogue only the first word can be an option; "--" ends the
    // options and is dropped, so that every word after it, even one
    // beginning with "-", is a file name.
    if (first == "--") {
      words.erase(words.begin());
    } else if (!first.empty() && first.front() == '-') {
      return onecommand::report_misuse(
          info.name, "unknown option '" + first + "'" +
                         onecommand::nearest_option_hint(first, info.one_command_options));
    }
  }
  // A stop signal ends the run as a stop does; the keyboard's wait acts on it.
  install_stop_signals();
  KeyboardBuffer keyboard_buffer(STDIN_FILENO);
  std::istream keyboard(&keyboard_buffer);
  ScreenBuffer screen_buffer(STDOUT_FILENO);
  std::ostream screen(&screen_buffer);
  std::cout.flush();
  Console console(keyboard, screen, std::cerr, std::move(words), ::isatty(0) != 0);
  return run_dialogue(console, dialogue);
}

}  // namespace console
