#include "daycount/read_number.h"

#include <gtest/gtest.h>

#include <string>

namespace daycount {
namespace {

using namespace std::string_literals;

struct Reading {
  const char* name;
  std::string text;
  std::optional<double> expected;
};

void PrintTo(const Reading& reading, std::ostream* out) { *out << reading.name; }

class ReadNumberTest : public testing::TestWithParam<Reading> {};

TEST_P(ReadNumberTest, ReadsTheNumberOrNothing) {
  const Reading& reading = GetParam();
  EXPECT_EQ(ReadNumber(reading.text), reading.expected);
}

// clang-format off
const Reading kAccepted[] = {
    {"Plain", "1990", 1990.0},
    {"LeadingZeros", "05", 5.0},
    {"PlusSign", "+5", 5.0},
    {"MinusSign", "-5", -5.0},
    {"WholeWithFraction", "5.0", 5.0},
    {"Fraction", "5.25", 5.25},
    {"Zero", "0", 0.0},
    {"AsciiBlanksAround", " \t 12 \t", 12.0},
    {"IdeographicSpacesAround", "\u3000\u300012\u3000", 12.0},
    {"NoBreakSpacesAround", "\u00A012\u00A0", 12.0},
    {"FullWidthDigits", "\uFF11\uFF19\uFF19\uFF10", 1990.0},
    {"FullWidthSignAndPoint", "\uFF0D\uFF13\uFF0E\uFF15", -3.5},
    {"FullWidthPlus", "\uFF0B\uFF17", 7.0},
    {"MixedWidths", "1\uFF199\uFF10", 1990.0},
    {"MegabyteOfLeadingZeros", std::string(1 << 20, '0') + "5", 5.0},
    {"LargestDoubleRange", "1" + std::string(308, '0'), 1e308},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Accepted, ReadNumberTest, testing::ValuesIn(kAccepted),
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
    {"BeyondDoubleRange", "1" + std::string(309, '0'), std::nullopt},
    {"MegabyteOfDigits", std::string(1 << 20, '9'), std::nullopt},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Rejected, ReadNumberTest, testing::ValuesIn(kRejected),
                         [](const auto& info) { return std::string(info.param.name); });

// What a paste drags along: line ends, the other Unicode spaces around the number, and
// invisible format characters anywhere in it.
// clang-format off
const Reading kPasted[] = {
    {"SpreadsheetCellLineFeed", "1990\n", 1990.0},
    {"TerminalLineCrLf", "1990\r\n", 1990.0},
    {"LineFeedBefore", "\n5", 5.0},
    {"VerticalTabAndFormFeed", "\v\f5\f\v", 5.0},
    {"NextLine", "\u00855\u0085", 5.0},
    {"OghamSpaceMark", "\u16805", 5.0},
    {"EnQuadToHairSpace", "\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007\u2008\u2009\u200A5", 5.0},
    {"LineAndParagraphSeparators", "5\u2028\u2029", 5.0},
    {"NarrowNoBreakSpace", "\u202F5\u202F", 5.0},
    {"MediumMathematicalSpace", "5\u205F", 5.0},
    {"ZeroWidthSpaceBefore", "\u200B1990", 1990.0},
    {"LeftToRightMarkAfter", "1990\u200E", 1990.0},
    {"RightToLeftMarkBefore", "\u200F1990", 1990.0},
    {"ByteOrderMark", "\uFEFF1990", 1990.0},
    {"FormatCharactersInside", "19\u200C9\u200D0", 1990.0},
    {"EmbeddingsAroundSign", "\u202A-\u202C5", -5.0},
    {"OverrideAroundPoint", "5\u202D.\u202E5", 5.5},
    {"InvisibleOperators", "\u20601\u2061\u2062\u2063\u20642", 12.0},
    {"IsolatesAround", "\u2066\u2067\u20681990\u2069", 1990.0},
    {"FormatCharacterAmongBlanks", " \u200B 7 \uFEFF ", 7.0},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Pasted, ReadNumberTest, testing::ValuesIn(kPasted),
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
INSTANTIATE_TEST_SUITE_P(VisibleMarks, ReadNumberTest, testing::ValuesIn(kVisibleMarks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace daycount
