// The command line of a one-command mode, as GNU tools read theirs: long
// options "--name value" or "--name=value", "-o FILE", options before or
// after the operands, "--" ending the options and "-" an operand (standard
// input). Each mode declares its options in a table; the options every mode
// shares are tables here.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "onecommand/csv_input.h"

namespace onecommand {

// One option a mode takes: its word ("--format", or a short "-o"), whether
// a value follows it, and whether it may be given more than once.
struct OptionSpec {
  std::string_view name;
  bool takes_value = true;
  bool repeatable = false;
};

// The options every mode takes.
inline constexpr OptionSpec output_options[] = {
    {"--format"},  // text, json or csv
    {"-o"},        // the file the result goes to, written whole or not at all
    {"--output"},  // the same
};
// The options of a mode that reads a CSV file.
inline constexpr OptionSpec csv_options[] = {
    {"--header", false},
    {"--no-header", false},
    {"--missing"},
    {"--decimal-comma", false},
};
// The option of a mode whose tables grow with the problem.
inline constexpr OptionSpec memory_options[] = {{"--max-memory"}};
// The options of a mode whose exact computations can take long: a bound on
// their wall-clock time, and the threads they may count on.
inline constexpr OptionSpec exact_options[] = {{"--max-time"}, {"--threads"}};
// The options of a mode that gives confidence intervals and one-sided tests.
inline constexpr OptionSpec inference_options[] = {{"--level"}, {"--alternative"}};

// The help lines of the shared options, one text a table above, joined
// into each mode's --help (joined_text) in the layout of its own lines: the
// option from the third column, its meaning from the 24th, at most 80
// columns. An option added to a shared table gets its line here.
inline constexpr char output_options_help[] =
    "  --format text|json|csv   the result as text (default), JSON or CSV\n"
    "  -o FILE, --output FILE   write the result to FILE, whole or not at all\n";
inline constexpr char csv_options_help[] =
    "  --header, --no-header    the first line is, or is not, a header (default:\n"
    "                       a header when one of its fields is not a number)\n"
    "  --missing LIST       the words that stand for a missing value, split by\n"
    "                       commas (default: NA, N/A, #N/A, NaN, in any case)\n"
    "  --decimal-comma      a comma in a comma-separated file's quoted field is\n"
    "                       the decimal point\n";
inline constexpr char memory_options_help[] =
    "  --max-memory SIZE    the most memory the run may hold (default 1G;\n"
    "                       suffixes K, M, G)\n";
inline constexpr char exact_options_help[] =
    "  --max-time SECONDS   a bound on the wall-clock time of the exact\n"
    "                       computations from the start (default: none)\n"
    "  --threads N          the exact computations on up to N threads (1..1024;\n"
    "                       default: the cores this process may use); the\n"
    "                       figures are the same for every N\n";
inline constexpr char inference_options_help[] =
    "  --level Q            the confidence level of the intervals (default 0.95,\n"
    "                       0 < Q < 1)\n"
    "  --alternative two-sided|less|greater   the P-values and intervals\n"
    "                       two-sided (default) or one-sided\n";

// Texts joined at compile time, ended by one '\0': a mode's --help from its
// own lines and the shared options' lines. usage_of gives the text.
template <std::size_t... sizes>
consteval std::array<char, (sizes + ...) - sizeof...(sizes) + 1> joined_text(
    const char (&... parts)[sizes]) {
  std::array<char, (sizes + ...) - sizeof...(sizes) + 1> text{};
  std::size_t at = 0;
  ((std::copy_n(parts, sizes - 1, text.begin() + static_cast<std::ptrdiff_t>(at)), at += sizes - 1),
   ...);
  return text;
}
template <std::size_t size>
constexpr std::string_view usage_of(const std::array<char, size>& text) {
  return {text.data(), size - 1};
}

// The tables of a mode's options: its own, then the shared ones it takes.
// A program's entry reads the same list as the mode's parser, so that the
// words that start the mode are the words it takes.
using OptionTables = std::span<const std::span<const OptionSpec>>;

// The option a command-line word gives, if it is one of the tables': the
// word itself ("--paired", "-o"), "--name=value", or "-oFILE" for a short
// option that takes a value. nullptr otherwise.
const OptionSpec* option_named(std::string_view word, OptionTables tables);

// Of names, the one nearest to word, compared without their leading
// dashes: fewest edits (a letter added, dropped, changed or two swapped),
// at most one for each three letters of word, or else a name word begins
// with or that begins with word, of three letters or more. Empty when none
// is near.
std::string_view nearest_name(std::string_view word, std::span<const std::string_view> names);

// "; did you mean 'NAME'?" for the option of the tables (or -h, --help,
// --version) nearest to word, or "" when none is near.
std::string nearest_option_hint(std::string_view word, OptionTables tables);

// The words of a command line, sorted: the options given, in order, with
// their values ("" for an option without one), and the operands.
struct CommandLine {
  std::vector<std::pair<std::string, std::string>> options;
  std::vector<std::string> operands;
};

enum class Parse : std::uint8_t { run, help, version, misuse };

// A misuse of the command line told in one line: a call keeps its text in
// message and gives the result that says so (Parse::misuse at the end of a
// parse, false from an option's handler).
template <class Result>
struct Misuse {
  std::string& message;
  Result result;
  Result operator()(std::string text) const {
    message = std::move(text);
    return result;
  }
};
template <class Result>
Misuse(std::string&, Result) -> Misuse<Result>;

// Reads words against the tables of options. "-h" or "--help" anywhere
// before "--" asks for help, "--version" for the version; an unknown
// option (with the nearest option suggested), a missing value, a value
// given to an option that takes none, or an option given twice that is not
// repeatable is misuse, message saying which in one line (without the
// program's name).
Parse parse_command_line(std::span<const std::string> words, OptionTables tables, CommandLine& line,
                         std::string& message);
inline Parse parse_command_line(std::span<const std::string> words,
                                std::initializer_list<std::span<const OptionSpec>> tables,
                                CommandLine& line, std::string& message) {
  return parse_command_line(words, OptionTables(tables.begin(), tables.size()), line, message);
}

enum class OutputFormat : std::uint8_t { text, json, csv };

// The alternative hypothesis of a test: "greater" means the first column or
// group tends to be the larger.
enum class Alternative : std::uint8_t { two_sided, less, greater };

// "two-sided", "less" or "greater", as the option takes it.
std::string_view alternative_name(Alternative alternative);

// The settings of the shared options.
struct CommonOptions {
  OutputFormat format = OutputFormat::text;
  std::string output_file;  // "" for standard output
  CsvOptions csv;
  std::uint64_t max_memory = std::uint64_t{1} << 30;  // bytes
  double max_time = 0.0;                              // seconds of wall-clock time; 0: no bound
  std::int64_t threads = 0;                           // 0: the cores this process may use
  std::string level = "0.95";  // the confidence level as typed, 0 < level < 1
  double level_value = 0.95;   // the same, the nearest double
  Alternative alternative = Alternative::two_sided;
};

// The cores this process may run on (at least 1).
std::int64_t available_cores();

// The threads the exact engines use: --threads, or the cores available.
inline std::int64_t threads_to_use(const CommonOptions& options) {
  return options.threads > 0 ? options.threads : available_cores();
}

enum class Taken : std::uint8_t { no, yes, misuse };

// Takes one option of the shared tables into options: no when the option is
// not one of them, misuse with message when its value is wrong.
Taken take_common_option(std::string_view name, const std::string& value, CommonOptions& options,
                         std::string& message);

// Takes the options of line in order: the shared ones into options, each
// other one handed to own, which returns false, message set, when its value
// is misuse. run, or misuse at the first option that is.
Parse take_options(
    const CommandLine& line, CommonOptions& options, std::string& message,
    const std::function<bool(const std::string& name, const std::string& value)>& own);

// A size in bytes: a whole number with an optional suffix K, M or G (powers
// of 1024; KiB, MiB, GiB and a trailing B are read too). False when it does
// not read or is 0.
bool parse_size(std::string_view text, std::uint64_t& bytes);

// A whole number in [low, high], written in decimal with an optional sign.
bool parse_whole(std::string_view text, std::int64_t low, std::int64_t high, std::int64_t& value);

// A real number as the command line writes it (decimal, optional exponent).
bool parse_real(std::string_view text, double& value);

// The text without the blanks at either end ("  A B " gives "A B").
std::string_view without_blanks(std::string_view text);

// Splits a list at its commas ("A,B,C"); an empty list is one empty item.
std::vector<std::string> split_list(std::string_view text, char separator = ',');

// Splits a list of labels as a CSV record is split: the blanks around each
// item dropped, and an item in double quotes taken whole, separators and
// blanks included, "" standing for one quote ("Drug A","5,1 mg" gives two
// labels). An empty list is one empty item. false, message saying why in
// words that follow the option's name, for a quote not closed or text after
// a closing quote.
bool split_quoted_list(std::string_view text, char separator, std::vector<std::string>& items,
                       std::string& message);

// Misuse: "PROG: message" and "Try 'PROG --help' for more information." on
// standard error, the message on_one_line (shown_text.h): a word or value it
// echoes shows a control character or an invalid byte as "?". Returns 64.
int report_misuse(std::string_view program, std::string_view message);

// Help or version text on standard output; a failed write is
// "PROG: write error: REASON" on standard error. Returns 0, or 2 when the
// text could not be written.
int write_help(std::string_view program, std::string_view text);

// The --version text: "PROG VERSION", then the suite's copyright and
// licence, as command-line tools give them.
std::string version_text(std::string_view program, std::string_view version);

// The end of a command line that asks for no run: help (usage on standard
// output), version (version_text) or misuse (message, and the hint). Returns the exit status: 0,
// 64, or 2 when help or version could not be written.
int end_without_run(Parse parse, std::string_view program, std::string_view version,
                    std::string_view usage, std::string_view message);

}  // namespace onecommand
