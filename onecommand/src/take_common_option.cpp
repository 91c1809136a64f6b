// take_common_option: the options every one-command mode shares: the output
// format and file, the reading of CSV input and the memory bound.
#include "onecommand/command_line.h"

namespace onecommand {

// The name is matched against the shared options, and its value is checked and stored in options;
// the result says whether it was taken, was misused or is left to the mode. Conflicts are found
// from what earlier calls stored, so one CommonOptions must serve a whole command line.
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
    // parse_command_line compares names as written, so "-o a --output b" passes its test for
    // repeats and is caught here.
    if (!options.output_file.empty()) return misuse("one of -o and --output, once");
    if (value.empty()) return misuse("option '" + std::string(name) + "' needs a file name");
    options.output_file = value;
  } else if (name == "--header" || name == "--no-header") {
    // Any mode but guess means that one of the two was already taken.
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
  } else {
    return Taken::no;
  }
  return Taken::yes;
}

}  // namespace onecommand
