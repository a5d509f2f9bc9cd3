/*
 * Checks the day count from the typed text to the finished message box. Tables of cases feed
 * parameterized tests, which pass three texts and a fixed day through `Count` and compare the
 * whole outcome: kind, text, title and icon. A walk over four centuries checks that neighbouring
 * birth dates differ by one. The last tests look at the two halves apart, `FactsFor` for what was
 * found and `Worded` for the words, and require that together they give what `CountDays` gives.
 * Today is handed in as an argument, so no result depends on the clock.
 */
#include "daycount/count_days.h"

#include <gtest/gtest.h>

#include <string>

#include "daycount/tests/printers.h"
#include "daycount/wording.h"

namespace daycount {
namespace {

using namespace std::chrono;

// Expected counts such as 6315 and the text of `kAnswerDayLine` are worked out for this day;
// moving it means working them out again.
constexpr year_month_day kAnswerDay = 2007y / August / 16d;

// Holds raw text, not numbers, so that blanks, signs, letters and a megabyte of digits reach the
// reader as typed. The tables fill it by position: year, month, day.
struct Entry {
  std::string year, month, day;
};

// Cases that expect an error leave `today` at its default, since their messages show no date;
// `AnswerTest` passes the day of its case.
DayCountOutcome Count(const Entry& entry, year_month_day today = kAnswerDay) {
  return CountDays(entry.year, entry.month, entry.day, today);
}

// ---- Counted: the two-line answer ----

struct Answer {
  // Ends up in the test's name, where GoogleTest takes only ASCII letters, digits and underscores,
  // and no name twice in one table.
  const char* name;
  Entry entry;
  year_month_day today;
  // Without the line break: the test puts CR LF between the two lines itself.
  std::string firstLine;
  // Both ends count, so the number is today minus birth plus 1: 3 May 1990 lies 6314 days before
  // 16 August 2007 and gives 6315, today gives 1, tomorrow 0 and the day after -1.
  std::string secondLine;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// `Answer`. Printing the name alone also keeps the megabyte entry out of the test output.
void PrintTo(const Answer& answer, std::ostream* out) { *out << answer.name; }

// Needs no state of its own; a further table of answers takes only another
// INSTANTIATE_TEST_SUITE_P.
class AnswerTest : public testing::TestWithParam<Answer> {};

TEST_P(AnswerTest, GivesBothLinesToTheCharacter) {
  const Answer& answer = GetParam();
  // The parentheses round the expected outcome are needed: without them the preprocessor would
  // split it into macro arguments at the commas between the braces.
  EXPECT_EQ(Count(answer.entry, answer.today),
            (DayCountOutcome{OutcomeKind::Counted, answer.firstLine + "\r\n" + answer.secondLine,
                             "정보", IconKind::Information}));
}

// Pads month and day to two digits, unlike the second line, which has a plain "5월3일". It must stay
// above the tables that copy it, because strings in one file are initialized in the order of their
// definitions.
const std::string kAnswerDayLine = "오늘은 단기 2007년 08월 16일이며,";

// clang-format off
const Answer kWorkedExamples[] = {
    {"Plain", {"1990", "5", "3"}, kAnswerDay, kAnswerDayLine,
     "서기 1990년5월3일 부터 6315일째 되는 날입니다."},
    {"ZeroPadded", {"1990", "05", "03"}, kAnswerDay, kAnswerDayLine,
     "서기 1990년5월3일 부터 6315일째 되는 날입니다."},
    {"LeapDay", {"2000", "2", "29"}, kAnswerDay, kAnswerDayLine,
     "서기 2000년2월29일 부터 2726일째 되는 날입니다."},
    {"BornToday", {"2007", "8", "16"}, kAnswerDay, kAnswerDayLine,
     "서기 2007년8월16일 부터 1일째 되는 날입니다."},
    {"TwoDaysAhead", {"2007", "8", "18"}, kAnswerDay, kAnswerDayLine,
     "서기 2007년8월18일 부터 -1일째 되는 날입니다."},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(WorkedExamples, AnswerTest, testing::ValuesIn(kWorkedExamples),
                         [](const auto& info) { return std::string(info.param.name); });

// clang-format off
const Answer kCalendar[] = {
    {"Tomorrow", {"2007", "8", "17"}, kAnswerDay, kAnswerDayLine,
     "서기 2007년8월17일 부터 0일째 되는 날입니다."},
    {"YesterdayAcrossNewYear", {"2006", "12", "31"}, 2007y / January / 1d,
     "오늘은 단기 2007년 01월 01일이며,", "서기 2006년12월31일 부터 2일째 되는 날입니다."},
    {"NoLeapDayIn1900", {"1900", "2", "28"}, 1900y / March / 1d,
     "오늘은 단기 1900년 03월 01일이며,", "서기 1900년2월28일 부터 2일째 되는 날입니다."},
    {"LeapDayIn2000", {"2000", "2", "28"}, 2000y / March / 1d,
     "오늘은 단기 2000년 03월 01일이며,", "서기 2000년2월28일 부터 3일째 되는 날입니다."},
    {"LeapDayBirthdayInCommonYear", {"2024", "2", "29"}, 2025y / February / 28d,
     "오늘은 단기 2025년 02월 28일이며,", "서기 2024년2월29일 부터 366일째 되는 날입니다."},
    {"UnixEpochToMillennium", {"1970", "1", "1"}, 2000y / January / 1d,
     "오늘은 단기 2000년 01월 01일이며,", "서기 1970년1월1일 부터 10958일째 되는 날입니다."},
    {"WholeCalendar", {"1", "1", "1"}, 9999y / December / 31d,
     "오늘은 단기 9999년 12월 31일이며,", "서기 1년1월1일 부터 3652059일째 되는 날입니다."},
    {"FarFuture", {"9999", "12", "31"}, 1y / January / 1d,
     "오늘은 단기 0001년 01월 01일이며,", "서기 9999년12월31일 부터 -3652057일째 되는 날입니다."},
    {"TwoDigitYearTakenLiterally", {"99", "1", "1"}, 99y / January / 11d,
     "오늘은 단기 0099년 01월 11일이며,", "서기 99년1월1일 부터 11일째 되는 날입니다."},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Calendar, AnswerTest, testing::ValuesIn(kCalendar),
                         [](const auto& info) { return std::string(info.param.name); });

// However a number is typed, the answer shows it as plain digits.
// clang-format off
const Answer kTypedForms[] = {
    {"SignsAndFractionZeros", {"+1990", "5.0", "+03.000"}, kAnswerDay, kAnswerDayLine,
     "서기 1990년5월3일 부터 6315일째 되는 날입니다."},
    {"LongZeroFraction", {"1990", "5.00000000000000000000", "3"}, kAnswerDay, kAnswerDayLine,
     "서기 1990년5월3일 부터 6315일째 되는 날입니다."},
    {"BlanksAround", {" 1990 ", "\t5", "3\u3000"}, kAnswerDay, kAnswerDayLine,
     "서기 1990년5월3일 부터 6315일째 되는 날입니다."},
    {"FullWidth", {"\uFF11\uFF19\uFF19\uFF10", "\uFF15", "\uFF13"}, kAnswerDay, kAnswerDayLine,
     "서기 1990년5월3일 부터 6315일째 되는 날입니다."},
    {"MegabyteOfZeros", {std::string(1 << 20, '0') + "1990", "5", "3"}, kAnswerDay,
     kAnswerDayLine, "서기 1990년5월3일 부터 6315일째 되는 날입니다."},
    {"PastedLinesWithInvisibleMarks", {"\uFEFF1990\r\n", "\u200B5\n", "\u200F3\u200E"},
     kAnswerDay, kAnswerDayLine, "서기 1990년5월3일 부터 6315일째 되는 날입니다."},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(TypedForms, AnswerTest, testing::ValuesIn(kTypedForms),
                         [](const auto& info) { return std::string(info.param.name); });

// Walks every day of four centuries, which hold every kind of leap year: each next birth date
// must be accepted and count exactly one day less, and the walk must end on the known total.
TEST(CountDaysTest, EveryDayOfFourCenturiesCountsOneLess) {
  // The loop stops before this day, so the last birth date it tries is 31 December 2199.
  const year_month_day today = 2200y / January / 1d;
  const std::string countPrefix = "일 부터 ";
  int previous = 0;
  int walked = 0;
  // Steps in `sys_days`, a plain count of days, because a `year_month_day` has no addition of
  // days; turning each step back into fields takes care of month ends and leap days.
  for (sys_days birth = sys_days{1800y / January / 1d}; birth < sys_days{today};
       birth += days{1}, ++walked) {
    const year_month_day date{birth};
    const DayCountOutcome outcome =
        CountDays(std::to_string(int{date.year()}), std::to_string(unsigned{date.month()}),
                  std::to_string(unsigned{date.day()}), today);
    // ASSERT, not EXPECT: a text without a count would leave `std::stoi` nothing to read, and one
    // early slip could otherwise be reported many thousand times.
    ASSERT_EQ(outcome.kind, OutcomeKind::Counted) << outcome.text;
    // The size is in bytes, as is the position found, so the sum points at the sign or first digit
    // of the count. `std::stoi` then stops by itself at the "일째" that follows.
    const auto countAt = outcome.text.rfind(countPrefix) + countPrefix.size();
    const int number = std::stoi(outcome.text.substr(countAt));
    // The first birth date has no predecessor to compare with. Its count is 146098, and 146096
    // steps of one less lead down to the 2 checked at the end.
    if (walked > 0) {
      ASSERT_EQ(number, previous - 1) << outcome.text;
    }
    previous = number;
  }
  EXPECT_EQ(walked, 146097);  // the days of a full 400-year Gregorian cycle
  EXPECT_EQ(previous, 2);     // the last birth date is the day before today
}

// ---- MissingInput: an empty box stops everything else ----

struct Missing {
  const char* name;
  Entry entry;
};

void PrintTo(const Missing& missing, std::ostream* out) { *out << missing.name; }

class MissingInputTest : public testing::TestWithParam<Missing> {};

TEST_P(MissingInputTest, AsksForInput) {
  const DayCountOutcome outcome = Count(GetParam().entry);
  // The message names no box, so it is the same whichever one is empty. A box holding only a blank
  // is another matter: `kFaults` expects the date error for it.
  EXPECT_EQ(outcome, (DayCountOutcome{OutcomeKind::MissingInput, "입력해주세요~>_<", "Error",
                                      IconKind::Error}));
}

// clang-format off
const Missing kMissing[] = {
    {"YearEmpty", {"", "5", "3"}},
    {"MonthEmpty", {"1990", "", "3"}},
    {"DayEmpty", {"1990", "5", ""}},
    {"AllEmpty", {"", "", ""}},
    // Emptiness is checked before anything is read: no date error shows through.
    {"EmptyBesideNonsense", {"abc", "", "99"}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Boxes, MissingInputTest, testing::ValuesIn(kMissing),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- InvalidDate: the first box at fault, and what it accepts ----

struct Fault {
  const char* name;
  Entry entry;
  // The full message, which names the box and the range it accepts.
  std::string text;
};

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

class InvalidDateTest : public testing::TestWithParam<Fault> {};

// With several boxes at fault the first in the order year, month, day is named: "abc", "13", "99"
// blames the year, and "1990", "13", "99" the month. The day has to come last, since its upper
// limit follows from the other two.
TEST_P(InvalidDateTest, NamesTheBoxAtFault) {
  const Fault& fault = GetParam();
  EXPECT_EQ(Count(fault.entry),
            (DayCountOutcome{OutcomeKind::InvalidDate, fault.text, "Error", IconKind::Error}));
}

// Spelled out here instead of being taken from `Worded`, so that a changed word there fails a
// test. The year 4294967297 must end here as well: cut to 32 bits it would be 1, an accepted year.
const std::string kYearFault = "년 칸에는 1부터 9999까지의 정수를 입력해주세요~>_<";
const std::string kMonthFault = "월 칸에는 1부터 12까지의 정수를 입력해주세요~>_<";
// `lastDay` depends on month and year: 30 for April, 28 for February 1900, which is divisible by
// 100 but not by 400, and 29 for February 2000.
std::string DayFault(int lastDay) {
  return "일 칸에는 1부터 " + std::to_string(lastDay) + "까지의 정수를 입력해주세요~>_<";
}

// clang-format off
const Fault kFaults[] = {
    {"YearZero", {"0", "5", "3"}, kYearFault},
    {"YearNegative", {"-1990", "5", "3"}, kYearFault},
    {"YearBeyondRange", {"10000", "5", "3"}, kYearFault},
    {"YearFraction", {"1990.5", "5", "3"}, kYearFault},
    {"YearLetters", {"abc", "5", "3"}, kYearFault},
    {"YearOnlyBlank", {" ", "5", "3"}, kYearFault},
    {"YearExponent", {"2e3", "5", "3"}, kYearFault},
    {"YearMegabyteOfDigits", {std::string(1 << 20, '9'), "5", "3"}, kYearFault},
    {"YearBeyondInt", {"4294967297", "5", "3"}, kYearFault},
    {"YearBeforeMonth", {"abc", "13", "99"}, kYearFault},
    {"MonthZero", {"1990", "0", "3"}, kMonthFault},
    {"MonthThirteen", {"1990", "13", "3"}, kMonthFault},
    {"MonthFraction", {"1990", "5.5", "3"}, kMonthFault},
    // More digits than a double holds: the text is still no whole number.
    {"MonthLongFractionBelowWhole", {"1990", "2.9999999999999999999", "3"}, kMonthFault},
    {"MonthLongFractionAboveWhole", {"1990", "3.00000000000000000001", "3"}, kMonthFault},
    {"MonthOnlyBlank", {"1990", "\u3000", "3"}, kMonthFault},
    {"MonthBeforeDay", {"1990", "13", "99"}, kMonthFault},
    {"DayZero", {"1990", "5", "0"}, DayFault(31)},
    {"DayNegative", {"1990", "5", "-3"}, DayFault(31)},
    {"DayFraction", {"1990", "5", "3.5"}, DayFault(31)},
    {"DayOnlyBlank", {"1990", "5", " "}, DayFault(31)},
    {"ThirtyFirstOfApril", {"1990", "4", "31"}, DayFault(30)},
    {"LeapDayInCommonYear", {"2007", "2", "29"}, DayFault(28)},
    {"LeapDayIn1900", {"1900", "2", "29"}, DayFault(28)},
    {"ThirtiethOfLeapFebruary", {"2000", "2", "30"}, DayFault(29)},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Boxes, InvalidDateTest, testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The facts behind each message, and the words for them ----

struct Finding {
  const char* name;
  Entry entry;
  // Holds one of three alternatives: `DayOfLife`, `EmptyBox` or `BoxAtFault`.
  DayCountFacts facts;
};

void PrintTo(const Finding& finding, std::ostream* out) { *out << finding.name; }

class FactsTest : public testing::TestWithParam<Finding> {};

TEST_P(FactsTest, AreWhatTheMessageTells) {
  const Finding& finding = GetParam();
  // Must use the same day as the default of `Count`, or the second comparison below would set two
  // different days against each other.
  const DayCountFacts facts =
      FactsFor(finding.entry.year, finding.entry.month, finding.entry.day, kAnswerDay);
  EXPECT_EQ(facts, finding.facts);
  // Ties the two halves to the whole: `CountDays` must say exactly what `Worded` makes of these
  // facts.
  EXPECT_EQ(Count(finding.entry), Worded(facts));
}

// clang-format off
const Finding kFindings[] = {
    {"Counted", {"1990", "05", "3"}, DayOfLife{1990y / May / 3d, kAnswerDay, 6315}},
    {"BornTomorrow", {"2007", "8", "17"}, DayOfLife{2007y / August / 17d, kAnswerDay, 0}},
    {"EmptyBox", {"1990", "", "3"}, EmptyBox{}},
    {"YearAtFault", {"0", "5", "3"}, BoxAtFault{Box::Year, kYears}},
    {"MonthAtFault", {"1990", "13", "3"}, BoxAtFault{Box::Month, kMonths}},
    {"DayAtFaultInFebruary", {"2007", "2", "29"}, BoxAtFault{Box::Day, {1, 28}}},
    {"DayAtFaultInLeapFebruary", {"2000", "2", "30"}, BoxAtFault{Box::Day, {1, 29}}},
    {"DayAtFaultInApril", {"1990", "4", "31"}, BoxAtFault{Box::Day, {1, 30}}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Boxes, FactsTest, testing::ValuesIn(kFindings),
                         [](const auto& info) { return std::string(info.param.name); });

// The message takes the accepted values from the facts, whatever they are.
TEST(WordedTest, TellsTheRangeOfTheBoxAtFault) {
  // 1900 to 2100 differs from the 1 to 9999 of the year message above, so a range fixed in the
  // wording would show up here.
  EXPECT_EQ(Worded(BoxAtFault{Box::Year, {1900, 2100}}),
            (DayCountOutcome{OutcomeKind::InvalidDate,
                             "년 칸에는 1900부터 2100까지의 정수를 입력해주세요~>_<", "Error",
                             IconKind::Error}));
}

}  // namespace
}  // namespace daycount
