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
    {"NewlineIsNoBlank", "\n5", std::nullopt},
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

}  // namespace
}  // namespace daycount
