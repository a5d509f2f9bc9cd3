#include "daycount/count_days.h"

#include <cstdint>
#include <optional>

#include "daycount/read_number.h"
#include "daycount/wording.h"

namespace daycount {
namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;
using std::chrono::year_month_day_last;

// Every year of the range exists for std::chrono::year.
static_assert(kYears.lowest >= int{year::min()} && kYears.highest <= int{year::max()});

// The value of a box when it holds a whole number within `accepted`.
std::optional<std::int32_t> WholeNumberIn(std::string_view boxText, AcceptedRange accepted) {
  const std::optional<std::int32_t> value = ReadWholeNumber(boxText);
  if (!value || !accepted.Contains(*value)) return std::nullopt;
  return value;
}

// The days of `yearAndMonth`'s month, from the first to the last.
AcceptedRange DaysOf(year_month_day_last yearAndMonth) {
  return {1, static_cast<std::int32_t>(unsigned{yearAndMonth.day()})};  // highest in [28, 31]
}

// The day of life on which `today` falls, the birth day being day 1; 0 and below before it.
// Both dates lie within std::chrono::year's range of ±32767 years, so the count stays within
// about ±24 million and fits easily.
std::int32_t DayNumber(year_month_day birthDate, year_month_day today) {
  const auto daysSinceBirth = (sys_days{today} - sys_days{birthDate}).count();
  return static_cast<std::int32_t>(daysSinceBirth + 1);
}

}  // namespace

DayCountFacts FactsFor(std::string_view yearText, std::string_view monthText,
                       std::string_view dayText, year_month_day today) {
  if (yearText.empty() || monthText.empty() || dayText.empty()) return EmptyBox{};

  const auto yearValue = WholeNumberIn(yearText, kYears);
  if (!yearValue) return BoxAtFault{Box::Year, kYears};
  const auto monthValue = WholeNumberIn(monthText, kMonths);
  if (!monthValue) return BoxAtFault{Box::Month, kMonths};

  const year_month_day_last yearAndMonth{year{*yearValue},
                                         std::chrono::month_day_last{month(*monthValue)}};
  const AcceptedRange days = DaysOf(yearAndMonth);
  const auto dayValue = WholeNumberIn(dayText, days);
  if (!dayValue) return BoxAtFault{Box::Day, days};

  const year_month_day birthDate{yearAndMonth.year(), yearAndMonth.month(), day(*dayValue)};
  return DayOfLife{birthDate, today, DayNumber(birthDate, today)};
}

DayCountOutcome CountDays(std::string_view yearText, std::string_view monthText,
                          std::string_view dayText, year_month_day today) {
  return Worded(FactsFor(yearText, monthText, dayText, today));
}

}  // namespace daycount
