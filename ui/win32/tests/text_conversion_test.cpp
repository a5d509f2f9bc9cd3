/*
 * Checks ToUtf8 and ToWide against tables of cases and a few single tests. Well-formed text must
 * survive both directions, while a lone surrogate or a malformed byte must become U+FFFD with its
 * neighbours kept. One test carries a converted paste on into CountDays.
 */
#include "ui/win32/text_conversion.h"

#include "daycount/count_days.h"
#include "daycount/tests/printers.h"

#include <gtest/gtest.h>

#include <chrono>

#include <ostream>
#include <string>

namespace harusem::win32 {
namespace {

struct Conversion {
  // Becomes part of the test's name, so it holds only letters, digits and underscores and is
  // unique within its table.
  const char* name;
  std::wstring wide;
  std::string utf8;
};

void PrintTo(const Conversion& conversion, std::ostream* out) { *out << conversion.name; }

// The text with a nul needs its explicit length of 3, or the string would end after "1"; its
// literal is split because \02 would read as one octal escape.
const Conversion kRoundTrips[] = {
    {"empty", L"", ""},
    {"digits", L"1990", "1990"},
    {"hangul", L"\xD558\xB8E8\xC148", "하루셈"},
    {"line_break", L"\x0C774\x0BA70,\r\n", "이며,\r\n"},
    {"outside_the_basic_plane", L"\xD83D\xDE00", "\xF0\x9F\x98\x80"},
    {"embedded_nul",
     std::wstring(L"1\0"
                  L"2",
                  3),
     std::string("1\0"
                 "2",
                 3)},
};

class RoundTrip : public testing::TestWithParam<Conversion> {};

TEST_P(RoundTrip, ToUtf8AndBack) {
  EXPECT_EQ(ToUtf8(GetParam().wide), GetParam().utf8);
  EXPECT_EQ(ToWide(GetParam().utf8), GetParam().wide);
}

INSTANTIATE_TEST_SUITE_P(Texts, RoundTrip, testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

// A paste can hold half of a surrogate pair; the day count must get a character that is no
// digit in its place, and nothing may be lost around it.
const Conversion kLoneSurrogates[] = {
    {"high_alone", L"\xD800", "\xEF\xBF\xBD"},
    {"low_alone", L"\xDC00", "\xEF\xBF\xBD"},
    {"high_between_digits",
     L"19\xD83D"
     L"90",
     "19\xEF\xBF\xBD"
     "90"},
    {"low_before_high", L"\xDE00\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD"},
};

class LoneSurrogates : public testing::TestWithParam<Conversion> {};

// One direction only: U+FFFD does not tell which half it replaced.
TEST_P(LoneSurrogates, BecomeTheReplacementCharacter) {
  EXPECT_EQ(ToUtf8(GetParam().wide), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(Pastes, LoneSurrogates, testing::ValuesIn(kLoneSurrogates),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PastedText, WithALoneSurrogateGetsTheAnswerForABoxWithNoNumber) {
  using namespace std::chrono;
  const year_month_day today = 2007y / August / 16d;
  // The high half of U+1F600 with no low half after it.
  const std::wstring halfAPair = std::wstring(L"19") + wchar_t{0xD83D} + L"90";
  // D83D is followed by "9", no low half, so it alone is replaced and "90" stays.
  const daycount::DayCountOutcome pasted = daycount::CountDays(ToUtf8(halfAPair), "5", "3", today);
  const daycount::DayCountOutcome typed = daycount::CountDays("19x90", "5", "3", today);
  // Pins the kind, as two equal but wrong outcomes would pass the comparison below.
  EXPECT_EQ(pasted.kind, daycount::OutcomeKind::InvalidDate);
  EXPECT_EQ(pasted, typed);
}

// The literals are split because "2" is a hexadecimal digit and would extend the escape.
TEST(ToWide, MalformedUtf8BecomesTheReplacementCharacter) {
  EXPECT_EQ(ToWide("1\xFF"
                   "2"),
            L"1\xFFFD"
            L"2");
}

TEST(ToUtf8, KeepsABoxFullOfDigits) {
  const std::wstring digits(1'048'576, L'7');
  EXPECT_EQ(ToUtf8(digits), std::string(digits.size(), '7'));
}

}  // namespace
}  // namespace harusem::win32
