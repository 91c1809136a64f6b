// The console library's private interface: the unit back door, the record
// hand-over with carriage control, input records and the error report.
#pragma once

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

// Ends the run with the two-line error report naming unit_name.
[[noreturn]] void raise_error_report(ErrorKind kind, std::string_view unit_name);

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
  static void finish_run(Console& console, const ProgramStop* stop);

  static int connect(Unit& unit, std::string_view name, Direction direction, ErrorKind& kind);
  static void release(Unit& unit);
  static void write_bytes(Unit& unit, std::string_view bytes);
  static LineState& screen_state(Unit& unit);
  static void sync_screen_state(Console& console);
};

}  // namespace console
