#include "daycount/wording.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace daycount {
namespace {

using std::chrono::year_month_day;

constexpr std::string_view kErrorTitle = "Error";
constexpr std::string_view kAnswerTitle = "정보";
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

std::int32_t MonthNumber(year_month_day date) {
  return static_cast<std::int32_t>(unsigned{date.month()});
}

std::int32_t DayOfMonth(year_month_day date) {
  return static_cast<std::int32_t>(unsigned{date.day()});
}

// Today's date in the answer's first line: "2007년 08월 16일".
std::string TodayText(year_month_day today) {
  return Join({ZeroPadded(int{today.year()}, 4), "년 ", ZeroPadded(MonthNumber(today), 2), "월 ",
               ZeroPadded(DayOfMonth(today), 2), "일"});
}

// The name of a box as its label shows it.
std::string_view BoxName(Box box) {
  switch (box) {
    case Box::Year:
      return "년";
    case Box::Month:
      return "월";
    case Box::Day:
      return "일";
  }
  return {};
}

DayCountOutcome Error(OutcomeKind kind, std::string text) {
  return {kind, std::move(text), std::string(kErrorTitle), IconKind::Error};
}

DayCountOutcome MessageFor(EmptyBox) {
  return Error(OutcomeKind::MissingInput, "입력해주세요~>_<");
}

// "일 칸에는 1부터 28까지의 정수를 입력해주세요~>_<"
DayCountOutcome MessageFor(const BoxAtFault& fault) {
  return Error(OutcomeKind::InvalidDate,
               Join({BoxName(fault.box), " 칸에는 ", DecimalText(fault.accepted.lowest), "부터 ",
                     DecimalText(fault.accepted.highest), "까지의 정수를 입력해주세요~>_<"}));
}

// "오늘은 단기 2007년 08월 16일이며,\r\n서기 1990년5월3일 부터 6315일째 되는 날입니다."
DayCountOutcome MessageFor(const DayOfLife& life) {
  const year_month_day birth = life.birthDate;
  return {OutcomeKind::Counted,
          Join({"오늘은 단기 ", TodayText(life.today), "이며,", kLineBreak, "서기 ",
                DecimalText(int{birth.year()}), "년", DecimalText(MonthNumber(birth)), "월",
                DecimalText(DayOfMonth(birth)), "일 부터 ", DecimalText(life.dayNumber),
                "일째 되는 날입니다."}),
          std::string(kAnswerTitle), IconKind::Information};
}

}  // namespace

DayCountOutcome Worded(const DayCountFacts& facts) {
  return std::visit([](const auto& found) { return MessageFor(found); }, facts);
}

}  // namespace daycount
