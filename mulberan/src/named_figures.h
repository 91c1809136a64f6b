// The output of the one-command analyses with a few named figures: one JSON
// object and one CSV record of them. Internal to the program's library.
#pragma once

#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "one_command.h"
#include "onecommand/csv_writer.h"
#include "onecommand/json_writer.h"

namespace mulberan::one_command {

// Named figures in order; NaN for a figure not made (null, or an empty field).
using NamedFigures = std::vector<std::pair<std::string, double>>;
// Named texts (the conventions in force, such as "two_sided": "doubled",
// "correction": "continuity", "interval": "woolf"), written after the
// inputs.
using NamedTexts = std::vector<std::pair<std::string, std::string>>;
using Conventions = NamedTexts;

inline std::string figures_json(const std::string& analysis, std::string_view file,
                                const NamedFigures& inputs, const NamedFigures& figures,
                                const std::vector<std::string>& problems,
                                const NamedTexts& texts = {}) {
  std::string out;
  onecommand::JsonWriter json(out);
  json.begin_object().member("analysis", analysis);
  if (!file.empty()) json.member("file", file);
  for (const auto& list : {&inputs, &figures}) {
    for (const auto& [name, value] : *list) {
      json.key(name);
      if (std::isfinite(value)) {
        json.number(value);
      } else {
        json.null();
      }
    }
    if (list == &inputs) {
      for (const auto& [name, text] : texts) json.member(name, text);
    }
  }
  problems_json(json, problems);
  json.end_object().finish();
  return out;
}

inline std::string figures_csv(const NamedFigures& inputs, const NamedFigures& figures,
                               const NamedTexts& texts = {}) {
  std::string out;
  onecommand::CsvWriter csv(out);
  for (const auto& list : {&inputs, &figures}) {
    for (const auto& [name, value] : *list) csv.text(name);
    if (list == &inputs) {
      for (const auto& [name, text] : texts) csv.text(name);
    }
  }
  csv.end_row();
  for (const auto& list : {&inputs, &figures}) {
    for (const auto& [name, value] : *list) csv.number(value);
    if (list == &inputs) {
      for (const auto& [name, text] : texts) csv.text(text);
    }
  }
  csv.end_row();
  return out;
}

// The result in the format asked for; text from the dialogue's lines. file:
// the input file's name, "" when the analysis read none.
inline std::string figures_result(const Command& command, std::string_view file,
                                  const NamedFigures& inputs, const NamedFigures& figures,
                                  const std::vector<std::string>& problems,
                                  const std::function<void(console::Unit&)>& text,
                                  const NamedTexts& texts = {}) {
  switch (command.common.format) {
    case OutputFormat::json:
      return figures_json(command.analysis, file, inputs, figures, problems, texts);
    case OutputFormat::csv:
      return figures_csv(inputs, figures, texts);
    case OutputFormat::text:
      break;
  }
  return dialogue_lines(text);
}

// The same, with the conventions the analysis follows named after its
// inputs.
inline std::string figures_result(const Command& command, std::string_view file,
                                  const NamedFigures& inputs, const Conventions& conventions,
                                  const NamedFigures& figures,
                                  const std::vector<std::string>& problems,
                                  const std::function<void(console::Unit&)>& text) {
  return figures_result(command, file, inputs, figures, problems, text, conventions);
}

// Refuses every own option not in allowed.
inline bool only_these(const Command& command, std::initializer_list<std::string_view> allowed,
                       std::string& message) {
  for (const auto& [option, value] : command.own) {
    bool known = false;
    for (const std::string_view a : allowed) known = known || option == a;
    if (!known) {
      message = "option '" + option + "' is not taken by " + command.analysis;
      return false;
    }
  }
  return true;
}

}  // namespace mulberan::one_command
