// levels_of: the levels of a column in the order they first appear, and the
// level of each case.
#include <unordered_map>

#include "onecommand/csv_input.h"

namespace onecommand {

std::vector<std::string> levels_of(const std::vector<std::string>& values,
                                   std::vector<std::int32_t>& level) {
  std::vector<std::string> levels;
  std::unordered_map<std::string, std::int32_t> number;
  level.resize(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    const auto [at, added] =
        number.try_emplace(values[i], static_cast<std::int32_t>(levels.size()) + 1);
    if (added) levels.push_back(values[i]);
    level[i] = at->second;
  }
  return levels;
}

}  // namespace onecommand
