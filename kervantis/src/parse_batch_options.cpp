// parse_batch_options: the command line of a batch run: the options, which
// come first ("--" ends them), then the one file word ("-" for standard
// input).
#include <charconv>
#include <string>

#include "kervantis/batch.h"

namespace kervantis {

// Reads the words from left to right, storing each option in the request as it is met, and stops
// at "--" or at the first word that is not an option, which is the file. The rules that join
// several options are checked only after this loop, so the options may come in any order. The
// first fault found ends the parse with its text in message; the request may then be half filled
// and is meant for use only when the outcome is run.
OptionsOutcome parse_batch_options(std::span<const std::string> words, BatchRequest& request,
                                   std::string& message) {
  bool paired = false;
  bool two_sample = false;
  bool group = false;
  bool format = false;
  std::size_t i = 0;
  auto misuse = [&message](std::string text) {
    message = std::move(text);
    return OptionsOutcome::misuse;
  };
  for (; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word == "--") {
      // Steps past "--" so that the next word is the file, even one that begins with a dash.
      ++i;
      break;
    }
    if (word == "-h" || word == "--help") return OptionsOutcome::help;
    if (word.size() < 2 || word[0] != '-') break;  // the file word ("-" included)
    const std::size_t equals = word.find('=');
    // Without "=" the position is npos and substr takes the whole word; "--power=3" splits into
    // "--power" and "3".
    const std::string option = word.substr(0, equals);
    // Checked before a value is looked for, so an unknown option is named as such even when it is
    // the last word.
    if (option != "--paired" && option != "--two-sample" && option != "--group" &&
        option != "--power" && option != "--format") {
      return misuse("unknown option '" + word + "'");
    }
    std::string value;
    if (equals != std::string::npos) {
      value = word.substr(equals + 1);
    } else if (i + 1 < words.size()) {
      // The next word is taken whatever it looks like, so "--power -2" gives the value "-2".
      value = words[++i];
    } else {
      return misuse("option '" + option + "' needs a value");
    }
    if (option == "--paired" || option == "--two-sample") {
      if (paired || two_sample) return misuse("one of --paired and --two-sample, once");
      if (value.empty()) return misuse("option '" + option + "' needs a column");
      if (option == "--paired") {
        paired = true;
        // A comma decides the design: "a,b" names two columns, "a" one column of differences. Only
        // the first comma splits, so "a,b,c" leaves "b,c" as the second name, which is refused
        // below.
        const std::size_t comma = value.find(',');
        if (comma == std::string::npos) {
          request.design = Design::paired_differences;
          request.first_column = value;
        } else {
          request.design = Design::paired_columns;
          request.first_column = value.substr(0, comma);
          request.second_column = value.substr(comma + 1);
          if (request.first_column.empty() || request.second_column.empty() ||
              request.second_column.find(',') != std::string::npos) {
            return misuse("--paired takes COL1,COL2 or COL, not '" + value + "'");
          }
          if (request.first_column == request.second_column) {
            return misuse("--paired names the column '" + request.first_column + "' twice");
          }
        }
      } else {
        two_sample = true;
        request.design = Design::two_samples;
        request.first_column = value;
      }
    } else if (option == "--group") {
      if (group) return misuse("option '--group' given twice");
      if (value.empty()) return misuse("option '--group' needs a column");
      group = true;
      // The group column shares this field with the second column of --paired; the two cannot
      // meet, as --group with --paired is refused after the loop.
      request.second_column = value;
    } else if (option == "--power") {
      if (request.power_given) return misuse("option '--power' given twice");
      std::int32_t k = 0;
      const char* end = value.data() + value.size();
      // from_chars takes a minus but no plus, so a leading plus is passed over. It also stops
      // quietly at the first character it cannot use, hence the test that it reached the end: "2x"
      // is refused.
      const auto result = std::from_chars(value.data() + (value.starts_with('+') ? 1 : 0), end, k);
      if (value.empty() || result.ec != std::errc() || result.ptr != end || k < lowest_power ||
          k > highest_power) {
        return misuse("--power takes a whole number from " + std::to_string(lowest_power) + " to " +
                      std::to_string(highest_power) + ", not '" + value + "'");
      }
      request.power_given = true;
      request.power = k;
    } else {
      if (format) return misuse("option '--format' given twice");
      format = true;
      if (value == "text") {
        request.format = OutputFormat::text;
      } else if (value == "json") {
        request.format = OutputFormat::json;
      } else if (value == "csv") {
        request.format = OutputFormat::csv;
      } else {
        return misuse("--format takes text, json or csv, not '" + value + "'");
      }
    }
  }
  if (!paired && !two_sample) return misuse("--paired or --two-sample is needed");
  if (two_sample && !group) return misuse("--two-sample needs --group");
  if (paired && group) return misuse("--group goes with --two-sample only");
  // Compares the words as typed; a name and a number for the same column are found equal only in
  // read_csv_cases, once the header is known.
  if (two_sample && request.first_column == request.second_column) {
    return misuse("--two-sample and --group name the same column '" + request.first_column + "'");
  }
  if (i >= words.size()) return misuse("a FILE to read is needed (- for standard input)");
  // Options after the file are not read: in "data.csv --power 2" the message names "--power".
  if (i + 1 < words.size()) {
    return misuse("one FILE only, and options before it: '" + words[i + 1] + "'");
  }
  request.file = words[i];
  return OptionsOutcome::run;
}

}  // namespace kervantis
