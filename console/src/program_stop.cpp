// The end of a run: stop_with_message, run_dialogue and the program entry.
#include <unistd.h>

#include <iostream>

#include "console_internal.h"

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

int run_program(int argc, char** argv, const ProgramInfo& info,
                const std::function<void(Console&)>& dialogue) {
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) words.emplace_back(argv[i]);
  // Only the first word can be an option; "--" ends the options and is
  // dropped, so that every word after it, even one beginning with "-", is a
  // file name.
  if (!words.empty()) {
    const std::string& first = words.front();
    if (first == "--help" || first == "-h") {
      std::cout << info.usage << std::flush;
      return 0;
    }
    if (first == "--version") {
      std::cout << info.name << ' ' << info.version << '\n' << std::flush;
      return 0;
    }
    if (info.batch != nullptr) {
      // "--name=value" is the option "--name"; a bare word is compared whole.
      const std::string_view option =
          first.starts_with("--") ? std::string_view(first).substr(0, first.find('=')) : first;
      for (const std::string_view own : info.batch_options) {
        if (option == own) return info.batch(words);
      }
    }
    if (first == "--") {
      words.erase(words.begin());
    } else if (!first.empty() && first.front() == '-') {
      std::cerr << info.name << ": unknown option '" << first << "'\n" << info.usage << std::flush;
      return usage_error_status;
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
