// The console library's private interface: what a Console and its units
// hold, the record hand-over with carriage control, input records, the error
// report and the stop signals.
#pragma once

#include <signal.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <iosfwd>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace console {

// The kinds of error the two-line report names, with their code numbers.
enum class ErrorKind : std::uint8_t {
  data_format,    // a value that cannot be read as a number
  list_directed,  // a misused repeat form
  record_length,  // a typed line longer than the console's line
  operation,      // the end of the input, or an operation the unit cannot do
  file_not_found,
  path_not_found,
  protected_file,
  file_in_use,
  device_full,
  file_name,
  file_not_open,  // a read or write on a unit that is not connected
  file_system,    // any other failure the file system reports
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

// Waits until the descriptor is ready for events, at most timeout_ms (-1:
// without limit), the stop signals let through only while it waits, so that
// one cannot slip in between the check and the wait. Returns the events that
// came, 0 at the time limit, -1 when a stop signal came (or the wait failed).
int wait_ready(int descriptor, short events, int timeout_ms);
// A keyboard that was a terminal has hung up: the run ends as for SIGHUP,
// unless SIGHUP was ignored when the program started.
void record_hang_up();

// Standard input for the program entry: reads the descriptor itself and
// returns the end of the input when a stop signal comes while it waits. A
// terminal's hang-up is recorded as SIGHUP.
class KeyboardBuffer : public std::streambuf {
 public:
  explicit KeyboardBuffer(int descriptor);

 protected:
  int_type underflow() override;

 private:
  int descriptor_;
  bool terminal_;  // the keyboard was a terminal when the program started
  char buffer_[4096];
};

// Standard output for the program entry. A write interrupted by a stop
// signal keeps its bytes, so that the record being handed over still reaches
// every unit before the stop is honoured; from then on (and from
// stop_waiting) the screen is given only what it takes at once, and what it
// cannot take when the run ends is dropped.
class ScreenBuffer : public std::streambuf {
 public:
  explicit ScreenBuffer(int descriptor);
  ~ScreenBuffer() override;
  ScreenBuffer(const ScreenBuffer&) = delete;
  ScreenBuffer& operator=(const ScreenBuffer&) = delete;

  // No write waits any more for the screen's reader.
  void stop_waiting();

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  bool write_out();
  long write_at_once(const char* bytes, std::size_t count);

  int descriptor_;
  std::vector<char> buffer_;
  bool never_wait_ = false;
  int at_once_ = -1;  // the screen opened again without blocking, when it can be
};

// What taking the next input record gave.
enum class Fetch : std::uint8_t { ok, too_long, ended };

// Where a unit's records go and come from.
enum class Target : std::uint8_t {
  none,
  keyboard_screen,
  error_output,
  printer,
  serial_line,
  file
};

// What a Unit holds. Every Unit a program is lent is one of these, made by
// its Console; state_of reaches it from the Unit.
struct UnitState final : Unit {
  UnitState() = default;  // not an aggregate: the Unit is made only here

  ConsoleState* console = nullptr;
  int number = 0;
  std::string name;
  Target target = Target::none;
  Direction direction = Direction::read;
  LineState line = LineState::fresh;  // a file's or device's own; the screen's is held once
  bool carriage_control = false;
  std::FILE* file = nullptr;  // a disk file or the printer's spool file
  int descriptor = -1;        // the serial line
  std::string record;         // the current input record
  bool at_end = false;        // a file read to its end
};

// The serial line of this system, which the name LINE connects.
inline constexpr const char* serial_line_device = "/dev/ttyS0";

// What a Console holds: its streams, its units, the one line state of the
// screen that every unit connected to the console shares, and the pool of
// names for blank file names.
struct ConsoleState {
  ConsoleState(Console& owner, std::istream& keyboard, std::ostream& screen,
               std::ostream& error_output, std::vector<std::string> command_words,
               bool keyboard_is_terminal, std::filesystem::path directory);

  Console& owner;
  std::istream& keyboard;
  std::ostream& screen;
  std::ostream& error_output;
  std::vector<std::string> command_words;
  std::vector<std::string> name_pool;
  std::size_t name_pool_next = 0;
  bool pool_filled = false;
  bool keyboard_is_terminal;
  bool keyboard_ended = false;
  bool screen_failed = false;  // the screen refused a write: nothing more is shown there
  LineState screen_line = LineState::fresh;
  std::filesystem::path directory;
  std::string out_record;                        // the record under construction, reused
  int stop_held = 0;                             // a line is going to every unit it is written to
  std::string serial_line = serial_line_device;  // where LINE leads (tests: a pseudo-terminal)
  std::array<UnitState, Console::max_units> units;
};

inline UnitState& state_of(Unit& unit) { return static_cast<UnitState&>(unit); }
inline const UnitState& state_of(const Unit& unit) { return static_cast<const UnitState&>(unit); }
inline ConsoleState& state_of(Console& console) { return *state_of(console.user()).console; }

// While one lives, a stop signal is not honoured at a hand-over: a line
// written to the screen and the session file reaches both before the run
// ends (the stop is honoured at the next record or wait).
class StopHold {
 public:
  explicit StopHold(ConsoleState& console) : console_(console) { ++console_.stop_held; }
  ~StopHold() { --console_.stop_held; }
  StopHold(const StopHold&) = delete;
  StopHold& operator=(const StopHold&) = delete;

 private:
  ConsoleState& console_;
};

// The sources below call one way, each only those listed before it:
// error_report.cpp, signals.cpp, hand_over.cpp, input_records.cpp,
// name_pool.cpp, unit_files.cpp, finish_run.cpp, console.cpp; the reads
// (read_numbers.cpp, read_outcome.cpp, read_list.cpp, read_formatted.cpp)
// and write_formatted.cpp stand on the records.

// --- hand_over.cpp: records to their units ----------------------------------

// The line state a unit's output goes by: the screen's for a unit connected
// to the console, else its own.
LineState& line_of(UnitState& unit);

// Hands a record to the unit: ended (an advance is then owed) or left open.
void hand_over(UnitState& unit, std::string_view record, bool ended);
// Raises the report when the unit cannot take output.
void check_output(UnitState& unit);
// Writes out what every file and device unit holds, so that all records
// are in their files before the program waits for an answer.
void flush_write_units(ConsoleState& console);
// Writes the bytes to the unit's target: write_bytes ends the run when they
// cannot be written (output_failed); put_bytes returns 0 or the error number.
void write_bytes(UnitState& unit, std::string_view bytes);
int put_bytes(UnitState& unit, std::string_view bytes);
[[noreturn]] void output_failed(UnitState& unit, int error_number);
[[noreturn]] void screen_failed(ConsoleState& console, int error_number);

// --- input_records.cpp: the records read ------------------------------------

// Takes the next input record into unit.record (see the read rules).
Fetch next_record(UnitState& unit);
// True when the unit's input had already ended before this read.
bool ended_before(const UnitState& unit);
// Raises the report when the unit cannot give input.
void check_input(UnitState& unit);

// --- name_pool.cpp: names for blank file names ------------------------------

// The blank-name rule: the next word of the pool, asking when it is empty.
std::string take_pool_name(UnitState& unit);

// --- unit_files.cpp: what a unit is connected to ----------------------------

int connect(UnitState& unit, std::string_view name, Direction direction, ErrorKind& kind);
// Completes and releases the unit; false, with kind set, when the file
// could not be completed (a write or the close failed).
bool release(UnitState& unit, ErrorKind& kind);

// --- finish_run.cpp: the end of a run ---------------------------------------

// The owed advance, the stop text, every file completed. Returns the exit
// status: the stop's, or 2 when a file could not be completed (its error
// report is then shown after the stop text).
int finish_run(ConsoleState& console, const ProgramStop* stop);

}  // namespace console
