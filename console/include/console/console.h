// The console dialogue: numbered units, writing records under a FormatText,
// reading typed answers, named files and the end of a run.
//
// One Console object is made at a program's entry and lent by reference; it
// owns every Unit, their line states and the pool of command-line words. It
// runs over any pair of streams, so whole dialogues can be driven in process.
#pragma once

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "console/checked_format.h"
#include "console/fixed_text.h"
#include "console/format_text.h"
#include "onecommand/command_line.h"

namespace console {

class Console;
struct ConsoleState;  // what a Console holds, private to the library

// ---------------------------------------------------------------------------
// Values written under a FormatText: a 32-bit integer (I), a single-precision
// real (F, G) or a fixed-length text (A). Doubles, bools and chars are refused
// so that no value slips in with another kind or precision. A default Value is
// the integer 0, so that a fixed array of values can be filled in a loop.
class Value {
 public:
  using Kind = ItemKind;

  constexpr Value() : kind_(Kind::integer) {}
  constexpr Value(std::int32_t v) : kind_(Kind::integer), integer_(v) {}  // NOLINT
  constexpr Value(float v) : kind_(Kind::real), real_(v) {}               // NOLINT
  constexpr Value(std::string_view v) : kind_(Kind::text), text_(v) {}    // NOLINT
  constexpr Value(const char* v) : kind_(Kind::text), text_(v) {}         // NOLINT
  template <std::size_t N>
  constexpr Value(const FixedText<N>& v) : kind_(Kind::text), text_(v.view()) {}  // NOLINT
  Value(double) = delete;
  Value(bool) = delete;
  Value(char) = delete;

  constexpr Kind kind() const { return kind_; }
  constexpr std::int32_t integer() const { return integer_; }
  constexpr float real() const { return real_; }
  constexpr std::string_view text() const { return text_; }

 private:
  Kind kind_;
  std::int32_t integer_ = 0;
  float real_ = 0.0f;
  std::string_view text_;
};

// A variable that a read assigns: integer, real, or a text of fixed length
// (a char is a text of length 1). A default ReadItem is bound to no variable:
// it reads a real, which must be readable as one, and keeps it only in itself,
// so it passes over a value no one wants (a column of a data file not used)
// and it fills a fixed array of items until a variable is assigned to it.
class ReadItem {
 public:
  using Kind = ItemKind;

  constexpr ReadItem() : kind_(Kind::real) {}
  constexpr ReadItem(std::int32_t& v) : kind_(Kind::integer), integer_(&v) {}  // NOLINT
  constexpr ReadItem(float& v) : kind_(Kind::real), real_(&v) {}               // NOLINT
  constexpr ReadItem(char& v) : kind_(Kind::text), text_(&v), length_(1) {}    // NOLINT
  template <std::size_t N>
  constexpr ReadItem(FixedText<N>& v) : kind_(Kind::text), text_(v.data()), length_(N) {}  // NOLINT

  constexpr Kind kind() const { return kind_; }
  std::int32_t& integer() const { return *integer_; }
  float& real() const { return real_ != nullptr ? *real_ : passed_over_; }
  std::span<char> text() const { return {text_, length_}; }

 private:
  Kind kind_;
  std::int32_t* integer_ = nullptr;
  float* real_ = nullptr;
  char* text_ = nullptr;
  std::size_t length_ = 0;
  mutable float passed_over_ = 0.0f;  // where an unbound item's value goes
};

// ---------------------------------------------------------------------------
// What a read does when it fails or when the input has ended.
//   none             -> the error report, and the run ends
//   failure          -> a failed read returns failed; the end of the input too
//   end              -> the end of the input returns ended; a failed read ends the run
//   failure_and_end  -> failed and ended are returned as they happen
// After the console's input has ended once, a further console read always ends
// the run with the end-of-input report, whatever its recovery, so a prompt that
// asks again can never repeat without end.
enum class Recovery : std::uint8_t { none, failure, end, failure_and_end };

enum class ReadStatus : std::uint8_t { ok, failed, ended };

enum class Direction : std::uint8_t { read, write };

// Whether open_unit reports a file that cannot be connected and ends the run,
// or returns a non-zero status to the caller.
enum class OnOpenFailure : std::uint8_t { report, status };

// The output side's line state (closed: record ended, advance owed; open: left
// open by "$"; fresh: the cursor stands at the start of a new line).
enum class LineState : std::uint8_t { fresh, closed, open };

// ---------------------------------------------------------------------------
// A numbered record channel. Unit 0 is the console ("USER"); other numbers are
// connected to named files or devices by open_unit. Units live in the Console,
// which alone makes them; what a unit holds (its file, its current input
// record) is the console library's own.
class Unit {
 public:
  Unit(const Unit&) = delete;
  Unit& operator=(const Unit&) = delete;

  int number() const;
  std::string_view name() const;
  bool is_connected() const;
  // The screen's line state for a unit connected to the console.
  LineState line_state() const;
  Console& console() const;

 protected:
  Unit() = default;
  ~Unit() = default;
};

// ---------------------------------------------------------------------------
class Console {
 public:
  static constexpr int max_units = 16;  // unit numbers 0..15
  static constexpr std::size_t max_typed_line = 132;

  // keyboard and screen are the console; error_output is the ERR device.
  // command_words are the words that stand in for blank file names.
  // When the keyboard is not a terminal, every typed line read is echoed to
  // the screen, so a piped run shows what a terminal shows.
  // File names are opened relative to directory (empty: the current one).
  Console(std::istream& keyboard, std::ostream& screen, std::ostream& error_output,
          std::vector<std::string> command_words, bool keyboard_is_terminal,
          std::filesystem::path directory = {});
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Unit 0, the console.
  Unit& user();
  // The Unit of that number, 0 <= number < max_units.
  Unit& unit(int number);

 private:
  // The streams, the units, the screen's line state and the pool of names:
  // made once with the Console, never per record.
  std::unique_ptr<ConsoleState> state_;
};

// ---------------------------------------------------------------------------
// Writing (edit-notation output).

// Values of any kinds known only at run time (a list of a run-time length): a
// value of another kind than its descriptor shows as asterisks in its field.
void write_formatted(Unit& unit, FormatText format, std::span<const Value> values);

// Values given one by one: their kinds are checked against the descriptors
// when the program is built (a float under an I descriptor does not build).
template <class... V>
  requires(std::constructible_from<Value, const V&> && ...)
void write_formatted(Unit& unit, CheckedFormat<std::type_identity_t<V>...> format,
                     const V&... values) {
  if constexpr (sizeof...(V) == 0) {
    write_formatted(unit, format.text(), std::span<const Value>{});
  } else {
    const Value list[] = {Value(values)...};
    write_formatted(unit, format.text(), std::span<const Value>(list));
  }
}

// ---------------------------------------------------------------------------
// Reading typed answers and file records.

// Free-form numbers into integer and real variables, in order. The items may
// be a span of a fixed array filled in a loop (its first n elements).
ReadStatus read_list(Unit& unit, Recovery recovery, std::span<const ReadItem> items);

// The same into count variables that item_at(i) names, i = 0..count-1, one
// at a time: a list of any length (a case of many variables, most of them
// dropped into one scratch real) needs no table of its variables.
ReadStatus read_list(Unit& unit, Recovery recovery, std::size_t count,
                     const std::function<ReadItem(std::size_t)>& item_at);

template <class... T>
  requires(std::constructible_from<ReadItem, T&> && ...)
ReadStatus read_list(Unit& unit, Recovery recovery, T&... items) {
  const ReadItem list[] = {ReadItem(items)...};
  return read_list(unit, recovery, std::span<const ReadItem>(list));
}

// Reading under "(A1)", "(A)", "(BN,I10)" or "(BN,F18.0)". Over a span, an
// item of another kind than its descriptor makes the read fail.
ReadStatus read_formatted(Unit& unit, FormatText format, Recovery recovery,
                          std::span<const ReadItem> items);

// Variables given one by one: their kinds are checked against the descriptors
// when the program is built.
template <class... T>
  requires(std::constructible_from<ReadItem, T&> && ...)
ReadStatus read_formatted(Unit& unit, CheckedFormat<std::type_identity_t<T>...> format,
                          Recovery recovery, T&... items) {
  const ReadItem list[] = {ReadItem(items)...};
  return read_formatted(unit, format.text(), recovery, std::span<const ReadItem>(list));
}

// ---------------------------------------------------------------------------
// Named files.

// Connects unit to the file or device named (trailing blanks removed; a blank
// name is taken from the command-line words or asked for). Returns 0 when
// connected. With OnOpenFailure::report a failure ends the run with the error
// report; with OnOpenFailure::status it returns non-zero.
int open_unit(Unit& unit, std::string_view name, Direction direction,
              OnOpenFailure on_failure = OnOpenFailure::report);

// Completes (all records written) and releases the unit.
void close_unit(Unit& unit);

// Asks for a file name until one that fits the program's name field is typed:
// writes prompt to out_unit and reads the answer from in_unit under "(A)" into
// name. A name longer than the field (trailing blanks aside) is never cut onto
// another file's name: the line " The name is too long: at most N characters."
// is written and the prompt comes again, as it does after a failed read when
// recovery allows one. Returns ok, or ended when recovery returns the end.
ReadStatus ask_file_name(Unit& in_unit, Unit& out_unit, const FormatText& prompt, Recovery recovery,
                         std::span<char> name);

template <std::size_t N>
ReadStatus ask_file_name(Unit& in_unit, Unit& out_unit, const FormatText& prompt, Recovery recovery,
                         FixedText<N>& name) {
  return ask_file_name(in_unit, out_unit, prompt, recovery, std::span<char>(name.data(), N));
}

// ---------------------------------------------------------------------------
// The end of a run.

// Thrown by stop_with_message and by the error report; caught at the entry,
// where the run is ended (owed advance, the text, every file completed).
struct ProgramStop {
  std::string text;     // shown unchanged, without carriage control
  int exit_status = 0;  // 0 normal end (one blank), 1 other message, 2 error report,
                        // 128 + the signal's number for a stop signal
  bool error_report = false;
  int signal_number = 0;  // a stop signal: no text is shown
};

// Ends the run after showing text. Never returns. Usable from code that has no
// Console at hand (the probability functions' domain stops).
[[noreturn]] void stop_with_message(std::string_view text);
// A stop without any text: "Stop - Program terminated.".
[[noreturn]] void stop_with_message();

// Runs a program's dialogue over console and ends the run: settles the owed
// advance, shows the stop text, completes and closes every file. Returns the
// exit status (0 normal end or a single-blank stop, 1 another stop message,
// 2 the error report, also when a file cannot be completed at the end;
// 128 + the signal's number for SIGINT, SIGTERM, SIGHUP, or SIGPIPE when the
// screen's reader has gone away). A dialogue that returns normally ends with
// status 0.
int run_dialogue(Console& console, const std::function<void(Console&)>& dialogue);

// What a program says of itself for "--help" and "--version", and how its
// one-command mode is entered.
struct ProgramInfo {
  std::string_view name;     // "kervantis"
  std::string_view version;  // "1.0": the suite's version (console/suite_version.h)
  std::string_view usage;    // the whole --help text, lines ending in '\n'
  // The tables of the one-command mode's options, the very list its parser
  // reads: any word of them before "--" ("--name", "--name=value", "-o",
  // "-oFILE") runs one_command instead of the dialogue, with every command-line
  // word after the program name; its return is the exit status. Empty: the
  // program has no such mode, and every other option is unknown.
  onecommand::OptionTables one_command_options{};
  // A mode whose first word names its analysis ("table"): any first word
  // that is not an option enters the mode too, which names the analysis
  // meant when the word names none.
  bool analysis_first = false;
  int (*one_command)(std::span<const std::string> words) = nullptr;
};
// The exit status of a command line that names an unknown option or misuses one.
inline constexpr int usage_error_status = 64;

// The program entry: a Console over standard input and output (standard error
// for ERR), the command-line words, then run_dialogue. A first word "--help"
// or "-h" writes info.usage, "--version" its onecommand::version_text (name,
// version, copyright, licence), to standard output through
// onecommand::write_help (a failed write is "NAME: write error: REASON" on
// standard error and the return 2). A word of info.one_command_options
// anywhere before "--" (or, with info.analysis_first, a first word that is
// not an option) runs info.one_command with all the words instead of the
// dialogue; when it runs out of memory anywhere (std::bad_alloc,
// std::length_error), "NAME: out of memory" on standard error and the
// return 1, never an abort. Else a first "--" is dropped and ends the options, and any
// other first word beginning with "-" is an unknown option, reported by
// onecommand::report_misuse as "NAME: unknown option 'WORD'" (with the
// nearest option suggested) and "Try 'NAME --help' for more information.",
// returning usage_error_status (64). The remaining words stand in for blank
// file names.
int run_program(int argc, char** argv, const ProgramInfo& info,
                const std::function<void(Console&)>& dialogue);

}  // namespace console
