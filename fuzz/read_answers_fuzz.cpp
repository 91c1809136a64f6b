// Typed answers taken apart by read_list and read_formatted over arbitrary
// lines. The first byte chooses the first kind of read and the recovery; the
// rest is the keyboard. Reads follow one another, cycling through the kinds,
// until the input ends. The first read is also checked against the value the
// first line must give, for the plain forms whose value is beyond doubt.
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "console/console.h"
#include "harness.h"

namespace {

using console::ReadStatus;
using console::Recovery;

constexpr auto kOneCharacter = console::format_text<"(A1)">;
constexpr auto kText = console::format_text<"(A)">;
constexpr auto kInteger = console::format_text<"(BN,I10)">;
constexpr auto kReal = console::format_text<"(BN,F18.0)">;

constexpr int read_kinds = 8;
constexpr int max_reads = 64;

// The first line of the keyboard, when it is a complete line of printable
// characters that the console accepts as one record.
bool plain_first_line(std::string_view keyboard, std::string_view& line) {
  const std::size_t end = keyboard.find('\n');
  if (end == std::string_view::npos || end > console::Console::max_typed_line) return false;
  line = keyboard.substr(0, end);
  for (char c : line) {
    if (c < ' ' || c > '~') return false;
  }
  return true;
}

std::string without_blanks(std::string_view field) {
  std::string kept;
  for (char c : field) {
    if (c != ' ') kept.push_back(c);
  }
  return kept;
}

// The line's only word between blanks, or nothing when it has none or several.
std::string sole_token(std::string_view line) {
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = line.find_last_not_of(' ');
  std::string token(line.substr(first, last - first + 1));
  if (token.find(' ') != std::string::npos) return {};
  return token;
}

// A whole number of optional sign and digits that fits in 32 bits.
bool plain_integer(const std::string& text, std::int32_t& value) {
  std::size_t i = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
  if (i == text.size()) return false;
  for (std::size_t k = i; k < text.size(); ++k) {
    if (text[k] < '0' || text[k] > '9') return false;
  }
  errno = 0;
  const long long v = std::strtoll(text.c_str(), nullptr, 10);
  if (errno != 0 || v < std::numeric_limits<std::int32_t>::min() ||
      v > std::numeric_limits<std::int32_t>::max()) {
    return false;
  }
  value = static_cast<std::int32_t>(v);
  return true;
}

// A plain decimal number (sign, digits, one point, no exponent) well inside the
// normal single-precision range.
bool plain_real(const std::string& text, float& value) {
  std::size_t i = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
  int digits = 0;
  int points = 0;
  for (std::size_t k = i; k < text.size(); ++k) {
    if (text[k] >= '0' && text[k] <= '9') {
      ++digits;
    } else if (text[k] == '.') {
      ++points;
    } else {
      return false;
    }
  }
  if (digits == 0 || points > 1 || digits > 30) return false;
  const float v = std::strtof(text.c_str(), nullptr);
  if (v != 0.0f && (std::fabs(v) < 1e-30f || std::fabs(v) > 1e30f)) return false;
  value = v;
  return true;
}

// The value read may differ from the correctly rounded one by one unit in the
// last place at most.
bool near(float got, float want) { return got == want || std::nextafter(want, got) == got; }

void check_first_read(int kind, ReadStatus status, std::string_view line, char c,
                      const console::FixedText<8>& text, std::int32_t integer, float real) {
  switch (kind) {
    case 0: {  // "(A1)": the first character, a blank for an empty line
      fuzz::require(status == ReadStatus::ok, "(A1) refused a plain line");
      fuzz::require(c == (line.empty() ? ' ' : line[0]), "(A1) took the wrong character");
      break;
    }
    case 1: {  // "(A)" into 8 characters: the first 8, blank-padded
      fuzz::require(status == ReadStatus::ok, "(A) refused a plain line");
      fuzz::require(text == console::FixedText<8>(line), "(A) took the wrong text");
      break;
    }
    case 2: {  // "(BN,I10)": the first ten positions, blanks ignored
      const std::string field = without_blanks(line.substr(0, 10));
      std::int32_t want = 0;
      if (field.empty()) {
        fuzz::require(status == ReadStatus::ok && integer == 0, "(BN,I10) blank field not 0");
      } else if (plain_integer(field, want)) {
        fuzz::require(status == ReadStatus::ok && integer == want, "(BN,I10) wrong value");
      }
      break;
    }
    case 3: {  // "(BN,F18.0)": the first eighteen positions, blanks ignored
      const std::string field = without_blanks(line.substr(0, 18));
      float want = 0.0f;
      if (field.empty()) {
        fuzz::require(status == ReadStatus::ok && real == 0.0f, "(BN,F18.0) blank field not 0");
      } else if (plain_real(field, want)) {
        fuzz::require(status == ReadStatus::ok && near(real, want), "(BN,F18.0) wrong value");
      }
      break;
    }
    case 4: {  // read_list of one integer: a line holding one plain whole number
      std::int32_t want = 0;
      const std::string token = sole_token(line);
      if (!token.empty() && plain_integer(token, want)) {
        fuzz::require(status == ReadStatus::ok && integer == want, "read_list wrong integer");
      }
      break;
    }
    case 5: {  // read_list of one real: a line holding one plain decimal number
      float want = 0.0f;
      const std::string token = sole_token(line);
      if (!token.empty() && plain_real(token, want)) {
        fuzz::require(status == ReadStatus::ok && near(real, want), "read_list wrong real");
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int first_kind = data[0] % read_kinds;
  const Recovery recovery = static_cast<Recovery>((data[0] / read_kinds) % 4);
  const std::string keyboard =
      fuzz::bounded_answers(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));

  fuzz::BoundedSink screen_sink(fuzz::max_output_bytes);
  fuzz::BoundedSink error_sink(fuzz::max_output_bytes);
  console::testing::Session session(keyboard, {.folder = fuzz::scratch_folder().path(),
                                               .screen = &screen_sink,
                                               .error_output = &error_sink});

  std::string_view first_line;
  const bool checkable = plain_first_line(keyboard, first_line);

  const int status = session.run([&](console::Console& c) {
    for (int n = 0; n < max_reads; ++n) {
      const int kind = (first_kind + n) % read_kinds;
      char one = '?';
      console::FixedText<8> text("????????");
      console::FixedText<3> labels[3];
      std::int32_t integer = -7;
      std::int32_t more[3] = {-7, -7, -7};
      float real = -7.0f;
      float reals[2] = {-7.0f, -7.0f};
      ReadStatus got = ReadStatus::ok;
      switch (kind) {
        case 0:
          got = console::read_formatted(c.user(), kOneCharacter, recovery, one);
          break;
        case 1:
          got = console::read_formatted(c.user(), kText, recovery, text);
          break;
        case 2:
          got = console::read_formatted(c.user(), kInteger, recovery, integer);
          break;
        case 3:
          got = console::read_formatted(c.user(), kReal, recovery, real);
          break;
        case 4:
          got = console::read_list(c.user(), recovery, integer);
          break;
        case 5:
          got = console::read_list(c.user(), recovery, real);
          break;
        case 6:
          got =
              console::read_list(c.user(), recovery, more[0], reals[0], more[1], reals[1], more[2]);
          break;
        default:
          got = console::read_formatted(c.user(), kText, recovery, labels[0], labels[1], labels[2]);
          break;
      }
      if (n == 0 && checkable) check_first_read(kind, got, first_line, one, text, integer, real);
      if (got == ReadStatus::ended) return;
    }
  });
  fuzz::require(status == 0 || status == 2, "a read ended the run with a stop message");
  return 0;
}
