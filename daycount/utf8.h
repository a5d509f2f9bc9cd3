#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace daycount {

// One character of a UTF-8 text: its code point, and how many bytes it takes there.
struct Decoded {
  char32_t codePoint;
  std::size_t length;
};

// The code point that starts `text`, which must not be empty, or nothing when its first bytes
// are no well-formed UTF-8: a stray continuation byte, a sequence cut short, an overlong form,
// a surrogate or a value beyond U+10FFFF.
//   DecodeUtf8("하루") == Decoded{U'하', 3}
//   DecodeUtf8("\xC0\x80") == nullopt   (an overlong zero)
std::optional<Decoded> DecodeUtf8(std::string_view text);

}  // namespace daycount
