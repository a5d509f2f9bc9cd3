#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace daycount {

// The icon of a message box, valued as the platform's message-box style for a box with that
// icon and a single OK button.
enum class IconKind : int {
  Error = 16,
  Information = 64,
};

// Which of the three message boxes a press of the button opens.
enum class OutcomeKind {
  // One or more boxes are empty.
  MissingInput,
  // The answer: today's date and the day of the user's life on which today falls.
  Counted,
  // The boxes name no date; the message says which box is at fault and what it accepts.
  InvalidDate,
};

// The three entry boxes, in the order they are read.
enum class Box {
  Year,
  Month,
  Day,
};

// The whole numbers a box accepts, from `lowest` to `highest`.
struct AcceptedRange {
  std::int32_t lowest;
  std::int32_t highest;

  constexpr bool Contains(std::int32_t value) const { return value >= lowest && value <= highest; }

  friend bool operator==(const AcceptedRange&, const AcceptedRange&) = default;
};

// The years a birth date may fall in, on the proleptic Gregorian calendar and taken literally:
// 99 is the year 99.
inline constexpr AcceptedRange kYears{1, 9999};
inline constexpr AcceptedRange kMonths{1, 12};

// ---- What one press of the button found, before it is put into words ----

// One or more boxes are exactly empty.
struct EmptyBox {
  friend bool operator==(const EmptyBox&, const EmptyBox&) = default;
};

// The day of life on which `today` falls for someone born on `birthDate`: day 1 is the birth
// day itself, 0 the day before it, and so on down.
struct DayOfLife {
  std::chrono::year_month_day birthDate;
  std::chrono::year_month_day today;
  std::int32_t dayNumber;

  friend bool operator==(const DayOfLife&, const DayOfLife&) = default;
};

// The first box, in the order year, month, day, whose text is no whole number it accepts.
struct BoxAtFault {
  Box box;
  AcceptedRange accepted;

  friend bool operator==(const BoxAtFault&, const BoxAtFault&) = default;
};

// What the wording tells as MissingInput, Counted and InvalidDate.
using DayCountFacts = std::variant<EmptyBox, DayOfLife, BoxAtFault>;

// Reads the year, month and day boxes and counts on which day of their life `today` falls for
// someone born on the date they name.
//
// Checks, in this order:
// - Any box exactly empty gives EmptyBox. A box holding only blanks is not empty.
// - Each box is read with ReadWholeNumber. The year must lie in kYears, the month in kMonths,
//   the day from 1 to the last day of that month of that year. The first box at fault gives
//   BoxAtFault, with the values that box accepts:
//     FactsFor("2007", "2", "29", 2007y/8/16) == BoxAtFault{Box::Day, {1, 28}}
// - Otherwise the facts are the DayOfLife:
//     FactsFor("1990", "05", "3", 2007y/8/16) == DayOfLife{1990y/5/3, 2007y/8/16, 6315}
//   A birth date after today counts down through 0: tomorrow is day 0, the day after it -1.
//
// Precondition: today.ok(). Texts are UTF-8 of any length and content; it never throws,
// keeps nothing between calls and takes time linear in the length of the texts.
DayCountFacts FactsFor(std::string_view yearText, std::string_view monthText,
                       std::string_view dayText, std::chrono::year_month_day today);

// ---- The message box to show ----

// The message box to show for one press of the button. Texts are UTF-8.
struct DayCountOutcome {
  OutcomeKind kind;
  std::string text;
  std::string title;
  IconKind icon;

  friend bool operator==(const DayCountOutcome&, const DayCountOutcome&) = default;
};

// The message box for a press of the button with these texts in the year, month and day boxes
// on the day `today`: the facts that FactsFor finds, in the words of Worded (wording.h).
// The same precondition and promises as FactsFor.
DayCountOutcome CountDays(std::string_view yearText, std::string_view monthText,
                          std::string_view dayText, std::chrono::year_month_day today);

}  // namespace daycount
