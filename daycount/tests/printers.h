#pragma once

#include <cstdio>
#include <iosfwd>
#include <string>
#include <string_view>

#include "daycount/count_days.h"

namespace daycount {

// Characters that show as nothing, or as a blank that no reader tells from a space, and that a
// failed test therefore writes as escapes: the control characters, the no-break space and the
// soft hyphen, the other blanks (U+2000-U+200A, U+2028-U+202F, U+205F, U+3000), the zero-width
// and direction marks, embeddings and isolates, and the byte-order mark.
constexpr bool ShowsNoInk(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0xAD || (c >= 0x2000 && c <= 0x200F) ||
         (c >= 0x2028 && c <= 0x202F) || (c >= 0x205F && c <= 0x206F) || c == 0x3000 || c == 0xFEFF;
}

// `prefix` and `value` in upper-case hexadecimal of at least `digits` digits:
//   HexEscape("\\u", 0x200B, 4) == "\\u200B"
inline std::string HexEscape(std::string_view prefix, unsigned value, int digits) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "%0*X", digits, value);
  return std::string(prefix) + hex;
}

// How a failed test writes one character: its escape, or nothing when it stands as it is.
// Inline, so that the Qt tests write texts by the same rule without linking these printers.
inline std::string EscapeOf(char32_t c) {
  switch (c) {
    case U'\r':
      return "\\r";
    case U'\n':
      return "\\n";
    case U'\t':
      return "\\t";
    case U'"':
      return "\\\"";
    case U'\\':
      return "\\\\";
  }
  if (!ShowsNoInk(c)) return {};
  return c > 0xFFFF ? HexEscape("\\U", c, 8) : HexEscape("\\u", c, 4);
}

// A text as the reader of a failed test can check it, character by character: in double
// quotes, in UTF-8 as it stands, every character escaped as EscapeOf says, and bytes that are
// no UTF-8 as \xNN. A long text shows its first 512 bytes, to the end of the character there,
// and how many it has.
//   QuotedText("이며,\r\n") == R"("이며,\r\n")"
//   QuotedText("\u200B5") == R"("\u200B5")"
std::string QuotedText(std::string_view text);

// The day count's values as GoogleTest prints them, and the fuzz target when a check fails:
// their fields, with texts as QuotedText writes them. Without these, GoogleTest would print an
// outcome as the bytes of the object.
//   {Counted, text "오늘은 단기 …", title "정보", icon Information}
void PrintTo(OutcomeKind kind, std::ostream* out);
void PrintTo(IconKind icon, std::ostream* out);
void PrintTo(Box box, std::ostream* out);
void PrintTo(const DayCountOutcome& outcome, std::ostream* out);
void PrintTo(const EmptyBox& facts, std::ostream* out);
void PrintTo(const DayOfLife& facts, std::ostream* out);
void PrintTo(const BoxAtFault& facts, std::ostream* out);
void PrintTo(const DayCountFacts& facts, std::ostream* out);

// A calendar date as year-month-day, "2007-08-16", or as its fields when it names no date.
std::string IsoDate(std::chrono::year_month_day date);

}  // namespace daycount
