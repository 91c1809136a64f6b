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
// stops the build; at run time it is std::invalid_argument. The text is read
// item by item: a literal, a group's opening or closing, or one descriptor
// with its repeat count; the checks of the whole table come last.
class Parser {
 public:
  constexpr Parser(std::string_view text, Descriptor* items, int capacity)
      : source_(text), items_(items), capacity_(capacity) {}

  constexpr ParsedShape run() {
    skip_blanks();
    if (at_end() || source_[pos_] != '(') fail("a format text begins with (");
    ++pos_;
    while (parse_item()) {
    }
    skip_blanks();
    if (!at_end()) fail("characters after the closing )");
    check_dollar();
    return {count_, reversion_start(), ends_open()};
  }

 private:
  static constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
  static constexpr char upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

  [[noreturn]] static void fail(const char* why) { throw std::invalid_argument(why); }

  constexpr bool at_end() const { return pos_ >= source_.size(); }

  // The position of the first character from pos_ that is not a blank.
  constexpr std::size_t next_non_blank() const {
    std::size_t next = pos_;
    while (next < source_.size() && (source_[next] == ' ' || source_[next] == '\t')) ++next;
    return next;
  }

  constexpr void skip_blanks() { pos_ = next_non_blank(); }

  // A decimal number; blanks between its digits carry no meaning.
  constexpr int read_number() {
    skip_blanks();
    if (at_end() || !is_digit(source_[pos_])) fail("a number is missing");
    int value = 0;
    for (;;) {
      value = value * 10 + (source_[pos_] - '0');
      if (value > 9999) fail("a number is too large");
      ++pos_;
      const std::size_t next = next_non_blank();
      if (next >= source_.size() || !is_digit(source_[next])) break;
      pos_ = next;
    }
    return value;
  }

  constexpr Descriptor& push(DescriptorKind kind) {
    if (count_ >= capacity_) fail("too many edit descriptors");
    items_[count_] = Descriptor{};
    items_[count_].kind = kind;
    return items_[count_++];
  }

  // One item of the text; false once the outermost ")" is passed.
  constexpr bool parse_item() {
    skip_blanks();
    if (at_end()) fail("the closing ) is missing");
    switch (source_[pos_]) {
      case ',':
        ++pos_;
        return true;
      case '\'':
        parse_literal();
        return true;
      case '/':
        ++pos_;
        push(DescriptorKind::slash);
        return true;
      case ':':
        ++pos_;
        push(DescriptorKind::colon);
        return true;
      case '$':
        ++pos_;
        push(DescriptorKind::dollar);
        return true;
      case ')':
        ++pos_;
        if (depth_ == 0) return false;  // the outermost group's end
        close_group();
        return true;
      default:
        parse_descriptor();
        return true;
    }
  }

  // 'text', where a doubled apostrophe stands for one.
  constexpr void parse_literal() {
    const std::size_t start = ++pos_;
    bool doubled = false;
    for (;;) {
      if (at_end()) fail("a literal is not closed");
      if (source_[pos_] == '\'') {
        if (pos_ + 1 < source_.size() && source_[pos_ + 1] == '\'') {
          doubled = true;
          pos_ += 2;
          continue;
        }
        break;
      }
      ++pos_;
    }
    Descriptor& d = push(DescriptorKind::literal);
    d.literal = source_.substr(start, pos_ - start);
    d.literal_has_doubled_quote = doubled;
    ++pos_;
  }

  // r( : a group's opening, its repeat count kept, its closing found later.
  constexpr void open_group(int repeat) {
    if (depth_ >= max_depth) fail("groups nest too deep");
    Descriptor& d = push(DescriptorKind::group_open);
    d.repeat = static_cast<std::int16_t>(repeat);
    open_stack_[static_cast<std::size_t>(++depth_)] = count_ - 1;
  }

  // ) of an inner group: each end names the other.
  constexpr void close_group() {
    Descriptor& d = push(DescriptorKind::group_close);
    const int open = open_stack_[static_cast<std::size_t>(depth_--)];
    d.partner = static_cast<std::int16_t>(open);
    items_[open].partner = static_cast<std::int16_t>(count_ - 1);
  }

  // An optional repeat count, then a group's opening, nX, BN, or a data
  // descriptor Iw, Fw.d, Gw.d, Aw or A.
  constexpr void parse_descriptor() {
    int repeat = 1;
    const bool has_repeat = is_digit(source_[pos_]);
    if (has_repeat) {
      repeat = read_number();
      skip_blanks();
    }
    if (at_end()) fail("a descriptor is cut short");
    const char c = upper(source_[pos_]);
    if (has_repeat && repeat < 1) fail("a repeat count is at least 1");
    ++pos_;
    switch (c) {
      case '(':
        open_group(repeat);
        return;
      case 'X':
        push(DescriptorKind::blanks).width = static_cast<std::int16_t>(repeat);
        return;
      case 'B':
        skip_blanks();
        if (has_repeat || at_end() || upper(source_[pos_]) != 'N') fail("only BN begins with B");
        ++pos_;
        push(DescriptorKind::blank_null);
        return;
      case 'I':
        return parse_field(DescriptorKind::integer, repeat);
      case 'F':
        return parse_field(DescriptorKind::fixed, repeat);
      case 'G':
        return parse_field(DescriptorKind::general, repeat);
      case 'A':
        return parse_field(DescriptorKind::text, repeat);
      default:
        fail("an unknown edit descriptor");
    }
  }

  // The width (and for F and G the decimals) of a data descriptor; A alone
  // is as wide as its value.
  constexpr void parse_field(DescriptorKind kind, int repeat) {
    int width = 0;
    int decimals = 0;
    if (const std::size_t next = next_non_blank();
        next < source_.size() && is_digit(source_[next])) {
      width = read_number();
      if (width < 1) fail("a field width is at least 1");
    } else if (kind != DescriptorKind::text) {
      fail("I, F and G need a width");
    }
    if (kind == DescriptorKind::fixed || kind == DescriptorKind::general) {
      skip_blanks();
      if (at_end() || source_[pos_] != '.') fail("F and G need .d");
      ++pos_;
      decimals = read_number();
    }
    Descriptor& d = push(kind);
    d.repeat = static_cast<std::int16_t>(repeat);
    d.width = static_cast<std::int16_t>(width);
    d.decimals = static_cast<std::int16_t>(decimals);
  }

  constexpr void check_dollar() const {
    for (int k = 0; k < count_; ++k) {
      if (items_[k].kind == DescriptorKind::dollar && k != count_ - 1)
        fail("$ stands only at the end");
    }
  }

  constexpr bool ends_open() const {
    return count_ > 0 && items_[count_ - 1].kind == DescriptorKind::dollar;
  }

  // Reversion resumes at the last outermost group that holds a data
  // descriptor, or -1 when none does (the whole text is used again).
  constexpr int reversion_start() const {
    int start = -1;
    int level = 0;
    for (int k = 0; k < count_; ++k) {
      if (items_[k].kind == DescriptorKind::group_open) {
        if (level == 0) {
          bool has_data = false;
          for (int m = k + 1; m < items_[k].partner; ++m)
            has_data = has_data || items_[m].is_data();
          if (has_data) start = k;
        }
        ++level;
      } else if (items_[k].kind == DescriptorKind::group_close) {
        --level;
      }
    }
    return start;
  }

  std::string_view source_;
  Descriptor* items_;
  int capacity_;
  std::size_t pos_ = 0;
  std::array<int, max_depth + 1> open_stack_{};
  int depth_ = 0;
  int count_ = 0;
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
