// A menu's options list as one FormatText, made from its table of options
// when the program is built: the heading and first option, then for each row
// "/'<indent>N -- <words>'" numbered on from 2, then the closing text. The
// menus keep their options in one table each, so that an option is added by
// adding its row. Internal to the program's library.
#pragma once

#include <cstddef>
#include <string_view>

#include "console/console.h"
#include "console/format_text.h"

namespace mulberan {

// One option of a menu after its first (EXIT, RETURN): its words in the list
// (in the edit notation, '' for an apostrophe) and its dialogue.
struct MenuOption {
  std::string_view text;
  void (*dialogue)(console::Unit& in_unit, console::Unit& out_unit);
};

// What a list writes around its rows, in the edit notation.
struct MenuListLayout {
  std::string_view head;    // "(/' Your options are:'//'   1 -- EXIT'"
  std::string_view indent;  // the blanks before each number
  std::string_view tail;    // "/)"
};

template <std::size_t L>
struct MenuListChars {
  char chars[L] = {};
};

// The length of the list's text with its closing 0, as a literal's.
template <const MenuListLayout& layout, const auto& options>
constexpr std::size_t menu_list_length() {
  std::size_t length = layout.head.size() + layout.tail.size() + 1;
  for (const auto& option : options) {
    length += 2 + layout.indent.size() + 5 + option.text.size() + 1;  // /'    N -- ...'
  }
  return length;
}

template <const MenuListLayout& layout, const auto& options>
constexpr MenuListChars<menu_list_length<layout, options>()> menu_list_chars() {
  static_assert(std::size(options) <= 8, "the list numbers its options with one digit");
  MenuListChars<menu_list_length<layout, options>()> list;
  std::size_t at = 0;
  const auto put = [&](std::string_view piece) {
    for (const char c : piece) list.chars[at++] = c;
  };
  put(layout.head);
  char number = '2';
  for (const auto& option : options) {
    put("/'");
    put(layout.indent);
    list.chars[at++] = number++;
    put(" -- ");
    put(option.text);
    put("'");
  }
  put(layout.tail);
  return list;
}

template <const MenuListLayout& layout, const auto& options>
inline constexpr auto menu_list_text = menu_list_chars<layout, options>();

// The options list of a menu: layout around the rows of options.
template <const MenuListLayout& layout, const auto& options>
inline constexpr auto menu_list =
    console::format_text<console::FormatLiteral(menu_list_text<layout, options>.chars)>;

}  // namespace mulberan
