// Records laid out by write_formatted under arbitrary format texts, with values
// of every kind at the edges of their ranges (NaN, infinities, the largest and
// smallest reals and integers), on the console and in a disk file. The first
// line of the input is the format text; the rest gives the values, five bytes
// each (a kind, then four bytes of an integer or of a real's bits).
//
// Format texts of the programs are fixed and small; so that the harness's
// bound on output means something, a text here has at most one level of groups
// and no count above 99.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "harness.h"

namespace {

constexpr std::size_t max_format_length = 200;
constexpr std::size_t max_values = 24;

bool small_enough(std::string_view text) {
  int depth = 0;
  int number = 0;
  for (char c : text) {
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (depth > 2) return false;
    number = (c >= '0' && c <= '9') ? number * 10 + (c - '0') : 0;
    if (number > 99) return false;
  }
  return true;
}

constexpr std::string_view texts[] = {
    "", "A", "Placebo", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", "'quoted'", "   "};

console::Value value_from(const std::uint8_t* bytes) {
  std::uint32_t payload = 0;
  std::memcpy(&payload, bytes + 1, sizeof payload);
  switch (bytes[0] % 4) {
    case 0:
      return console::Value(static_cast<std::int32_t>(payload));
    case 1:
      return console::Value(std::bit_cast<float>(payload));
    case 2: {
      constexpr float edges[] = {0.0f,
                                 -0.0f,
                                 std::numeric_limits<float>::max(),
                                 -std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::quiet_NaN(),
                                 0.5f,
                                 -0.05f,
                                 9.99995f,
                                 99999.5f,
                                 1e10f};
      return console::Value(edges[payload % std::size(edges)]);
    }
    default:
      return console::Value(texts[payload % std::size(texts)]);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t end = input.find('\n');
  if (end == std::string_view::npos || end > max_format_length) return 0;
  const std::string format_source(input.substr(0, end));
  if (!small_enough(format_source)) return 0;
  std::optional<console::RuntimeFormatTable> format;
  try {
    format.emplace(format_source);
  } catch (const std::invalid_argument&) {
    return 0;  // a malformed text is refused, as the build refuses it
  }

  std::vector<console::Value> values;
  for (std::size_t at = end + 1; at + 5 <= size && values.size() < max_values; at += 5) {
    values.push_back(value_from(data + at));
  }

  const console::testing::ScratchFolder& scratch = fuzz::scratch_folder();
  scratch.empty();
  fuzz::BoundedSink screen_sink(fuzz::max_output_bytes);
  fuzz::BoundedSink error_sink(fuzz::max_output_bytes);
  console::testing::Session session(
      {}, {.folder = scratch.path(), .screen = &screen_sink, .error_output = &error_sink});
  const int status = session.run([&](console::Console& c) {
    console::write_formatted(c.user(), *format, values);
    console::write_formatted(c.user(), *format, values);
    if (console::open_unit(c.unit(10), "records.txt", console::Direction::write) == 0) {
      console::write_formatted(c.unit(10), *format, values);
      console::write_formatted(c.unit(10), *format, values);
    }
  });
  fuzz::require(status == 0 || status == 2, "writing ended the run with a stop message");
  fuzz::require(!session.con.unit(10).is_connected(), "the file left connected after the run");
  return 0;
}
