#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace daycount {

// Reads the text of one entry box as a whole number, the way a person typing a date means it.
//
// Leading and trailing white space is ignored: every Unicode White_Space character, so ASCII
// spaces, tabs and line ends (a pasted spreadsheet cell or terminal line ends in CR LF or LF),
// the no-break spaces, the ideographic space U+3000 and the other spaces of U+2000-U+200A.
// Invisible format characters are ignored wherever they stand: zero-width spaces and
// joiners, direction marks, embeddings and isolates (U+200B-U+200F, U+202A-U+202E,
// U+2060-U+2064, U+2066-U+2069) and the byte-order mark U+FEFF. Full-width digits, signs and
// the full-width full stop (U+FF10-U+FF19, U+FF0B, U+FF0D, U+FF0E), which a Korean input
// method often types, count as their ASCII forms. What remains must be an optional sign, one
// or more digits, and an optional decimal point followed by one or more digits.
//
// The number is judged on its digits as written, never on a rounded value: it is whole when
// every digit after the point is 0, so "2.9999999999999999999" is no whole number however
// close it lies to 3.
//
// Returns the value, or nothing when the text is not such a number: letters or units, any
// visible mark (a combining accent on a digit, an emoji), an exponent, "inf" or "nan", digit
// grouping, white space inside the number, several numbers, a lone blank, a fraction, a value
// beyond the range of 32 bits, or text that is not valid UTF-8.
//
//   ReadWholeNumber("1990")             == 1990
//   ReadWholeNumber(" +05 ")            == 5
//   ReadWholeNumber("1990\r\n")         == 1990
//   ReadWholeNumber("\u200B1990\u200E") == 1990   (a zero-width space and a direction mark)
//   ReadWholeNumber("１９９０")          == 1990   (full-width digits)
//   ReadWholeNumber("5.000")            == 5
//   ReadWholeNumber("5.25")             == nullopt
//   ReadWholeNumber("1,990")            == nullopt
//   ReadWholeNumber("1e3")              == nullopt
//   ReadWholeNumber(".5")               == nullopt
//
// Never throws; uses no locale; runs in time linear in the length of the text.
std::optional<std::int32_t> ReadWholeNumber(std::string_view boxText);

}  // namespace daycount
