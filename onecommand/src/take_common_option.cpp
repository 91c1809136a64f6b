// take_common_option: the options every one-command mode shares: the output
// format and file, the reading of CSV input, the bounds of memory, time and
// threads, and the level and alternative of tests and intervals.
#include "onecommand/command_line.h"

namespace onecommand {

// Matches one option name against those shared by the modes, checks its value and stores it in
// options. Taken::no means the name is not one of these, Taken::misuse that the value or
// combination is refused, with message saying why. Some checks read what earlier calls stored, so
// one CommonOptions must serve the whole command line.
Taken take_common_option(std::string_view name, const std::string& value, CommonOptions& options,
                         std::string& message) {
  const Misuse misuse{message, Taken::misuse};
  if (name == "--format") {
    if (value == "text") {
      options.format = OutputFormat::text;
    } else if (value == "json") {
      options.format = OutputFormat::json;
    } else if (value == "csv") {
      options.format = OutputFormat::csv;
    } else {
      return misuse("--format takes text, json or csv, not '" + value + "'");
    }
  } else if (name == "-o" || name == "--output") {
    // The parser's repeat check sees -o and --output as different names, so the pair is caught
    // here.
    if (!options.output_file.empty()) return misuse("one of -o and --output, once");
    // An empty output_file stands for "not given" in the check above, so an empty name cannot be
    // accepted.
    if (value.empty()) return misuse("option '" + std::string(name) + "' needs a file name");
    options.output_file = value;
  } else if (name == "--header" || name == "--no-header") {
    // HeaderMode::guess doubles as "neither given yet"; either option moves it on, and the other
    // is then refused.
    if (options.csv.header != HeaderMode::guess) return misuse("one of --header and --no-header");
    options.csv.header = name == "--header" ? HeaderMode::present : HeaderMode::absent;
  } else if (name == "--missing") {
    options.csv.missing_given = true;
    options.csv.missing_words = split_list(value);
  } else if (name == "--decimal-comma") {
    options.csv.decimal_comma = true;
  } else if (name == "--max-memory") {
    if (!parse_size(value, options.max_memory)) {
      return misuse("--max-memory takes a size such as 512M or 2G, not '" + value + "'");
    }
  } else if (name == "--max-time") {
    double seconds = 0.0;
    // Written as !(seconds > 0.0) so that a NaN is refused as well.
    if (!parse_real(value, seconds) || !(seconds > 0.0) || seconds > 1e9) {
      return misuse("--max-time takes a number of seconds above 0, not '" + value + "'");
    }
    options.max_time = seconds;
  } else if (name == "--threads") {
    if (!parse_whole(value, 1, 1024, options.threads)) {
      return misuse("--threads takes a whole number from 1 to 1024, not '" + value + "'");
    }
  } else if (name == "--level") {
    double level = 0.0;
    // Both ends are excluded. An exponent is refused though it reads as a number, because the
    // typed text is kept and percent_text moves its point by characters: "0.95" becomes "95", but
    // "9.5e-1" would become "95e.-1".
    if (!parse_real(value, level) || !(level > 0.0 && level < 1.0) ||
        value.find_first_of("eE") != std::string::npos) {
      return misuse("--level takes a decimal between 0 and 1 such as 0.95, not '" + value + "'");
    }
    // Text and double are both kept: the text shows the level exactly as typed, the double serves
    // for computing.
    options.level = std::string(without_blanks(value));
    options.level_value = level;
  } else if (name == "--alternative") {
    if (value == "two-sided") {
      options.alternative = Alternative::two_sided;
    } else if (value == "less") {
      options.alternative = Alternative::less;
    } else if (value == "greater") {
      options.alternative = Alternative::greater;
    } else {
      return misuse("--alternative takes two-sided, less or greater, not '" + value + "'");
    }
  } else {
    return Taken::no;
  }
  return Taken::yes;
}

}  // namespace onecommand
