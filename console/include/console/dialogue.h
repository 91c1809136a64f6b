// The dialogue vocabulary every program asks and lists through: the texts
// answers are read under, a question with the values it shows, asking for a
// letter, a yes or no, numbers in range, numbers in a field, and lines of
// text, and mirroring a record to the screen and a session file.
//
// Every ask writes its question, reads into the caller's own variables, checks
// the answer and asks again until it passes. Numbers are read into the
// variables the dialogue keeps, so a null value or a slash leaves them as the
// previous answer set them. The recovery the program names is that of the
// read: a read that the recovery returns (a failed read, or the end of the
// input where the recovery returns it) writes the question again, or, where
// the program says so, goes back to the caller's own point. A read without
// recovery ends the run with the error report as any read does; once the
// console's input has ended, a further read always ends the run, so no
// question is asked again without end.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>
#include <type_traits>

#include "console/console.h"

namespace console {

// ---------------------------------------------------------------------------
// The texts answers are read under.
inline constexpr auto kOneCharacter = format_text<"(A1)">;          // a one-letter answer
inline constexpr auto kWholeLine = format_text<"(A)">;              // a name, label or model line
inline constexpr auto kWholeNumberField = format_text<"(BN,I10)">;  // a whole number in 10 columns
inline constexpr auto kRealField = format_text<"(BN,F18.0)">;       // a real in 18 columns

// ---------------------------------------------------------------------------
// A question: the text written each time an answer is asked for, with the
// values it shows (a limit, a row number, a factor's letter), their kinds
// checked against its descriptors when the program is built.
class Question {
 public:
  static constexpr std::size_t max_values = 3;

  template <int N>
  constexpr Question(const FormatTable<N>& text) : text_(text.view()) {}  // NOLINT
  constexpr Question(FormatText text) : text_(text) {}                    // NOLINT
  template <class... V>
    requires(sizeof...(V) >= 1 && sizeof...(V) <= max_values &&
             (std::constructible_from<Value, const V&> && ...))
  Question(CheckedFormat<std::type_identity_t<V>...> text, const V&... values)
      : text_(text.text()), values_{Value(values)...}, count_(sizeof...(V)) {}

  // Writes the question to out_unit.
  void write(Unit& out_unit) const;

 private:
  FormatText text_;
  std::array<Value, max_values> values_{};
  std::size_t count_ = 0;
};

// What a question does when its read comes back through the recovery.
enum class Unreadable : std::uint8_t {
  ask_again,  // the question is written and read again
  give_back,  // the caller goes on at its own point (a menu that lists its options again)
};

// ---------------------------------------------------------------------------
// Letters.

// One of the letters offered (capitals or digits; a small letter is taken for
// its capital), read under "(A1)": only the first character of the typed line
// counts, and any other character asks again without a word. Returns the
// letter as offered.
char ask_letter(Unit& in_unit, Unit& out_unit, const Question& question, std::string_view offered,
                Recovery recovery);

// A question answered yes or no under "(A1)": "Y" or "y" is yes, any other
// character no. With Unreadable::give_back a read the recovery returns is no.
bool ask_yes(Unit& in_unit, Unit& out_unit, const Question& question, Recovery recovery,
             Unreadable unreadable = Unreadable::ask_again);

// ---------------------------------------------------------------------------
// Numbers.

// Free-form numbers (read_list) into the caller's variables, asked again until
// the read succeeds and check() holds; check sees the variables themselves and
// may write a word before the question comes again (no check: any numbers
// that read). Returns ok, or with Unreadable::give_back the status of a read
// the recovery returned.
ReadStatus ask_numbers(Unit& in_unit, Unit& out_unit, const Question& question, Recovery recovery,
                       std::span<const ReadItem> numbers, const std::function<bool()>& check = {},
                       Unreadable unreadable = Unreadable::ask_again);

inline ReadStatus ask_numbers(Unit& in_unit, Unit& out_unit, const Question& question,
                              Recovery recovery, std::initializer_list<ReadItem> numbers,
                              const std::function<bool()>& check = {},
                              Unreadable unreadable = Unreadable::ask_again) {
  return ask_numbers(in_unit, out_unit, question, recovery,
                     std::span<const ReadItem>(numbers.begin(), numbers.size()), check, unreadable);
}

// One number, a whole number or a real, asked again until accept(value) holds.
template <class T, std::predicate<T> Accept>
  requires(std::same_as<T, std::int32_t> || std::same_as<T, float>)
ReadStatus ask_number(Unit& in_unit, Unit& out_unit, const Question& question, Recovery recovery,
                      T& value, Accept accept, Unreadable unreadable = Unreadable::ask_again) {
  return ask_numbers(
      in_unit, out_unit, question, recovery, {ReadItem(value)}, [&] { return accept(value); },
      unreadable);
}

// One number asked again until lo <= value <= hi.
template <class T>
  requires(std::same_as<T, std::int32_t> || std::same_as<T, float>)
ReadStatus ask_number(Unit& in_unit, Unit& out_unit, const Question& question, Recovery recovery,
                      T& value, std::type_identity_t<T> lo, std::type_identity_t<T> hi,
                      Unreadable unreadable = Unreadable::ask_again) {
  return ask_number(
      in_unit, out_unit, question, recovery, value, [lo, hi](T v) { return v >= lo && v <= hi; },
      unreadable);
}

// One number, any value that reads.
template <class T>
  requires(std::same_as<T, std::int32_t> || std::same_as<T, float>)
ReadStatus ask_number(Unit& in_unit, Unit& out_unit, const Question& question, Recovery recovery,
                      T& value) {
  return ask_numbers(in_unit, out_unit, question, recovery, {ReadItem(value)});
}

// One number read in a field: "(BN,I10)" into a whole number, "(BN,F18.0)"
// into a real (blanks ignored, so an empty answer reads as 0), asked again
// until the read succeeds and check() holds.
ReadStatus ask_number_field(Unit& in_unit, Unit& out_unit, const Question& question,
                            Recovery recovery, ReadItem number,
                            const std::function<bool()>& check = {});

// ---------------------------------------------------------------------------
// Lines of text.

// Texts one per typed line under "(A)" (each cut or blank-padded to its
// length), after the question written once; a read the recovery returns asks
// for all of them again. line_at(i) names text i, i = 0..count-1.
ReadStatus ask_lines(Unit& in_unit, Unit& out_unit, const Question& question, Recovery recovery,
                     std::size_t count, const std::function<ReadItem(std::size_t)>& line_at);

template <std::size_t N>
ReadStatus ask_lines(Unit& in_unit, Unit& out_unit, const Question& question, Recovery recovery,
                     std::span<FixedText<N>> lines) {
  return ask_lines(in_unit, out_unit, question, recovery, lines.size(),
                   [lines](std::size_t i) { return ReadItem(lines[i]); });
}

// A file name is asked with ask_file_name (console.h): a name too long for
// the program's name field is refused with a word and asked again.

// ---------------------------------------------------------------------------
// Mirroring: a record shown on the screen and copied, with the same layout and
// values, to the session file when the run keeps one.
class Mirror {
 public:
  // The screen alone.
  Mirror(Unit& screen) : screen_(&screen) {}  // NOLINT: a unit is a mirror without a copy
  // The screen, and the session unit when keeping is true.
  Mirror(Unit& screen, Unit& session, bool keeping)
      : screen_(&screen), session_(keeping ? &session : nullptr) {}

  Unit& screen() const { return *screen_; }
  Unit* session() const { return session_; }  // null when no session file is kept

 private:
  Unit* screen_;
  Unit* session_ = nullptr;
};

// The record on the screen, then in the session file. A stop signal that
// comes in between is honoured after both copies, so that no line shown is
// missing from the file.
void write_mirrored(const Mirror& to, FormatText format, std::span<const Value> values);

template <class... V>
  requires(std::constructible_from<Value, const V&> && ...)
void write_mirrored(const Mirror& to, CheckedFormat<std::type_identity_t<V>...> format,
                    const V&... values) {
  // The kinds are checked with the format; the values go on as a list.
  const std::array<Value, sizeof...(V)> listed{Value(values)...};
  write_mirrored(to, format.text(), std::span<const Value>(listed));
}

// The record in the session file only (a prompt copied once, however often the
// screen asks again).
template <class... V>
  requires(std::constructible_from<Value, const V&> && ...)
void copy_to_session(const Mirror& to, CheckedFormat<std::type_identity_t<V>...> format,
                     const V&... values) {
  if (to.session() != nullptr) write_formatted(*to.session(), format, values...);
}

}  // namespace console
