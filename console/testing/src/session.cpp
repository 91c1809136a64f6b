// A Console over in-memory streams, or over the buffers the setup gives, in a
// folder of its own unless the setup names one.
#include "console/testing/session.h"

namespace console::testing {

Session::Session(std::string answers, SessionSetup setup)
    : in(std::move(answers)),
      own_folder(setup.folder.empty() ? std::optional<ScratchFolder>(std::in_place) : std::nullopt),
      dir(setup.folder.empty() ? own_folder->path() : setup.folder),
      keyboard_stream(setup.keyboard != nullptr ? setup.keyboard : in.rdbuf()),
      screen_stream(setup.screen != nullptr ? setup.screen : screen.rdbuf()),
      error_stream(setup.error_output != nullptr ? setup.error_output : err.rdbuf()),
      con(keyboard_stream, screen_stream, error_stream, std::move(setup.command_words),
          setup.keyboard_is_terminal, dir) {}

int Session::run(const std::function<void(Console&)>& dialogue) {
  return run_dialogue(con, dialogue);
}

std::string Session::file(std::string_view name) const { return file_bytes(dir / name); }

void Session::put_file(std::string_view name, std::string_view bytes) const {
  testing::put_file(dir / name, bytes);
}

}  // namespace console::testing
