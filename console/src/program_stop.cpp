// The end of a run: stop_with_message, run_dialogue and the program entry.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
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

int report_misuse(std::string_view name, std::string_view message) {
  std::cerr << name << ": " << message << "\nTry '" << name << " --help' for more information.\n"
            << std::flush;
  return usage_error_status;
}

int write_standard_output(std::string_view name, std::string_view text) {
  // The stream is checked once at the end, after the flush that hands the
  // text to the system, so that a full disk or a closed output is reported.
  errno = 0;
  std::cout << text << std::flush;
  const bool written = !std::cout.fail() && std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
  if (written) return 0;
  const int reason = errno;
  std::cerr << name << ": write error";
  if (reason != 0) std::cerr << ": " << std::strerror(reason);
  std::cerr << '\n' << std::flush;
  return write_error_status;
}

namespace {

// The --version text: the name and version, the suite's copyright and licence.
std::string version_text(const ProgramInfo& info) {
  return std::string(info.name) + ' ' + std::string(info.version) +
         "\n"
         "Copyright (c) 2026 the suite's authors\n"
         "License MIT: the MIT License <https://opensource.org/license/mit>.\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace

int run_program(int argc, char** argv, const ProgramInfo& info,
                const std::function<void(Console&)>& dialogue) {
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) words.emplace_back(argv[i]);
  // Only the first word can be an option; "--" ends the options and is
  // dropped, so that every word after it, even one beginning with "-", is a
  // file name.
  if (!words.empty()) {
    const std::string& first = words.front();
    if (first == "--help" || first == "-h") return write_standard_output(info.name, info.usage);
    if (first == "--version") return write_standard_output(info.name, version_text(info));
    if (info.batch != nullptr && first.starts_with("--")) {
      const std::string_view option = std::string_view(first).substr(0, first.find('='));
      for (const std::string_view own : info.batch_options) {
        if (option == own) return info.batch(words);
      }
    }
    if (first == "--") {
      words.erase(words.begin());
    } else if (!first.empty() && first.front() == '-') {
      return report_misuse(info.name, "unknown option '" + first + "'");
    }
  }
  // A stop signal ends the run as a stop does; the keyboard's wait acts on it.
  install_stop_signals();
  KeyboardBuffer keyboard_buffer(STDIN_FILENO);
  std::istream keyboard(&keyboard_buffer);
  Console console(keyboard, std::cout, std::cerr, std::move(words), ::isatty(0) != 0);
  return run_dialogue(console, dialogue);
}

}  // namespace console
