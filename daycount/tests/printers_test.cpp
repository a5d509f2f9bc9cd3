/*
 * Checks the printers that failed tests rely on. A table sets texts against their quoted form,
 * covering escapes, bytes that are no UTF-8 and the cut in long texts. Two more tests print whole
 * values through GoogleTest, so they also show that it finds the `PrintTo` overloads.
 */
#include "daycount/tests/printers.h"

#include <gtest/gtest.h>

#include <string>

namespace daycount {
namespace {

using namespace std::chrono;

struct Quoting {
  const char* name;
  // A `std::string`, because one case holds a zero byte, at which a C string would end.
  std::string text;
  std::string quoted;
};

void PrintTo(const Quoting& quoting, std::ostream* out) { *out << quoting.name; }

class QuotedTextTest : public testing::TestWithParam<Quoting> {};

TEST_P(QuotedTextTest, ShowsEveryCharacterReadably) {
  // In the long Hangul case 511 bytes are taken when the first 하 comes up, so its three bytes
  // still go in, making 514; the second is dropped and the total reads 517.
  EXPECT_EQ(QuotedText(GetParam().text), GetParam().quoted);
}

// clang-format off
const Quoting kQuotings[] = {
    {"Empty", "", R"("")"},
    {"HangulAsItStands", "하루셈 1.00", R"("하루셈 1.00")"},
    {"LineBreakAndTab", "이며,\r\n\t서기", R"("이며,\r\n\t서기")"},
    {"QuoteAndBackslash", "\"\\", R"("\"\\")"},
    {"OtherControls", std::string("\0\x1B\x7F", 3), R"("\u0000\u001B\u007F")"},
    {"BlanksThatLookLikeSpaces", "\u00A0\u3000", R"("\u00A0\u3000")"},
    {"InvisibleFormatCharacters", "\u200B1990\u200E\uFEFF", R"("\u200B1990\u200E\uFEFF")"},
    {"BytesThatAreNoUtf8", "\xC0\x80\xED\xA0\x80", R"("\xC0\x80\xED\xA0\x80")"},
    {"CutShort", "19\xEB\x85", R"("19\xEB\x85")"},
    {"OutsideTheBasicPlane", "\U0001F600", "\"\U0001F600\""},
    {"LongTextCutAtACharacter", "1" + std::string(600, 'x'),
     "\"1" + std::string(511, 'x') + "\"… (601 bytes)"},
    {"LongHangulTextCutAtACharacter", std::string(511, 'x') + "하하",
     "\"" + std::string(511, 'x') + "하\"… (517 bytes)"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Texts, QuotedTextTest, testing::ValuesIn(kQuotings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrintToTest, ShowsAnOutcomeAsItsFields) {
  const DayCountOutcome outcome{OutcomeKind::Counted, "오늘은\r\n서기", "정보",
                                IconKind::Information};
  EXPECT_EQ(testing::PrintToString(outcome),
            R"({Counted, text "오늘은\r\n서기", title "정보", icon Information})");
}

TEST(PrintToTest, ShowsTheFactsAsTheirFields) {
  EXPECT_EQ(testing::PrintToString(DayOfLife{1990y / May / 3d, 2007y / August / 16d, 6315}),
            "{born 1990-05-03, today 2007-08-16, day 6315}");
  EXPECT_EQ(testing::PrintToString(BoxAtFault{Box::Day, {1, 28}}),
            "{day box at fault, accepting 1 to 28}");
  // Building a date with `/` checks nothing, so 29 February of a common year can be passed in.
  EXPECT_EQ(IsoDate(2007y / February / 29d), "(no date: 2007, 2, 29)");
}

}  // namespace
}  // namespace daycount
