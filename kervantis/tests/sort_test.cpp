// The Shell sorts: ascending order for every size the arrays allow, and the
// companions moving with their keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "kervantis/kervantis.h"

namespace kervantis {
namespace {

// Sizes on both sides of the pass boundaries (one pass up to 13, two up to
// 40, three beyond), with many ties.
TEST(Sorting, AscendingForEverySize) {
  std::mt19937 random(7);
  for (std::int32_t n : {0, 1, 2, 13, 14, 40, 41, 99, 100}) {
    Observations values;
    std::vector<float> expected;
    for (std::int32_t i = 1; i <= n; ++i) {
      values(i) = static_cast<float>(static_cast<int>(random() % 21) - 10);
      expected.push_back(values(i));
    }
    std::sort(expected.begin(), expected.end());
    sort_ascending(values, n);
    for (std::int32_t i = 1; i <= n; ++i)
      ASSERT_EQ(values(i), expected[static_cast<std::size_t>(i - 1)]) << "n " << n;
  }
}

TEST(Sorting, CompanionsMoveWithTheirKeys) {
  std::mt19937 random(11);
  for (std::int32_t n : {5, 13, 14, 100}) {
    Observations keys;
    Observations companions;
    std::vector<std::pair<float, float>> pairs;
    for (std::int32_t i = 1; i <= n; ++i) {
      keys(i) = static_cast<float>(random() % 3 + 1);  // three codes
      companions(i) = static_cast<float>(i);
      pairs.emplace_back(keys(i), companions(i));
    }
    sort_keyed(keys, companions, n);
    std::vector<std::pair<float, float>> sorted;
    for (std::int32_t i = 1; i <= n; ++i) sorted.emplace_back(keys(i), companions(i));
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(),
                               [](const auto& a, const auto& b) { return a.first < b.first; }));
    std::sort(pairs.begin(), pairs.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, pairs) << "n " << n;
  }
}

}  // namespace
}  // namespace kervantis
