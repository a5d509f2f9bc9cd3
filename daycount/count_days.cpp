#include "daycount/count_days.h"

#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "daycount/read_number.h"

namespace daycount {
namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;
using std::chrono::year_month_day_last;

constexpr std::string_view kErrorTitle = "Error";
constexpr std::string_view kAnswerTitle = "정보";
constexpr std::string_view kAskForInput = "입력해주세요~>_<";
constexpr std::string_view kLineBreak = "\r\n";

// Plain decimal digits, with a leading '-' when negative, and no padding.
std::string DecimalText(std::int32_t value) {
  char digits[16];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  return std::string(digits, result.ptr);
}

// At least `width` digits, zero-padded on the left, after a '-' when negative. For the fields
// of a calendar date, which lie far from the lowest int.
std::string ZeroPadded(int value, std::size_t width) {
  std::string text = DecimalText(value < 0 ? -value : value);
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  if (value < 0) text.insert(0, 1, '-');
  return text;
}

// The pieces one after another, in one allocation.
std::string Join(std::initializer_list<std::string_view> pieces) {
  std::size_t size = 0;
  for (const std::string_view piece : pieces) size += piece.size();
  std::string joined;
  joined.reserve(size);
  for (const std::string_view piece : pieces) joined += piece;
  return joined;
}

// Today's date in the answer's first line: "2007년 08월 16일".
std::string TodayText(year_month_day today) {
  return Join({ZeroPadded(int{today.year()}, 4), "년 ",
               ZeroPadded(static_cast<int>(unsigned{today.month()}), 2), "월 ",
               ZeroPadded(static_cast<int>(unsigned{today.day()}), 2), "일"});
}

// The value of a box when it holds a whole number from `lowest` to `highest`.
std::optional<std::int32_t> WholeNumberIn(std::string_view boxText, std::int32_t lowest,
                                          std::int32_t highest) {
  const std::optional<std::int32_t> value = ReadWholeNumber(boxText);
  if (!value || *value < lowest || *value > highest) return std::nullopt;
  return value;
}

// A box that holds no acceptable value, told as the message for it.
std::string AskForWholeNumber(std::string_view boxName, std::int32_t highest) {
  return Join({boxName, " 칸에는 1부터 ", DecimalText(highest), "까지의 정수를 입력해주세요~>_<"});
}

// The entered date when it exists, otherwise the message for the first box at fault.
std::variant<year_month_day, std::string> ReadBirthDate(std::string_view yearText,
                                                        std::string_view monthText,
                                                        std::string_view dayText) {
  constexpr std::int32_t kLastYear = 9999;
  constexpr std::int32_t kLastMonth = 12;

  const auto yearValue = WholeNumberIn(yearText, 1, kLastYear);
  if (!yearValue) return AskForWholeNumber("년", kLastYear);
  const auto monthValue = WholeNumberIn(monthText, 1, kLastMonth);
  if (!monthValue) return AskForWholeNumber("월", kLastMonth);

  const year_month_day_last lastDay{year{*yearValue},
                                    std::chrono::month_day_last{month(*monthValue)}};
  const auto lastDayOfMonth = static_cast<std::int32_t>(unsigned{lastDay.day()});  // [28, 31]
  const auto dayValue = WholeNumberIn(dayText, 1, lastDayOfMonth);
  if (!dayValue) return AskForWholeNumber("일", lastDayOfMonth);

  return year_month_day{lastDay.year(), lastDay.month(), day(*dayValue)};
}

// The day of life on which `today` falls, the birth day being day 1; 0 and below before it.
// Both dates lie within std::chrono::year's range of ±32767 years, so the count stays within
// about ±24 million and fits easily.
std::int32_t DayNumber(year_month_day birthDate, year_month_day today) {
  const auto daysSinceBirth = (sys_days{today} - sys_days{birthDate}).count();
  return static_cast<std::int32_t>(daysSinceBirth + 1);
}

std::string Answer(year_month_day today, year_month_day birthDate) {
  return Join({"오늘은 단기 ", TodayText(today), "이며,", kLineBreak, "서기 ",
               DecimalText(int{birthDate.year()}), "년",
               DecimalText(static_cast<std::int32_t>(unsigned{birthDate.month()})), "월",
               DecimalText(static_cast<std::int32_t>(unsigned{birthDate.day()})), "일 부터 ",
               DecimalText(DayNumber(birthDate, today)), "일째 되는 날입니다."});
}

DayCountOutcome Failure(OutcomeKind kind, std::string text) {
  return {kind, std::move(text), std::string(kErrorTitle), IconKind::Error};
}

}  // namespace

DayCountOutcome CountDays(std::string_view yearText, std::string_view monthText,
                          std::string_view dayText, year_month_day today) {
  if (yearText.empty() || monthText.empty() || dayText.empty()) {
    return Failure(OutcomeKind::MissingInput, std::string(kAskForInput));
  }
  auto birthDate = ReadBirthDate(yearText, monthText, dayText);
  if (auto* message = std::get_if<std::string>(&birthDate)) {
    return Failure(OutcomeKind::InvalidDate, std::move(*message));
  }
  return {OutcomeKind::Counted, Answer(today, std::get<year_month_day>(birthDate)),
          std::string(kAnswerTitle), IconKind::Information};
}

}  // namespace daycount
