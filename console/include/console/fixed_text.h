// A text variable of a fixed declared length, always blank-padded, as the
// dialogues declare their names, labels and one-letter answers.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace console {

template <std::size_t N>
class FixedText {
 public:
  static_assert(N >= 1, "a text variable holds at least one character");

  constexpr FixedText() { chars_.fill(' '); }
  // Copies the first N characters of text and pads the rest with blanks.
  constexpr FixedText(std::string_view text) { assign(text); }  // NOLINT: implicit by design

  constexpr void assign(std::string_view text) {
    for (std::size_t i = 0; i < N; ++i) chars_[i] = i < text.size() ? text[i] : ' ';
  }

  static constexpr std::size_t size() { return N; }
  constexpr char* data() { return chars_.data(); }
  constexpr const char* data() const { return chars_.data(); }

  // 0-based access to the characters.
  constexpr char& operator[](std::size_t i) { return chars_[i]; }
  constexpr char operator[](std::size_t i) const { return chars_[i]; }

  // The whole declared length, trailing blanks included.
  constexpr std::string_view view() const { return {chars_.data(), N}; }
  constexpr operator std::string_view() const { return view(); }  // NOLINT

  // The text without its trailing blanks.
  constexpr std::string_view trimmed() const {
    std::size_t n = N;
    while (n > 0 && chars_[n - 1] == ' ') --n;
    return {chars_.data(), n};
  }

  constexpr bool is_blank() const { return trimmed().empty(); }

  friend constexpr bool operator==(const FixedText& a, const FixedText& b) {
    return a.chars_ == b.chars_;
  }

 private:
  std::array<char, N> chars_{};
};

}  // namespace console
