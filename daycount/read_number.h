#pragma once

#include <optional>
#include <string_view>

namespace daycount {

// Reads the text of one entry box as a number, the way a person typing a date means it.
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
// Returns the value, or nothing when the text is not such a number: letters or units, any
// visible mark (a combining accent on a digit, an emoji), an exponent, "inf" or "nan", digit
// grouping, white space inside the number, several numbers, a lone blank, a value beyond the
// range of a double, or text that is not valid UTF-8.
//
//   ReadNumber("1990")            == 1990.0
//   ReadNumber(" +05 ")           == 5.0
//   ReadNumber("1990\r\n")        == 1990.0
//   ReadNumber("\u200B1990\u200E") == 1990.0   (a zero-width space and a direction mark)
//   ReadNumber("１９９０")         == 1990.0   (full-width digits)
//   ReadNumber("5.0")             == 5.0
//   ReadNumber("1,990")           == nullopt
//   ReadNumber("1e3")             == nullopt
//   ReadNumber(".5")              == nullopt
//
// Never throws; uses no locale; runs in time linear in the length of the text.
std::optional<double> ReadNumber(std::string_view boxText);

}  // namespace daycount
