#pragma once

#include <string>
#include <string_view>

// Windows speaks UTF-16; the program's own texts are UTF-8. These two cross that boundary, and
// nothing else in the program holds a wide string for longer than a call into Windows.
namespace harusem::win32 {

// The UTF-8 form of a text from Windows. A lone surrogate, which a paste can bring into a box,
// becomes U+FFFD, so that the day count sees a character that is no digit and says so.
//   ToUtf8(L"1990") == "1990", ToUtf8(L"\xD800") == "\xEF\xBF\xBD"
// Precondition: fewer than 2^31 code units (a box holds at most kTextBoxCharacterLimit).
std::string ToUtf8(std::wstring_view text);

// The UTF-16 form of a UTF-8 text, for Windows; a malformed sequence becomes U+FFFD.
//   ToWide("정보") == L"\xC815\xBCF4"
std::wstring ToWide(std::string_view text);

}  // namespace harusem::win32
