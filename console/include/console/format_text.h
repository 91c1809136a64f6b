// A layout in the edit notation, parsed once into a table of edit descriptors.
// format_text<"..."> parses at compile time into a FormatTable holding exactly
// as many descriptors as the text has, so a malformed text is a build error;
// FormatText is the view of any table that writing and reading take.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>

namespace console {

enum class DescriptorKind : std::uint8_t {
  literal,      // 'text'  (doubled apostrophes stand for one)
  blanks,       // nX
  slash,        // /      ends the record
  colon,        // :      stops when no value remains
  dollar,       // $      the last record is left open
  integer,      // Iw
  fixed,        // Fw.d
  general,      // Gw.d
  text,         // Aw, or A (width 0: as wide as the value)
  blank_null,   // BN     reading only: blanks are ignored
  group_open,   // (      with an optional repeat count
  group_close,  // )
};

struct Descriptor {
  DescriptorKind kind = DescriptorKind::literal;
  std::int16_t repeat = 1;    // rD and r( ... )
  std::int16_t width = 0;     // w of Iw, Fw.d, Gw.d, Aw; n of nX
  std::int16_t decimals = 0;  // d of Fw.d and Gw.d
  std::int16_t partner = -1;  // group_open <-> group_close index
  std::string_view literal;   // raw characters between the apostrophes
  bool literal_has_doubled_quote = false;

  constexpr bool is_data() const {
    return kind == DescriptorKind::integer || kind == DescriptorKind::fixed ||
           kind == DescriptorKind::general || kind == DescriptorKind::text;
  }
};

namespace format_parsing {

// What a parse gives besides the descriptors themselves.
struct ParsedShape {
  int count = 0;
  int reversion_start = -1;  // index of the group_open reversion resumes at, or -1
  bool ends_open = false;
};

inline constexpr int max_depth = 8;

// Parses text into items[0 .. capacity). Thrown at compile time, the error
// stops the build; at run time it is std::invalid_argument.
class Parser {
 public:
  constexpr Parser(std::string_view text, Descriptor* items, int capacity)
      : source_(text), items_(items), capacity_(capacity) {}

  constexpr ParsedShape run() {
    parse();
    return {count_, reversion_start_, ends_open_};
  }

 private:
  static constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
  static constexpr char upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

  [[noreturn]] static void fail(const char* why) { throw std::invalid_argument(why); }

  constexpr void skip_blanks(std::size_t& i) const {
    while (i < source_.size() && (source_[i] == ' ' || source_[i] == '\t')) ++i;
  }

  // A decimal number; blanks between its digits carry no meaning.
  constexpr int read_number(std::size_t& i) const {
    skip_blanks(i);
    if (i >= source_.size() || !is_digit(source_[i])) fail("a number is missing");
    int value = 0;
    for (;;) {
      value = value * 10 + (source_[i] - '0');
      if (value > 9999) fail("a number is too large");
      ++i;
      std::size_t j = i;
      skip_blanks(j);
      if (j >= source_.size() || !is_digit(source_[j])) break;
      i = j;
    }
    return value;
  }

  constexpr Descriptor& push(DescriptorKind kind) {
    if (count_ >= capacity_) fail("too many edit descriptors");
    items_[count_] = Descriptor{};
    items_[count_].kind = kind;
    return items_[count_++];
  }

  constexpr void parse() {
    std::size_t i = 0;
    skip_blanks(i);
    if (i >= source_.size() || source_[i] != '(') fail("a format text begins with (");
    ++i;
    std::array<int, max_depth + 1> open_stack{};
    int depth = 0;
    open_stack[0] = -1;
    bool closed = false;
    while (!closed) {
      skip_blanks(i);
      if (i >= source_.size()) fail("the closing ) is missing");
      char c = source_[i];
      if (c == ',') {
        ++i;
        continue;
      }
      if (c == '\'') {
        std::size_t start = ++i;
        bool doubled = false;
        for (;;) {
          if (i >= source_.size()) fail("a literal is not closed");
          if (source_[i] == '\'') {
            if (i + 1 < source_.size() && source_[i + 1] == '\'') {
              doubled = true;
              i += 2;
              continue;
            }
            break;
          }
          ++i;
        }
        Descriptor& d = push(DescriptorKind::literal);
        d.literal = source_.substr(start, i - start);
        d.literal_has_doubled_quote = doubled;
        ++i;
        continue;
      }
      if (c == '/') {
        push(DescriptorKind::slash);
        ++i;
        continue;
      }
      if (c == ':') {
        push(DescriptorKind::colon);
        ++i;
        continue;
      }
      if (c == '$') {
        push(DescriptorKind::dollar);
        ++i;
        continue;
      }
      if (c == ')') {
        ++i;
        if (depth == 0) {
          closed = true;
          break;
        }
        Descriptor& d = push(DescriptorKind::group_close);
        int open = open_stack[depth--];
        d.partner = static_cast<std::int16_t>(open);
        items_[open].partner = static_cast<std::int16_t>(count_ - 1);
        continue;
      }
      int repeat = 1;
      bool has_repeat = false;
      if (is_digit(c)) {
        repeat = read_number(i);
        has_repeat = true;
        skip_blanks(i);
      }
      if (i >= source_.size()) fail("a descriptor is cut short");
      c = upper(source_[i]);
      if (has_repeat && repeat < 1) fail("a repeat count is at least 1");
      if (c == '(') {
        ++i;
        if (depth >= max_depth) fail("groups nest too deep");
        Descriptor& d = push(DescriptorKind::group_open);
        d.repeat = static_cast<std::int16_t>(repeat);
        open_stack[++depth] = count_ - 1;
        continue;
      }
      if (c == 'X') {
        ++i;
        Descriptor& d = push(DescriptorKind::blanks);
        d.width = static_cast<std::int16_t>(repeat);
        continue;
      }
      if (c == 'B') {
        ++i;
        skip_blanks(i);
        if (has_repeat || i >= source_.size() || upper(source_[i]) != 'N')
          fail("only BN begins with B");
        ++i;
        push(DescriptorKind::blank_null);
        continue;
      }
      if (c == 'I' || c == 'F' || c == 'G' || c == 'A') {
        ++i;
        DescriptorKind kind = c == 'I'   ? DescriptorKind::integer
                              : c == 'F' ? DescriptorKind::fixed
                              : c == 'G' ? DescriptorKind::general
                                         : DescriptorKind::text;
        int width = 0;
        int decimals = 0;
        std::size_t j = i;
        skip_blanks(j);
        bool has_width = j < source_.size() && is_digit(source_[j]);
        if (has_width) {
          width = read_number(i);
          if (width < 1) fail("a field width is at least 1");
        } else if (kind != DescriptorKind::text) {
          fail("I, F and G need a width");
        }
        if (kind == DescriptorKind::fixed || kind == DescriptorKind::general) {
          skip_blanks(i);
          if (i >= source_.size() || source_[i] != '.') fail("F and G need .d");
          ++i;
          decimals = read_number(i);
        }
        Descriptor& d = push(kind);
        d.repeat = static_cast<std::int16_t>(repeat);
        d.width = static_cast<std::int16_t>(width);
        d.decimals = static_cast<std::int16_t>(decimals);
        continue;
      }
      fail("an unknown edit descriptor");
    }
    skip_blanks(i);
    if (i != source_.size()) fail("characters after the closing )");
    if (depth != 0) fail("a group is not closed");
    for (int k = 0; k < count_; ++k) {
      if (items_[k].kind == DescriptorKind::dollar && k != count_ - 1)
        fail("$ stands only at the end");
    }
    ends_open_ = count_ > 0 && items_[count_ - 1].kind == DescriptorKind::dollar;
    // Reversion resumes at the last outermost group that holds a data descriptor.
    reversion_start_ = -1;
    int level = 0;
    for (int k = 0; k < count_; ++k) {
      if (items_[k].kind == DescriptorKind::group_open) {
        if (level == 0) {
          bool has_data = false;
          for (int m = k + 1; m < items_[k].partner; ++m)
            has_data = has_data || items_[m].is_data();
          if (has_data) reversion_start_ = k;
        }
        ++level;
      } else if (items_[k].kind == DescriptorKind::group_close) {
        --level;
      }
    }
  }

  std::string_view source_;
  Descriptor* items_;
  int capacity_;
  int count_ = 0;
  int reversion_start_ = -1;
  bool ends_open_ = false;
};

// The number of descriptors of a text, found by parsing it into a scratch
// table as long as the text (a descriptor takes at least one character).
template <std::size_t L>
consteval int descriptor_count(std::string_view text) {
  std::array<Descriptor, L> scratch{};
  return Parser(text, scratch.data(), static_cast<int>(L)).run().count;
}

}  // namespace format_parsing

// A view of a parsed text: its source, its descriptors and where reversion
// resumes. Cheap to copy; valid while the table it views lives.
class FormatText {
 public:
  static constexpr int max_depth = format_parsing::max_depth;

  constexpr FormatText(std::string_view source, std::span<const Descriptor> items,
                       int reversion_start, bool ends_open)
      : source_(source), items_(items), reversion_start_(reversion_start), ends_open_(ends_open) {}

  constexpr std::string_view source() const { return source_; }
  constexpr int size() const { return static_cast<int>(items_.size()); }
  constexpr const Descriptor& operator[](int i) const {
    return items_[static_cast<std::size_t>(i)];
  }
  // Index of the group_open where reversion resumes, or -1 for the whole text.
  constexpr int reversion_start() const { return reversion_start_; }
  // True when the text's last descriptor is "$".
  constexpr bool ends_open() const { return ends_open_; }

 private:
  std::string_view source_;
  std::span<const Descriptor> items_;
  int reversion_start_ = -1;
  bool ends_open_ = false;
};

// A text parsed into a table of at most N descriptors. format_text<"..."> makes
// one of exactly the text's size at compile time; a text known only at run
// time is parsed into a table of a chosen capacity, and a text with more
// descriptors than that is refused like a malformed one.
template <int N>
class FormatTable {
 public:
  static_assert(N >= 0);
  static constexpr int capacity = N;

  constexpr explicit FormatTable(std::string_view text) : source_(text) {
    const format_parsing::ParsedShape shape = format_parsing::Parser(text, items_.data(), N).run();
    count_ = shape.count;
    reversion_start_ = shape.reversion_start;
    ends_open_ = shape.ends_open;
  }

  constexpr FormatText view() const {
    return FormatText(source_,
                      std::span<const Descriptor>(items_.data(), static_cast<std::size_t>(count_)),
                      reversion_start_, ends_open_);
  }
  constexpr operator FormatText() const { return view(); }  // NOLINT: a table is its view

  constexpr std::string_view source() const { return source_; }
  constexpr int size() const { return count_; }
  constexpr const Descriptor& operator[](int i) const {
    return items_[static_cast<std::size_t>(i)];
  }
  constexpr int reversion_start() const { return reversion_start_; }
  constexpr bool ends_open() const { return ends_open_; }

 private:
  std::string_view source_;
  std::array<Descriptor, static_cast<std::size_t>(N)> items_{};
  int count_ = 0;
  int reversion_start_ = -1;
  bool ends_open_ = false;
};

// A table for a text known only at run time, as large as any text needs.
using RuntimeFormatTable = FormatTable<96>;

// A string literal as a template argument, so that its descriptors can be
// counted before the table is made.
template <std::size_t L>
struct FormatLiteral {
  char chars[L] = {};
  consteval FormatLiteral(const char (&text)[L]) {  // NOLINT: implicit by design
    for (std::size_t i = 0; i < L; ++i) chars[i] = text[i];
  }
  constexpr std::string_view view() const { return {chars, L - 1}; }
};

// The table of a text known when the program is built, exactly as large as
// the text needs: inline constexpr auto kPrompt = format_text<"(' Name:  '$)">;
template <FormatLiteral S>
inline constexpr FormatTable<format_parsing::descriptor_count<sizeof(S.chars)>(S.view())>
    format_text{S.view()};

}  // namespace console
