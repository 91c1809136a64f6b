// The Console and its units: the hand-over of records to the screen, the error
// output, the printer, the serial line and disk files; open_unit and close_unit;
// the end of a run. Every write and close is checked: a file that cannot take
// its records ends the run with the error report, never with a normal end.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <istream>
#include <ostream>
#include <stdexcept>

#include "console_internal.h"

namespace console {
namespace {

constexpr std::string_view printer_spool = "printer.out";
constexpr const char* serial_line_path = "/dev/ttyS0";
constexpr int serial_write_wait_ms = 2000;  // a line nobody drains is given up

enum class Device : std::uint8_t { none, console, printer, serial_line, error_output };

// Folds a to z by arithmetic and leaves other characters as they are, so matching a device name
// does not depend on the locale.
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (upper(a[i]) != upper(b[i])) return false;
  }
  return true;
}

// A name whose part before any "." (a final ":" allowed) is a device name.
Device device_named(std::string_view name) {
  // One final colon goes first, then everything from the first dot. "lpt1:" and "prn.txt" both
  // name the printer, while "CON:.txt" leaves "CON:" and is taken as a disk file. The trimming
  // works on a local view, so connect still builds a disk path from the name as given.
  if (!name.empty() && name.back() == ':') name.remove_suffix(1);
  name = name.substr(0, name.find('.'));
  if (equal_ignoring_case(name, "USER") || equal_ignoring_case(name, "CON")) return Device::console;
  if (equal_ignoring_case(name, "LPT1") || equal_ignoring_case(name, "PRN")) return Device::printer;
  if (equal_ignoring_case(name, "LINE")) return Device::serial_line;
  if (equal_ignoring_case(name, "ERR")) return Device::error_output;
  return Device::none;
}

// Words separated by blanks or commas, appended in order.
void split_words(std::string_view text, std::vector<std::string>& words) {
  // The first inner loop skips separators and the second finds the end of the word, so runs of
  // separators yield no empty words: "A.DAT, B.DAT" gives two.
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == ',' || text[i] == '\t')) ++i;
    std::size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != ',' && text[i] != '\t') ++i;
    // After trailing separators both loops stop at the end of the text with start equal to i;
    // without this test an empty name would be appended.
    if (i > start) words.emplace_back(text.substr(start, i - start));
  }
}

// Writes all bytes to the serial line; 0, or the error number when the line
// fails or does not take them within the wait.
int write_serial(int descriptor, std::string_view bytes) {
  // A write may take just part of the bytes, so what was taken is cut off the front and the loop
  // goes on with the rest.
  while (!bytes.empty()) {
    ssize_t n = ::write(descriptor, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{descriptor, POLLOUT, 0};
      // The wait starts anew at each stall, so it limits one stall and not the whole transfer. A
      // positive result may also mean an error on the line; the next write then returns its error
      // number.
      if (::poll(&p, 1, serial_write_wait_ms) > 0) continue;
      return EAGAIN;  // nobody drains the line
    }
    // A write that takes nothing without an error counts as EIO, because trying again could loop
    // without end.
    return n < 0 ? errno : EIO;
  }
  return 0;
}

// Closes a stdio file that failed, whatever the close then says.
void discard(std::FILE*& file) {
  if (file != nullptr) std::fclose(file);
  file = nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// Errors.

ErrorDescription describe(ErrorKind kind) {
  // The code is also what a failed connect returns, so each code here must stay nonzero:
  // open_unit's callers read 0 as success.
  switch (kind) {
    case ErrorKind::data_format:
      return {"Data format", 1};
    case ErrorKind::list_directed:
      return {"List directed", 2};
    case ErrorKind::record_length:
      return {"Record length", 3};
    case ErrorKind::operation:
      return {"Operation", 4};
    case ErrorKind::file_not_found:
      return {"File not found", 10};
    case ErrorKind::path_not_found:
      return {"Path not found", 11};
    case ErrorKind::protected_file:
      return {"Protected file", 12};
    case ErrorKind::file_in_use:
      return {"File in use", 13};
    case ErrorKind::device_full:
      return {"Device full", 14};
    case ErrorKind::file_name:
      return {"File name", 15};
    case ErrorKind::file_not_open:
      return {"File not open", 16};
    case ErrorKind::file_system:
      return {"File system", 19};
  }
  return {"Operation", 4};
}

// ENOENT also covers a missing folder in the middle of a path; ENOTDIR arises when a part of the
// path exists but is not a folder. Numbers not listed, such as the EAGAIN of a serial line nobody
// drains, become the file system error, code 19.
ErrorKind error_kind_from_errno(int error_number) {
  switch (error_number) {
    case ENOENT:
      return ErrorKind::file_not_found;
    case ENOTDIR:
      return ErrorKind::path_not_found;
    case EACCES:
    case EPERM:
    case EROFS:
      return ErrorKind::protected_file;
    case EBUSY:
    case ETXTBSY:
      return ErrorKind::file_in_use;
    case ENOSPC:
    case EDQUOT:
      return ErrorKind::device_full;
    case EISDIR:
    case ENAMETOOLONG:
    case EINVAL:
      return ErrorKind::file_name;
    default:
      return ErrorKind::file_system;
  }
}

// For file_not_found and a unit named DATA.TXT this gives "? Error: File not found error in file
// DATA.TXT", then a second line "  Error Code 10". There is no final newline; whoever prints the
// text adds it.
std::string error_report_text(ErrorKind kind, std::string_view unit_name) {
  const ErrorDescription e = describe(kind);
  std::string text = "? Error: ";
  text += e.kind;
  text += " error in file ";
  text += unit_name;
  text += "\n  Error Code ";
  text += std::to_string(e.code);
  return text;
}

// Does not return: the throw unwinds the run. The error_report flag makes finish_run print the
// text through show_report, which can turn to the error output, instead of treating it as an
// ordinary stop text.
void raise_error_report(ErrorKind kind, std::string_view unit_name) {
  ProgramStop stop;
  stop.text = error_report_text(kind, unit_name);
  stop.exit_status = 2;
  stop.error_report = true;
  throw stop;
}

// ---------------------------------------------------------------------------
// The Console.

ConsoleState::ConsoleState(Console& owner_, std::istream& keyboard_, std::ostream& screen_,
                           std::ostream& error_output_, std::vector<std::string> command_words_,
                           bool keyboard_is_terminal_, std::filesystem::path directory_)
    : owner(owner_),
      keyboard(keyboard_),
      screen(screen_),
      error_output(error_output_),
      command_words(std::move(command_words_)),
      keyboard_is_terminal(keyboard_is_terminal_),
      directory(std::move(directory_)) {
  out_record.reserve(256);
  for (int i = 0; i < Console::max_units; ++i) {
    // Each unit points back to this object, so the ConsoleState must keep its address; Console
    // holds it through a unique_ptr.
    units[static_cast<std::size_t>(i)].console = this;
    // The number equals the index in the array. release and open_unit recognize the console by
    // number 0, and take_pool_name shows the number in its prompt.
    units[static_cast<std::size_t>(i)].number = i;
  }
  // Unit 0 is connected here and not through connect. It stays so, since open_unit refuses it and
  // release leaves it alone.
  UnitState& user = units[0];
  user.name = "USER";
  user.target = Target::keyboard_screen;
  user.carriage_control = true;
  user.direction = Direction::write;
}

Console::Console(std::istream& keyboard, std::ostream& screen, std::ostream& error_output,
                 std::vector<std::string> command_words, bool keyboard_is_terminal,
                 std::filesystem::path directory)
    : state_(std::make_unique<ConsoleState>(*this, keyboard, screen, error_output,
                                            std::move(command_words), keyboard_is_terminal,
                                            std::move(directory))) {}

Console::~Console() {
  // A run ends through finish_run, which reports a file it cannot complete;
  // here only units a test left connected are let go.
  ErrorKind ignored = ErrorKind::operation;
  // Starts at 1 because unit 0 owns nothing to close. A failure is dropped, as a destructor must
  // not throw; for units finish_run has already released this finds nothing left to do.
  for (int i = 1; i < max_units; ++i) release(state_->units[static_cast<std::size_t>(i)], ignored);
  state_->screen.flush();
  state_->error_output.flush();
}

Unit& Console::user() { return state_->units[0]; }

Unit& Console::unit(int number) {
  // Valid numbers run from 0 to max_units - 1. Anything else is a mistake in the calling program
  // and not a file error, hence a standard exception and no ProgramStop.
  if (number < 0 || number >= max_units) throw std::out_of_range("no such unit number");
  return state_->units[static_cast<std::size_t>(number)];
}

int Unit::number() const { return state_of(*this).number; }
std::string_view Unit::name() const { return state_of(*this).name; }
bool Unit::is_connected() const { return state_of(*this).target != Target::none; }
Console& Unit::console() const { return state_of(*this).console->owner; }

LineState Unit::line_state() const {
  const UnitState& unit = state_of(*this);
  // Units connected to the console share one line state with unit 0, because they write to the
  // same screen. The same choice is made in line_of, which gives write access.
  return unit.target == Target::keyboard_screen ? unit.console->screen_line : unit.line;
}

// ---------------------------------------------------------------------------
// Output.

LineState& line_of(UnitState& unit) {
  return unit.target == Target::keyboard_screen ? unit.console->screen_line : unit.line;
}

// Returns 0 or an error number and does not throw, so release can use it and still go on to close
// the unit. For stdio files and streams, 0 may mean no more than that the bytes are buffered; a
// full disk can then show up at the flush or close.
int put_bytes(UnitState& unit, std::string_view bytes) {
  if (bytes.empty()) return 0;
  ConsoleState& console = *unit.console;
  // Cleared first so that a number left by an earlier call is not reported. A stream that had
  // already failed may set none, and EIO then stands in.
  errno = 0;
  switch (unit.target) {
    case Target::keyboard_screen:
      console.screen.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      return console.screen ? 0 : (errno != 0 ? errno : EIO);
    case Target::error_output:
      console.error_output.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      return console.error_output ? 0 : (errno != 0 ? errno : EIO);
    case Target::printer:
    case Target::file:
      if (std::fwrite(bytes.data(), 1, bytes.size(), unit.file) == bytes.size()) return 0;
      return errno != 0 ? errno : EIO;
    case Target::serial_line:
      return write_serial(unit.descriptor, bytes);
    case Target::none:
      break;
  }
  return 0;
}

// The throwing form of put_bytes, used while the run goes on: a failure leaves through
// output_failed and does not come back to hand_over.
void write_bytes(UnitState& unit, std::string_view bytes) {
  if (const int error_number = put_bytes(unit, bytes); error_number != 0) {
    output_failed(unit, error_number);
  }
}

// A unit that cannot take its records: the screen going away ends the run as
// the signal would (its reader is gone, nothing more can be shown); any other
// unit is let go, without a second attempt to write it, and the run ends with
// the error report of the failure's kind, naming the unit.
void output_failed(UnitState& unit, int error_number) {
  // screen_failed leaves by an exception on each of its paths, so the lines below are reached just
  // for the other targets.
  if (unit.target == Target::keyboard_screen) screen_failed(*unit.console, error_number);
  const std::string name = unit.name;
  discard(unit.file);
  if (unit.descriptor >= 0) ::close(unit.descriptor);
  unit.descriptor = -1;
  // With no target, no file and no descriptor left, the release in finish_run finds nothing to
  // write or close and reports this failure no second time.
  unit.target = Target::none;
  raise_error_report(error_kind_from_errno(error_number), name);
}

void screen_failed(ConsoleState& console, int error_number) {
  // The order matters: a recorded signal may itself be why the write failed, so it decides the end
  // before the error number is looked at.
  if (pending_stop_signal() != 0) raise_signal_stop(pending_stop_signal());
  // EPIPE means the reader has gone even when no signal was recorded, for instance because SIGPIPE
  // is ignored. Both ways end with the same status.
  if (error_number == EPIPE) raise_signal_stop(SIGPIPE);
  // Must be set before the throw: finish_run reads it to send the report to the error output.
  console.screen_failed = true;
  raise_error_report(error_kind_from_errno(error_number), console.units[0].name);
}

// Pushes buffered records out without closing anything. The serial line needs no flush, being
// written directly, and the screen is not flushed here. The first failure throws, so units after
// it are then not reached.
void flush_write_units(ConsoleState& console) {
  for (UnitState& unit : console.units) {
    errno = 0;
    switch (unit.target) {
      case Target::printer:
      case Target::file:
        // Files open for reading are passed over, since fflush is defined for output streams.
        if (unit.direction == Direction::write && std::fflush(unit.file) != 0) {
          output_failed(unit, errno != 0 ? errno : EIO);
        }
        break;
      case Target::error_output:
        if (!console.error_output.flush()) output_failed(unit, errno != 0 ? errno : EIO);
        break;
      default:
        break;
    }
  }
}

// Distinguishes a unit with no connection (code 16) from a disk file opened for reading (code 4).
// put_bytes drops bytes for a unit without a target and reports success, so this test is what
// makes such a write an error.
void check_output(UnitState& unit) {
  if (unit.target == Target::none) raise_error_report(ErrorKind::file_not_open, unit.name);
  if (unit.target == Target::file && unit.direction == Direction::read) {
    raise_error_report(ErrorKind::operation, unit.name);
  }
}

void hand_over(UnitState& unit, std::string_view record, bool ended) {
  check_stop_signal();                   // a long listing still ends soon after a stop signal
  // Returning before the line state is touched keeps an owed advance owed.
  if (!ended && record.empty()) return;  // nothing to show, nothing owed
  // Disk files get the record whole, its first character included, and the line end follows at
  // once: "TOTAL" is stored as "TOTAL\r\n". Nothing is owed at the close, which is why release
  // adds no newline for them.
  if (!unit.carriage_control) {
    write_bytes(unit, record);
    if (ended) write_bytes(unit, "\r\n");
    unit.line = ended ? LineState::closed : LineState::open;
    return;
  }
  // Here the first character controls the paper and the line advance is written before a record,
  // not after it. A closed line therefore owes an advance, which the next record, release or
  // finish_run pays. The state is held by reference, so the assignment at the end updates the
  // screen's shared state where that applies.
  LineState& state = line_of(unit);
  if (state == LineState::open) {
    write_bytes(unit, record);  // no carriage control: right after the prompt
  } else {
    // An empty record that is ended counts as a blank control character and so produces an empty
    // line.
    const char control = record.empty() ? ' ' : record.front();
    std::string_view advance;
    if (state == LineState::closed) {
      // After a closed line "0TOTAL" writes "\n\nTOTAL", "1TOTAL" starts a new page, and "+TOTAL"
      // goes back to the start of the same line to print over it. Any other character acts as a
      // blank and is not shown.
      advance = control == '0' ? "\n\n" : control == '1' ? "\n\f" : control == '+' ? "\r" : "\n";
    } else {  // fresh: the Enter key has already moved to a new line
      // The cursor already stands on a new line, so each advance is one newline shorter than
      // above; a blank or "+" needs none.
      advance = control == '0' ? "\n" : control == '1' ? "\f" : "";
    }
    write_bytes(unit, advance);
    // The control character is consumed here. The test is needed because substr(1) on an empty
    // view throws.
    if (!record.empty()) write_bytes(unit, record.substr(1));
  }
  // An unended record leaves the line open, so the next one continues it with its first character
  // printed as text.
  state = ended ? LineState::closed : LineState::open;
}

// ---------------------------------------------------------------------------
// Named files.

int connect(UnitState& unit, std::string_view name, Direction direction, ErrorKind& kind) {
  // Overwrites the unit's file and descriptor without closing them, so the unit must be released
  // beforehand; open_unit sees to that. Returns 0, or the error's code with kind set and the unit
  // left without a target.
  ConsoleState& console = *unit.console;
  unit.name = std::string(name);
  unit.direction = direction;
  unit.line = LineState::fresh;
  unit.record.clear();
  unit.at_end = false;
  const auto fail = [&](ErrorKind k) {
    kind = k;
    unit.target = Target::none;
    return describe(k).code;
  };
  switch (device_named(name)) {
    case Device::console:
      unit.target = Target::keyboard_screen;
      unit.carriage_control = true;
      return 0;
    case Device::error_output:
      if (direction == Direction::read) return fail(ErrorKind::operation);
      unit.target = Target::error_output;
      unit.carriage_control = true;
      return 0;
    case Device::printer: {
      if (direction == Direction::read) return fail(ErrorKind::operation);
      const std::filesystem::path spool = console.directory.empty()
                                              ? std::filesystem::path(printer_spool)
                                              : console.directory / printer_spool;
      // Opened for appending, so output from several connections, or several runs in one
      // directory, collects in the spool file instead of replacing it.
      unit.file = std::fopen(spool.c_str(), "ab");
      if (unit.file == nullptr) return fail(error_kind_from_errno(errno));
      unit.target = Target::printer;
      unit.carriage_control = true;
      return 0;
    }
    case Device::serial_line: {
      const int flags =
          (direction == Direction::read ? O_RDONLY : O_WRONLY) | O_NOCTTY | O_NONBLOCK;
      unit.descriptor = ::open(serial_line_path, flags);
      if (unit.descriptor < 0) return fail(error_kind_from_errno(errno));
      unit.target = Target::serial_line;
      unit.carriage_control = true;
      return 0;
    }
    case Device::none:
      break;
  }
  // The path goes to fopen as a C string, which would end at the NUL and open a different, shorter
  // name.
  if (name.find('\0') != std::string_view::npos) return fail(ErrorKind::file_name);
  const std::filesystem::path typed{std::string(name)};
  const std::filesystem::path path =
      console.directory.empty() || typed.is_absolute() ? typed : console.directory / typed;
  unit.file = std::fopen(path.c_str(), direction == Direction::read ? "rb" : "wb");
  if (unit.file == nullptr) return fail(error_kind_from_errno(errno));
  struct stat info {};
  // A folder can be opened for reading and would fail at the first read, so it is refused here.
  // Opening one for writing already fails with EISDIR, which maps to the same kind.
  if (::fstat(::fileno(unit.file), &info) == 0 && S_ISDIR(info.st_mode)) {
    std::fclose(unit.file);
    unit.file = nullptr;
    return fail(ErrorKind::file_name);
  }
  unit.target = Target::file;
  unit.carriage_control = false;
  return 0;
}

// Completes and closes a unit without throwing. It carries on after a failure so that nothing
// stays open, and the first error found is the one reported through kind.
bool release(UnitState& unit, ErrorKind& kind) {
  if (unit.number == 0) return true;  // the console stays
  int error_number = 0;
  switch (unit.target) {
    case Target::error_output:
    case Target::printer:
    case Target::serial_line:
      // An open line owes nothing and a fresh one has already advanced, so just a closed line gets
      // its newline. This must precede the flush and close below, which carry it out.
      if (unit.line == LineState::closed) error_number = put_bytes(unit, "\n");  // the owed advance
      break;
    default:
      break;
  }
  errno = 0;
  if (unit.target == Target::error_output && !unit.console->error_output.flush() &&
      error_number == 0) {
    error_number = errno != 0 ? errno : EIO;
  }
  if (unit.file != nullptr) {
    errno = 0;
    // Read before fclose, which ends the life of the stream. It catches an earlier failed write
    // even if the close itself succeeds.
    const bool written = std::ferror(unit.file) == 0;
    if ((std::fclose(unit.file) != 0 || !written) && error_number == 0) {
      error_number = errno != 0 ? errno : EIO;
    }
  }
  if (unit.descriptor >= 0 && ::close(unit.descriptor) != 0 && error_number == 0 &&
      unit.direction == Direction::write) {
    error_number = errno;
  }
  // Reset even after a failure, so a second release does no input or output. The name is cleared
  // too, which is why close_unit and finish_run copy it before calling.
  unit.file = nullptr;
  unit.descriptor = -1;
  unit.target = Target::none;
  unit.carriage_control = false;
  unit.line = LineState::fresh;
  unit.name.clear();
  unit.record.clear();
  unit.at_end = false;
  if (error_number != 0) kind = error_kind_from_errno(error_number);
  return error_number == 0;
}

std::string take_pool_name(UnitState& unit) {
  ConsoleState& console = *unit.console;
  // The command words are split once, at the first open that gives no name. Later calls continue
  // from name_pool_next, so each word serves one open.
  if (!console.pool_filled) {
    console.pool_filled = true;
    for (const std::string& word : console.command_words) split_words(word, console.name_pool);
  }
  UnitState& user = console.units[0];
  // Repeats until a name is available: a blank line yields no words and brings the question again.
  // An answer of "A.DAT,B.DAT" serves this open with A.DAT and keeps B.DAT for the next open
  // without a name.
  while (console.name_pool_next >= console.name_pool.size()) {
    hand_over(user, " File name missing or blank - Please enter name ", true);
    const std::string prompt = " UNIT " + std::to_string(unit.number) + "? ";
    // Handed over as unended, so the line stays open and the typed answer follows the question.
    hand_over(user, prompt, false);
    const Fetch f = next_record(user);
    // With no more input the question could not be answered, so the run ends instead of asking for
    // ever.
    if (f == Fetch::ended) raise_error_report(ErrorKind::operation, user.name);
    // An overlong line is not used in part; the question is put again.
    if (f == Fetch::too_long) continue;
    console.name_pool.clear();
    console.name_pool_next = 0;
    split_words(user.record, console.name_pool);
  }
  return console.name_pool[console.name_pool_next++];
}

int open_unit(Unit& unit, std::string_view name, Direction direction, OnOpenFailure on_failure) {
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  UnitState& u = state_of(unit);
  if (u.number == 0) {  // the console is Unit 0 for the whole run
    if (on_failure == OnOpenFailure::status) return describe(ErrorKind::operation).code;
    raise_error_report(ErrorKind::operation, u.name);
  }
  // The old connection is completed before a new name is taken. If that close fails, the error
  // report is raised even when the caller asked for a status, since on_failure covers the new
  // connection.
  if (unit.is_connected()) close_unit(unit);
  // A name that was empty or all blanks is taken from the pool, which may prompt at the keyboard.
  std::string chosen = name.empty() ? take_pool_name(u) : std::string(name);
  ErrorKind kind = ErrorKind::operation;
  const int code = connect(u, chosen, direction, kind);
  if (code != 0 && on_failure == OnOpenFailure::report) raise_error_report(kind, chosen);
  return code;
}

void close_unit(Unit& unit) {
  const std::string name(unit.name());
  ErrorKind kind = ErrorKind::operation;
  if (!release(state_of(unit), kind)) raise_error_report(kind, name);
}

// ---------------------------------------------------------------------------
// The end of a run.

namespace {

// The report's two lines: on the screen after a line advance, or on the error
// output when the screen can no longer take it.
void show_report(std::ostream& screen, std::ostream& error_output, bool screen_usable,
                 LineState& state, std::string_view text) {
  if (screen_usable) {
    // Moves off a closed or open line first; once the state is fresh, further reports follow
    // without an empty line between them.
    if (state != LineState::fresh) screen << '\n';
    screen << text << '\n';
    state = LineState::fresh;
  } else {
    error_output << text << '\n';
  }
}

}  // namespace

// Ends the run and returns the exit status; a null stop is a normal end, starting from status 0.
// The stop's own text comes first, then the units are released, and the streams are flushed last
// so that they include any report made on the way.
int finish_run(ConsoleState& console, const ProgramStop* stop) {
  UnitState& user = console.units[0];
  LineState& state = console.screen_line;
  int status = stop != nullptr ? stop->exit_status : 0;
  const bool screen_gone = console.screen_failed || !console.screen ||
                           (stop != nullptr && stop->signal_number == SIGPIPE);
  if (stop != nullptr && stop->signal_number != 0) {
    // A stop signal shows no text; a line advance leaves the shell's prompt on
    // a line of its own, also after a prompt left open.
    if (!screen_gone && state != LineState::fresh) console.screen << '\n';
  } else if (stop != nullptr && stop->error_report) {
    show_report(console.screen, console.error_output, !screen_gone, state, stop->text);
  } else if (stop != nullptr) {
    // An open line gets no advance, so the stop text continues right after a prompt; an error
    // report would start a new line.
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
    ErrorKind kind = ErrorKind::operation;
    // One failed unit does not keep the others from being completed. Each failure gets its own
    // report and sets the status to 2, replacing the one the stop carried.
    if (!release(unit, kind)) {
      show_report(console.screen, console.error_output, !screen_gone, state,
                  error_report_text(kind, name));
      status = 2;
    }
  }
  errno = 0;
  // A status other than 0 or 1 already tells of a signal or an error and is kept. Otherwise a
  // failed flush must change it, or lost output would pass for a regular end.
  if (!screen_gone && !console.screen.flush() && (status == 0 || status == 1)) {
    // The screen failed at its last records: its reader has gone, or the
    // report goes to the error output.
    const int error_number = errno != 0 ? errno : EIO;
    if (pending_stop_signal() == SIGPIPE || error_number == EPIPE) {
      // The same status raise_signal_stop gives for SIGPIPE, so a reader that leaves at the last
      // flush ends the run as one that left earlier.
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
