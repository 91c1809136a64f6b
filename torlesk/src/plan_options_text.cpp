// The seeds and the options of a plan as the command line takes them back:
// "S1,S2,S3", and the words that, given to torlesk, make the same plan.
#include "torlesk/plan_command.h"

namespace torlesk {
namespace {

// A word as a POSIX shell reads it back: as it is when it holds only
// characters no shell treats specially, else in single quotes (a quote
// inside written '\'').
std::string shell_word(std::string_view word) {
  bool plain = !word.empty();
  for (const char c : word) {
    const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == ',' || c == '.' || c == '_' || c == '-' || c == '+' || c == '/' ||
                      c == ':' || c == '@' || c == '%';
    plain = plain && safe;
  }
  if (plain) return std::string(word);
  std::string quoted = "'";
  for (const char c : word) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted.push_back(c);
    }
  }
  return quoted + "'";
}

// Labels joined as the label lists are read (CSV quoting): a label that
// holds the separator or a double quote, or begins or ends with a blank, in
// double quotes, a quote inside doubled.
std::string joined(const std::vector<std::string>& items, char separator) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text.push_back(separator);
    const std::string& item = items[i];
    const bool quoted = item.find_first_of(std::string{separator, '"'}) != std::string::npos ||
                        (!item.empty() && (item.front() == ' ' || item.back() == ' '));
    if (!quoted) {
      text += item;
      continue;
    }
    text.push_back('"');
    for (const char c : item) {
      if (c == '"') text.push_back('"');
      text.push_back(c);
    }
    text.push_back('"');
  }
  return text;
}

}  // namespace

std::string seeds_text(const std::array<std::int32_t, 3>& seeds) {
  return std::to_string(seeds[0]) + ',' + std::to_string(seeds[1]) + ',' + std::to_string(seeds[2]);
}

std::string plan_options_text(const PlanRequest& request,
                              const std::array<std::int32_t, 3>& seeds) {
  std::string text = "--subjects " + std::to_string(request.subjects);
  text += request.permuting ? " --permute " : " --assign ";
  text += shell_word(joined(request.treatments, ','));
  switch (request.balance) {
    case Balance::none:
      break;
    case Balance::equal:
      text += " --balance equal";
      break;
    case Balance::counts: {
      std::vector<std::string> counts;
      for (const std::int32_t c : request.counts) counts.push_back(std::to_string(c));
      text += " --balance " + joined(counts, ',');
      break;
    }
  }
  if (!request.block_labels.empty()) {
    text += " --block-labels " + shell_word(joined(request.block_labels, ';'));
  } else if (request.blocks > 1) {
    text += " --blocks " + std::to_string(request.blocks);
  }
  return text + " --seeds " + seeds_text(seeds);
}

}  // namespace torlesk
