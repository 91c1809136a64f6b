// Format texts checked, when the program is built, against the kinds of the
// values written or the variables read under them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

#include "console/descriptor_walk.h"
#include "console/format_text.h"

namespace console {

// The kind of a value written or a variable read.
enum class ItemKind : std::uint8_t { integer, real, text };

// Whether an item of kind k may stand under descriptor d (I integer, F and G
// real, A text).
constexpr bool fits(const Descriptor& d, ItemKind k) {
  switch (d.kind) {
    case DescriptorKind::integer:
      return k == ItemKind::integer;
    case DescriptorKind::fixed:
    case DescriptorKind::general:
      return k == ItemKind::real;
    case DescriptorKind::text:
      return k == ItemKind::text;
    default:
      return false;
  }
}

// Whether every item, in the order the scan meets them, fits its descriptor.
constexpr bool kinds_fit(FormatText format, std::span<const ItemKind> kinds) {
  DescriptorWalk walk(format, kinds.size());
  for (;;) {
    const WalkStep step = walk.next();
    if (step.what == WalkStep::What::done) return true;
    if (step.what == WalkStep::What::item && !fits(*step.descriptor, kinds[step.item]))
      return false;
  }
}

// The kind an argument of type T is written or read as: reals, whole numbers,
// and texts (a char variable is a text of one character).
template <class T>
inline constexpr ItemKind item_kind_of =
    std::is_floating_point_v<T>                         ? ItemKind::real
    : std::is_integral_v<T> && !std::is_same_v<T, char> ? ItemKind::integer
                                                        : ItemKind::text;

// Reached only while a CheckedFormat is built at compile time, so calling it
// stops the build: an item's kind does not fit its edit descriptor.
inline void an_item_does_not_fit_its_edit_descriptor() {}

// A format text checked when the program is built against the kinds of the
// items T... written or read under it, in the manner of a checked format
// string: a real under an I descriptor or a text under an F is a build error.
// A text without items needs no check and may also be a run-time view.
template <class... T>
class CheckedFormat {
 public:
  template <int N>
    requires(sizeof...(T) > 0)
  consteval CheckedFormat(const FormatTable<N>& format) : format_(format.view()) {  // NOLINT
    constexpr ItemKind kinds[] = {item_kind_of<std::remove_cvref_t<T>>...};
    if (!kinds_fit(format_, kinds)) an_item_does_not_fit_its_edit_descriptor();
  }
  template <int N>
    requires(sizeof...(T) == 0)
  constexpr CheckedFormat(const FormatTable<N>& format) : format_(format.view()) {}  // NOLINT
  constexpr CheckedFormat(FormatText format)                                         // NOLINT
    requires(sizeof...(T) == 0)
      : format_(format) {}

  constexpr FormatText text() const { return format_; }

 private:
  FormatText format_;
};

}  // namespace console
