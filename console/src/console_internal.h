// The console library's private interface: the unit back door, the record
// hand-over with carriage control, input records and the error report.
#pragma once

#include <signal.h>

#include <streambuf>
#include <string>
#include <string_view>

#include "console/console.h"

namespace console {

// The kinds of error the two-line report names, with their code numbers.
enum class ErrorKind : std::uint8_t {
  data_format,     // a value that cannot be read as a number
  list_directed,   // a misused repeat form
  record_length,   // a typed line longer than the console's line
  operation,       // the end of the input, or an operation the unit cannot do
  file_not_found,
  path_not_found,
  protected_file,
  file_in_use,
  device_full,
  file_name,
  file_not_open,   // a read or write on a unit that is not connected
  file_system,     // any other failure the file system reports
};

struct ErrorDescription {
  std::string_view kind;  // "Data format", as in "? Error: Data format error in file USER"
  int code;
};

ErrorDescription describe(ErrorKind kind);

// The error kind for a failed open, from the system's error number.
ErrorKind error_kind_from_errno(int error_number);

// The two lines of the error report, without a final line end.
std::string error_report_text(ErrorKind kind, std::string_view unit_name);

// Ends the run with the two-line error report naming unit_name.
[[noreturn]] void raise_error_report(ErrorKind kind, std::string_view unit_name);

// The longest record read from a data file or the serial line, line end
// excluded; a longer one ends the run with the "Record length" report, so no
// file can make a read's memory grow without bound.
constexpr std::size_t max_file_record = 1024 * 1024;

// --- The signals that end a run ---------------------------------------------

// Handles SIGINT, SIGTERM, SIGHUP and SIGPIPE by recording the signal (a
// signal the caller left ignored, as under nohup, stays ignored; SIGPIPE is
// always caught). Called once by the program entry.
void install_stop_signals();
// The stop signals as a set, for blocking them around the keyboard's wait.
sigset_t stop_signal_set();
// The recorded stop signal, 0 when none has come.
int pending_stop_signal();
// Ends the run for a signal: files completed, exit status 128 + the number.
[[noreturn]] void raise_signal_stop(int signal_number);
// Raises the signal stop when a stop signal has been recorded.
void check_stop_signal();

// Standard input for the program entry: reads the descriptor itself and
// returns the end of the input when a stop signal comes while it waits.
class KeyboardBuffer : public std::streambuf {
 public:
  explicit KeyboardBuffer(int descriptor);

 protected:
  int_type underflow() override;

 private:
  int descriptor_;
  char buffer_[4096];
};

// What taking the next input record gave.
enum class Fetch : std::uint8_t { ok, too_long, ended };

struct UnitAccess {
  static Console& console(Unit& unit) { return *unit.console_; }
  static std::string& out_record(Unit& unit) { return unit.console_->out_record_; }
  static std::string& record(Unit& unit) { return unit.record_; }

  // Hands a record to the unit: ended (an advance is then owed) or left open.
  static void hand_over(Unit& unit, std::string_view record, bool ended);
  // Raises the report when the unit cannot take output.
  static void check_output(Unit& unit);

  // Takes the next input record into unit.record_ (see the read rules).
  static Fetch next_record(Unit& unit);
  // True when the unit's input had already ended before this read.
  static bool ended_before(Unit& unit);
  // Raises the report when the unit cannot give input.
  static void check_input(Unit& unit);

  // The blank-name rule: the next word of the pool, asking when it is empty.
  static std::string take_pool_name(Unit& unit);

  // The end of a run: the owed advance, the stop text, every file completed.
  // Returns the exit status: the stop's, or 2 when a file could not be
  // completed (its error report is then shown after the stop text).
  static int finish_run(Console& console, const ProgramStop* stop);
  // Writes out what every file and device unit holds, so that all records
  // are in their files before the program waits for an answer.
  static void flush_write_units(Console& console);

  static int connect(Unit& unit, std::string_view name, Direction direction, ErrorKind& kind);
  // Completes and releases the unit; false, with kind set, when the file
  // could not be completed (a write or the close failed).
  static bool release(Unit& unit, ErrorKind& kind);
  // Writes the bytes to the unit's target: write_bytes ends the run when they
  // cannot be written (output_failed); put_bytes returns 0 or the error number.
  static void write_bytes(Unit& unit, std::string_view bytes);
  static int put_bytes(Unit& unit, std::string_view bytes);
  [[noreturn]] static void output_failed(Unit& unit, int error_number);
  [[noreturn]] static void screen_failed(Console& console, int error_number);
  static LineState& screen_state(Unit& unit);
  static void sync_screen_state(Console& console);
};

}  // namespace console
