#include "daycount/read_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace daycount {
namespace {

using namespace std::string_literals;

// The members are filled by position in the tables, so their order here must match the rows: name,
// text, expected.
struct Reading {
  // Becomes the last part of the test's name, after the name of the table's suite, so it must be
  // unique within its table and hold only letters and digits.
  const char* name;
  // A std::string and not a C string, because its length must survive a NUL: "5\0"s holds two
  // characters and is refused, while a C string would end after the 5 and read as a plain 5. Where
  // a digit follows a \x escape the literal is split, as in "\xFF" "5", since the escape would
  // otherwise take the 5 as a further hexadecimal digit.
  std::string text;
  // Empty means refused, which differs from a value of 0: "-0.0" expects 0, while "" expects
  // nothing. The lowest value is written -2147483647 - 1 because 2147483648 does not fit a 32-bit
  // int, so a literal with a minus before it would have a wider type.
  std::optional<std::int32_t> expected;
};

// Prints the name alone. Some rows hold over a million characters, and others hold control
// characters or invalid UTF-8, none of which would make a readable failure message. It must stay
// in the namespace of Reading for GoogleTest to find it.
void PrintTo(const Reading& reading, std::ostream* out) { *out << reading.name; }

// Needs no set-up or members of its own, as the function under test takes its whole input as an
// argument.
class ReadWholeNumberTest : public testing::TestWithParam<Reading> {};

TEST_P(ReadWholeNumberTest, ReadsTheWholeNumberOrNothing) {
  const Reading& reading = GetParam();
  EXPECT_EQ(ReadWholeNumber(reading.text), reading.expected);
}

// clang-format off
const Reading kAccepted[] = {
    {"Plain", "1990", 1990},
    {"LeadingZeros", "05", 5},
    {"PlusSign", "+5", 5},
    {"MinusSign", "-5", -5},
    {"WholeWithFraction", "5.0", 5},
    {"Zero", "0", 0},
    {"AsciiBlanksAround", " \t 12 \t", 12},
    {"IdeographicSpacesAround", "\u3000\u300012\u3000", 12},
    {"NoBreakSpacesAround", "\u00A012\u00A0", 12},
    {"FullWidthDigits", "\uFF11\uFF19\uFF19\uFF10", 1990},
    {"FullWidthSignAndPoint", "\uFF0D\uFF13\uFF0E\uFF10", -3},
    {"FullWidthPlus", "\uFF0B\uFF17", 7},
    {"MixedWidths", "1\uFF199\uFF10", 1990},
    {"MegabyteOfLeadingZeros", std::string(1 << 20, '0') + "5", 5},
    {"Largest", "2147483647", 2147483647},
    {"Lowest", "-2147483648", -2147483647 - 1},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Accepted, ReadWholeNumberTest, testing::ValuesIn(kAccepted),
                         [](const auto& info) { return std::string(info.param.name); });

// clang-format off
const Reading kRejected[] = {
    {"Empty", "", std::nullopt},
    {"OnlyBlanks", " \t\u3000", std::nullopt},
    {"Letters", "abc", std::nullopt},
    {"TrailingUnit", "1990년", std::nullopt},
    {"TrailingLetters", "12abc", std::nullopt},
    {"Exponent", "1e3", std::nullopt},
    {"CapitalExponent", "1E3", std::nullopt},
    {"Infinity", "inf", std::nullopt},
    {"NotANumber", "nan", std::nullopt},
    {"Hexadecimal", "0x10", std::nullopt},
    {"DigitGrouping", "1,990", std::nullopt},
    {"TwoNumbers", "19 90", std::nullopt},
    {"BlankInsideFullWidth", "1\u00A02", std::nullopt},
    {"TwoPoints", "1.2.3", std::nullopt},
    {"NoIntegerPart", ".5", std::nullopt},
    {"NoFractionDigits", "5.", std::nullopt},
    {"OnlySign", "+", std::nullopt},
    {"DoubleSign", "--5", std::nullopt},
    {"MixedSigns", "+-5", std::nullopt},
    {"SignAfterBlank", "- 5", std::nullopt},
    {"EmbeddedNul", "5\0"s, std::nullopt},
    {"OtherScriptDigits", "\u0663", std::nullopt},
    {"FullWidthLetter", "\uFF41", std::nullopt},
    {"TruncatedUtf8", "5\xEF\xBC", std::nullopt},
    {"InvalidUtf8Byte", "\xFF" "5", std::nullopt},
    {"BeyondLargest", "2147483648", std::nullopt},
    {"BeyondLowest", "-2147483649", std::nullopt},
    {"MegabyteOfDigits", std::string(1 << 20, '9'), std::nullopt},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Rejected, ReadWholeNumberTest, testing::ValuesIn(kRejected),
                         [](const auto& info) { return std::string(info.param.name); });

// Whole-ness is judged on the digits as written, also where a double would round them.
// clang-format off
const Reading kFractions[] = {
    {"Fraction", "5.25", std::nullopt},
    {"LongFractionBelowWhole", "2.9999999999999999999", std::nullopt},
    {"LongFractionAboveWhole", "3.00000000000000000001", std::nullopt},
    {"MegabyteFractionEndingInOne", "3." + std::string(1 << 20, '0') + "1", std::nullopt},
    {"LongZeroFraction", "3.00000000000000000000", 3},
    {"MegabyteOfFractionZeros", "3." + std::string(1 << 20, '0'), 3},
    {"NegativeZero", "-0.0", 0},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Fractions, ReadWholeNumberTest, testing::ValuesIn(kFractions),
                         [](const auto& info) { return std::string(info.param.name); });

// What a paste drags along: line ends, the other Unicode spaces around the number, and
// invisible format characters anywhere in it.
// clang-format off
const Reading kPasted[] = {
    {"SpreadsheetCellLineFeed", "1990\n", 1990},
    {"TerminalLineCrLf", "1990\r\n", 1990},
    {"LineFeedBefore", "\n5", 5},
    {"VerticalTabAndFormFeed", "\v\f5\f\v", 5},
    {"NextLine", "\u00855\u0085", 5},
    {"OghamSpaceMark", "\u16805", 5},
    {"EnQuadToHairSpace", "\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007\u2008\u2009\u200A5", 5},
    {"LineAndParagraphSeparators", "5\u2028\u2029", 5},
    {"NarrowNoBreakSpace", "\u202F5\u202F", 5},
    {"MediumMathematicalSpace", "5\u205F", 5},
    {"ZeroWidthSpaceBefore", "\u200B1990", 1990},
    {"LeftToRightMarkAfter", "1990\u200E", 1990},
    {"RightToLeftMarkBefore", "\u200F1990", 1990},
    {"ByteOrderMark", "\uFEFF1990", 1990},
    {"FormatCharactersInside", "19\u200C9\u200D0", 1990},
    {"EmbeddingsAroundSign", "\u202A-\u202C5", -5},
    {"OverrideAroundPoint", "5\u202D.\u202E0", 5},
    {"InvisibleOperators", "\u20601\u2061\u2062\u2063\u20642", 12},
    {"IsolatesAround", "\u2066\u2067\u20681990\u2069", 1990},
    {"FormatCharacterAmongBlanks", " \u200B 7 \uFEFF ", 7},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Pasted, ReadWholeNumberTest, testing::ValuesIn(kPasted),
                         [](const auto& info) { return std::string(info.param.name); });

// Marks that can be seen, and white space inside the number, still make it no number.
// clang-format off
const Reading kVisibleMarks[] = {
    {"CombiningAcuteOnDigit", "19\u03019", std::nullopt},
    {"CombiningEnclosingKeycap", "1990\u20E3", std::nullopt},
    {"Emoji", "1990\U0001F600", std::nullopt},
    {"KeycapEmojiDigit", "1\uFE0F\u20E3", std::nullopt},
    {"LineFeedInside", "19\n90", std::nullopt},
    {"NoBreakSpaceInside", "19\u202F90", std::nullopt},
    {"OnlyFormatCharacters", "\u200B\uFEFF", std::nullopt},
    {"OnlyLineEnds", "\r\n", std::nullopt},
    {"EncodedSurrogate", "\xED\xA0\x80" "5", std::nullopt},
    {"OverlongZero", "\xC0\xB0", std::nullopt},
    {"BeyondUnicode", "\xF4\x90\x80\x80" "5", std::nullopt},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(VisibleMarks, ReadWholeNumberTest, testing::ValuesIn(kVisibleMarks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace daycount
