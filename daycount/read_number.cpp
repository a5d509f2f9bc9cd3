#include "daycount/read_number.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "daycount/utf8.h"

namespace daycount {
namespace {

// Stands in for every character that can be part of no number, so that the grammar check
// below rejects it without having to know what it was.
constexpr char kForeign = '?';
constexpr char kBlank = ' ';

bool Within(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

// Unicode's White_Space characters.
bool IsWhiteSpace(char32_t c) {
  return c == U' ' || Within(c, U'\t', U'\r') || c == U'\u0085' || c == U'\u00A0' ||
         c == U'\u1680' || Within(c, U'\u2000', U'\u200A') || c == U'\u2028' || c == U'\u2029' ||
         c == U'\u202F' || c == U'\u205F' || c == U'\u3000';
}

// Format characters that draw nothing and that copying from web pages, spreadsheets, chat
// programs and right-to-left text drags along: zero-width spaces and joiners, direction
// marks, embeddings and isolates, invisible operators, and the byte-order mark.
bool IsInvisibleFormat(char32_t c) {
  return Within(c, U'\u200B', U'\u200F') || Within(c, U'\u202A', U'\u202E') ||
         Within(c, U'\u2060', U'\u2064') || Within(c, U'\u2066', U'\u2069') || c == U'\uFEFF';
}

// The ASCII character a full-width digit, sign or full stop stands for, or nothing.
std::optional<char> FullWidthAscii(char32_t c) {
  if (Within(c, U'\uFF10', U'\uFF19')) return static_cast<char>('0' + (c - U'\uFF10'));
  if (c == U'\uFF0B') return '+';
  if (c == U'\uFF0D') return '-';
  if (c == U'\uFF0E') return '.';
  return std::nullopt;
}

// What one character contributes to the ASCII form of the text: a blank for every kind of
// white space, nothing for an invisible format character, the ASCII twin of a full-width
// form, the character itself in ASCII, and kForeign for anything else.
std::optional<char> AsciiOf(char32_t c) {
  if (IsWhiteSpace(c)) return kBlank;
  if (IsInvisibleFormat(c)) return std::nullopt;
  if (c < 0x80) return static_cast<char>(c);
  if (const auto ascii = FullWidthAscii(c)) return ascii;
  return kForeign;
}

// Rewrites the text in ASCII, character by character as AsciiOf says; every byte of a
// malformed sequence becomes kForeign.
std::string ToAscii(std::string_view text) {
  std::string ascii;
  ascii.reserve(text.size());
  while (!text.empty()) {
    const std::optional<Decoded> decoded = DecodeUtf8(text);
    if (!decoded) {
      ascii += kForeign;
      text.remove_prefix(1);
      continue;
    }
    if (const auto c = AsciiOf(decoded->codePoint)) ascii += *c;
    text.remove_prefix(decoded->length);
  }
  return ascii;
}

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlank);
  return text.substr(first, last - first + 1);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Skips a run of digits starting at `at`; returns where it ends.
std::size_t SkipDigits(std::string_view text, std::size_t at) {
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at;
}

// True for an optional sign, digits, and an optional point followed by digits.
bool IsPlainDecimal(std::string_view text) {
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  const std::size_t integerEnd = SkipDigits(text, at);
  if (integerEnd == at) return false;
  if (integerEnd == text.size()) return true;
  if (text[integerEnd] != '.') return false;
  const std::size_t fractionEnd = SkipDigits(text, integerEnd + 1);
  return fractionEnd > integerEnd + 1 && fractionEnd == text.size();
}

}  // namespace

std::optional<std::int32_t> ReadWholeNumber(std::string_view boxText) {
  const std::string ascii = ToAscii(boxText);
  std::string_view number = TrimBlanks(ascii);
  if (!IsPlainDecimal(number)) return std::nullopt;

  const bool negative = number.front() == '-';
  if (negative || number.front() == '+') number.remove_prefix(1);
  const std::size_t point = number.find('.');
  if (point != std::string_view::npos &&
      number.find_first_not_of('0', point + 1) != std::string_view::npos) {
    return std::nullopt;
  }
  std::string_view digits = number.substr(0, point);
  digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));

  // Ten digits hold every 32-bit value and fit a 64-bit one exactly, sign and all.
  if (digits.size() > 10) return std::nullopt;
  std::int64_t value = 0;
  for (const char digit : digits) value = value * 10 + (digit - '0');
  if (negative) value = -value;
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace daycount
