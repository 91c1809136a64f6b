// nearest_name: the name a mistyped word most likely meant, by the optimal
// string alignment distance (Levenshtein's edits and the swap of two
// neighbouring letters, after Damerau).
#include <algorithm>
#include <vector>

#include "onecommand/command_line.h"

namespace onecommand {
namespace {

std::string_view without_dashes(std::string_view text) {
  while (text.starts_with('-')) text.remove_prefix(1);
  return text;
}

// The fewest edits that make a into b, a letter swapped with its
// neighbour counting as one.
std::size_t edits(std::string_view a, std::string_view b) {
  const std::size_t columns = b.size() + 1;
  std::vector<std::size_t> d((a.size() + 1) * columns);
  const auto at = [&d, columns](std::size_t i, std::size_t j) -> std::size_t& {
    return d[i * columns + j];
  };
  for (std::size_t i = 0; i <= a.size(); ++i) at(i, 0) = i;
  for (std::size_t j = 0; j <= b.size(); ++j) at(0, j) = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
      at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + change});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
      }
    }
  }
  return at(a.size(), b.size());
}

}  // namespace

std::string_view nearest_name(std::string_view word, std::span<const std::string_view> names) {
  const std::string_view typed = without_dashes(word);
  // A word of thousands of letters is no typing slip: compared by its
  // beginning only, so that the table stays small.
  if (typed.empty() || typed.size() > 64) return {};
  std::string_view nearest;
  std::size_t fewest = typed.size() / 3 + 1;  // the edits allowed, plus one
  for (const std::string_view name : names) {
    const std::size_t count = edits(typed, without_dashes(name));
    if (count < fewest) {
      fewest = count;
      nearest = name;
    }
  }
  if (!nearest.empty()) return nearest;
  for (const std::string_view name : names) {
    const std::string_view bare = without_dashes(name);
    const std::string_view shorter = bare.size() < typed.size() ? bare : typed;
    if (shorter.size() >= 3 && (bare.starts_with(typed) || typed.starts_with(bare))) return name;
  }
  return {};
}

std::string nearest_option_hint(std::string_view word, OptionTables tables) {
  std::vector<std::string_view> names = {"--help", "--version"};
  for (const std::span<const OptionSpec> table : tables) {
    for (const OptionSpec& option : table) names.push_back(option.name);
  }
  // The name before "=" is the one mistyped.
  const std::string_view name = word.substr(0, word.find('='));
  const std::string_view nearest = nearest_name(name, names);
  if (nearest.empty()) return {};
  return "; did you mean '" + std::string(nearest) + "'?";
}

}  // namespace onecommand
