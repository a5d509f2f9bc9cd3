#pragma once

#include <cstddef>
#include <string_view>

// How much of a text a box takes when the text is longer than the box allows: the one rule by
// which both windows cut whatever comes into a box, with no toolkit in it.
namespace harusem {

// Whether the UTF-16 code unit is the first half of a surrogate pair.
constexpr bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

// How many of the first UTF-16 code units of `text` a box takes that holds at most `limit`:
// all of them when they fit, else `limit`, or one fewer where the cut would leave the first
// half of a surrogate pair without its second. A text that fits is never cut, even where it
// ends in half a pair: that half is the user's own, and the day count says it is no digit.
// `CodeUnit` is any 16-bit character type: char16_t, or wchar_t on Windows.
//   UnitsThatFit(u"ab😀"sv, 3) == 2, UnitsThatFit(u"ab😀"sv, 4) == 4,
//   UnitsThatFit(u"1990"sv, 1'024) == 4
template <typename CodeUnit>
requires(sizeof(CodeUnit) == 2) constexpr std::size_t
    UnitsThatFit(std::basic_string_view<CodeUnit> text, std::size_t limit) {
  if (text.size() <= limit) return text.size();
  if (limit > 0 && IsHighSurrogate(text[limit - 1])) return limit - 1;
  return limit;
}

}  // namespace harusem
