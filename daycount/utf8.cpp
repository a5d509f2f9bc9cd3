/*
 * Decodes the character at the start of a text: the lead byte sets the length, the following bytes
 * add six bits each, and the finished value is checked last.
 */
#include "daycount/utf8.h"

namespace daycount {

std::optional<Decoded> DecodeUtf8(std::string_view text) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return Decoded{lead, 1};
  std::size_t length = 0;
  char32_t codePoint = 0;
  // The smallest value that needs this length. E0 80 80 gives 0, below 0x800, and is refused as
  // overlong; F4 90 80 80 passes the lead byte test but gives 0x110000, which the upper limit
  // catches.
  char32_t lowest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, codePoint = lead & 0x1F, lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, codePoint = lead & 0x0F, lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, codePoint = lead & 0x07, lowest = 0x10000;
  } else {
    return std::nullopt;
  }
  if (text.size() < length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
    codePoint = (codePoint << 6) | (byte(i) & 0x3F);
  }
  const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  if (codePoint < lowest || surrogate || codePoint > 0x10FFFF) return std::nullopt;
  return Decoded{codePoint, length};
}

}  // namespace daycount
