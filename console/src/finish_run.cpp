// The end of a run: the owed advance, the stop text or the error report,
// every file completed, and the exit status.
#include <cerrno>
#include <csignal>
#include <ostream>

#include "console_internal.h"

namespace console {
namespace {

// The report's two lines: on the screen after a line advance, or on the error
// output when the screen can no longer take it.
void show_report(std::ostream& screen, std::ostream& error_output, bool screen_usable,
                 LineState& state, std::string_view text) {
  if (screen_usable) {
    if (state != LineState::fresh) screen << '\n';
    screen << text << '\n';
    state = LineState::fresh;
  } else {
    error_output << text << '\n';
  }
}

// Ends a record a prompt left open on a file or device unit, so that no
// file ends in half a line; 0, or the error number of the failed write.
int end_open_record(UnitState& unit) {
  if (unit.target == Target::none || unit.target == Target::keyboard_screen ||
      unit.direction != Direction::write || unit.line != LineState::open) {
    return 0;
  }
  unit.line = LineState::fresh;  // a device's advance is made here, not again at its release
  return put_bytes(unit, unit.carriage_control ? "\n" : "\r\n");
}

}  // namespace

int finish_run(ConsoleState& console, const ProgramStop* stop) {
  UnitState& user = console.units[0];
  LineState& state = console.screen_line;
  int status = stop != nullptr ? stop->exit_status : 0;
  // After a stop signal the screen is given what it takes at once: a paused
  // reader never holds the end of the run.
  auto* const device = dynamic_cast<ScreenBuffer*>(console.screen.rdbuf());
  if (device != nullptr && stop != nullptr && stop->signal_number != 0) device->stop_waiting();
  const bool screen_gone = console.screen_failed || !console.screen ||
                           (stop != nullptr && stop->signal_number == SIGPIPE);
  if (stop != nullptr && stop->signal_number != 0) {
    // A stop signal shows no text; a line advance leaves the shell's prompt on
    // a line of its own, also after a prompt left open.
    if (!screen_gone && state != LineState::fresh) console.screen << '\n';
  } else if (stop != nullptr && stop->error_report) {
    show_report(console.screen, console.error_output, !screen_gone, state, stop->text);
  } else if (stop != nullptr) {
    if (state == LineState::closed) console.screen << '\n';
    console.screen << stop->text << '\n';
  } else if (state == LineState::closed) {
    console.screen << '\n';
  }
  state = LineState::fresh;
  // Every file completed; one that cannot be is reported after the stop text.
  for (int i = 1; i < Console::max_units; ++i) {
    UnitState& unit = console.units[static_cast<std::size_t>(i)];
    const std::string name = unit.name;
    const int unended = end_open_record(unit);
    ErrorKind kind = ErrorKind::operation;
    const bool released = release(unit, kind);
    if (unended != 0) kind = error_kind_from_errno(unended);
    if (unended != 0 || !released) {
      show_report(console.screen, console.error_output, !screen_gone, state,
                  error_report_text(kind, name));
      status = 2;
    }
  }
  errno = 0;
  const bool flushed = screen_gone || console.screen.flush();
  if (pending_stop_signal() != 0 && (status == 0 || status == 1)) {
    // A stop signal during the screen's last records (a pager holding the
    // end of a listing): the files are complete, and the run ends as the
    // signal says.
    status = 128 + pending_stop_signal();
  } else if (!flushed && (status == 0 || status == 1)) {
    // The screen failed at its last records: its reader has gone, or the
    // report goes to the error output.
    const int error_number = errno != 0 ? errno : EIO;
    if (error_number == EPIPE) {
      status = 128 + SIGPIPE;
    } else {
      console.error_output << error_report_text(error_kind_from_errno(error_number), user.name)
                           << '\n';
      status = 2;
    }
  }
  console.error_output.flush();
  return status;
}

}  // namespace console
