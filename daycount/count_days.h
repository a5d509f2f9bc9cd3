#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace daycount {

// The icon of a message box, valued as the platform's message-box style for a box with that
// icon and a single OK button.
enum class IconKind : int {
  Error = 16,
  Information = 64,
};

enum class OutcomeKind {
  // One or more boxes are empty: "입력해주세요~>_<", titled "Error".
  MissingInput,
  // The answer: today's date and the day of the user's life on which today falls, titled "정보".
  Counted,
  // The boxes name no date; the text says which box is at fault and what it accepts.
  InvalidDate,
};

// The message box to show for one press of the button. Texts are UTF-8.
struct DayCountOutcome {
  OutcomeKind kind;
  std::string text;
  std::string title;
  IconKind icon;

  friend bool operator==(const DayCountOutcome&, const DayCountOutcome&) = default;
};

// Counts on which day of their life `today` falls for someone born on the date typed into the
// year, month and day boxes, the birth day itself being day 1.
//
// Checks, in this order:
// - Any box exactly empty gives MissingInput. A box holding only blanks is not empty.
// - Each box is read with ReadWholeNumber. The year must be a whole number from 1 to 9999 (taken
//   literally on the proleptic Gregorian calendar: 99 is the year 99), the month a whole number
//   from 1 to 12, the day a whole number that exists in that month of that year. The first box
//   at fault, in the order year, month, day, gives InvalidDate with a text that names it and
//   the values it accepts, for instance "일 칸에는 1부터 28까지의 정수를 입력해주세요~>_<".
// - Otherwise the outcome is Counted, with a two-line text joined by CR LF:
//     CountDays("1990", "05", "3", 2007y/8/16).text ==
//         "오늘은 단기 2007년 08월 16일이며,\r\n"
//         "서기 1990년5월3일 부터 6315일째 되는 날입니다."
//   A birth date after today counts down through 0: tomorrow is day 0, the day after it -1.
//
// Precondition: today.ok(). Texts are UTF-8 of any length and content; the command never
// throws, keeps nothing between calls and takes time linear in the length of the texts.
DayCountOutcome CountDays(std::string_view yearText, std::string_view monthText,
                          std::string_view dayText, std::chrono::year_month_day today);

}  // namespace daycount
