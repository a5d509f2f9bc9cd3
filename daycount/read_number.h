#pragma once

#include <optional>
#include <string_view>

namespace daycount {

// Reads the text of one entry box as a number, the way a person typing a date means it.
//
// Leading and trailing blanks are ignored: ASCII spaces and tabs, the no-break space U+00A0
// and the ideographic space U+3000. Full-width digits, signs and the full-width full stop
// (U+FF10-U+FF19, U+FF0B, U+FF0D, U+FF0E), which a Korean input method often types, count as
// their ASCII forms. What remains must be an optional sign, one or more digits, and an optional
// decimal point followed by one or more digits.
//
// Returns the value, or nothing when the text is not such a number: letters or units, an
// exponent, "inf" or "nan", digit grouping, several numbers, a lone blank, a value beyond the
// range of a double, or text that is not valid UTF-8.
//
//   ReadNumber("1990")     == 1990.0
//   ReadNumber(" +05 ")    == 5.0
//   ReadNumber("１９９０")  == 1990.0   (full-width digits)
//   ReadNumber("5.0")      == 5.0
//   ReadNumber("1,990")    == nullopt
//   ReadNumber("1e3")      == nullopt
//   ReadNumber(".5")       == nullopt
//
// Never throws; runs in time linear in the length of the text.
std::optional<double> ReadNumber(std::string_view boxText);

}  // namespace daycount
