// libFuzzer target: CountDays on arbitrary bytes for the three boxes and any valid date for
// today. Beyond not crashing, every outcome must hold together. A check that fails says which
// it was, with the input and what came of it, before the target aborts.
//
// Input: four bytes that pick today (a little-endian signed count of days from 1970-01-01,
// folded into the range of valid dates), then the year, month and day texts, separated by the byte
// 0x1F (the ASCII unit separator). Missing texts are empty.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string_view>

#include "daycount/count_days.h"
#include "daycount/read_number.h"
#include "daycount/tests/printers.h"
#include "daycount/wording.h"

namespace {

using namespace std::chrono;
using daycount::Box;

year_month_day TodayFrom(const std::uint8_t* bytes) {
  const auto picked = static_cast<std::int32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 |
                                                static_cast<std::uint32_t>(bytes[3]) << 24);
  const sys_days first = sys_days{year::min() / January / 1d};
  const sys_days last = sys_days{year::max() / December / 31d};
  const std::int64_t span = (last - first).count() + 1;
  const std::int64_t fromFirst = ((picked - first.time_since_epoch().count()) % span + span) % span;
  return year_month_day{first + days{fromFirst}};
}

// The next text up to the separator, taken off the front of `rest`.
std::string_view NextText(std::string_view& rest) {
  const auto end = rest.find('\x1F');
  const std::string_view text = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  return text;
}

std::size_t Count(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// One input and what the day count made of it, told in full when a check on it fails.
struct Run {
  year_month_day today;
  std::string_view yearText, monthText, dayText;
  daycount::DayCountFacts facts;
  daycount::DayCountOutcome outcome;

  std::string_view TextOf(Box box) const {
    switch (box) {
      case Box::Year:
        return yearText;
      case Box::Month:
        return monthText;
      case Box::Day:
        return dayText;
    }
    return {};
  }

  // The line of the check that called it; std::source_location, which would say the same, is
  // not there for clang 14 with libstdc++ 12, but clang's builtin is.
  void Require(bool holds, std::string_view check, int line = __builtin_LINE()) const {
    if (holds) return;
    std::cerr << "\nFAILED CHECK: " << check << "\n  at " << __FILE__ << ":" << line
              << "\n  today: " << daycount::IsoDate(today)
              << "\n  year box:  " << daycount::QuotedText(yearText)
              << "\n  month box: " << daycount::QuotedText(monthText)
              << "\n  day box:   " << daycount::QuotedText(dayText) << "\n  facts:   ";
    daycount::PrintTo(facts, &std::cerr);
    std::cerr << "\n  outcome: ";
    daycount::PrintTo(outcome, &std::cerr);
    std::cerr << "\n" << std::flush;
    std::abort();
  }
};

bool Accepts(daycount::AcceptedRange range, std::string_view boxText) {
  const std::optional<std::int32_t> value = daycount::ReadWholeNumber(boxText);
  return value && range.Contains(*value);
}

void CheckDayOfLife(const Run& run, const daycount::DayOfLife& life) {
  run.Require(life.birthDate.ok(), "the birth date is a day of the calendar");
  run.Require(life.today == run.today, "the day counted to is today");
  run.Require(daycount::kYears.Contains(int{life.birthDate.year()}),
              "the birth year lies within the accepted years");
  run.Require(sys_days{life.birthDate} + days{life.dayNumber - 1} == sys_days{run.today},
              "day 1 is the birth day, and each day after it counts one more");
  run.Require(Count(run.outcome.text, "\r") == Count(run.outcome.text, "\r\n") &&
                  Count(run.outcome.text, "\n") == Count(run.outcome.text, "\r\n"),
              "every line break of the answer is CR LF, and nothing from the boxes breaks a line");
}

void CheckBoxAtFault(const Run& run, const daycount::BoxAtFault& fault) {
  run.Require(fault.accepted.lowest <= fault.accepted.highest,
              "the box at fault accepts at least one value");
  run.Require(!Accepts(fault.accepted, run.TextOf(fault.box)),
              "the box at fault holds no value it accepts");
  if (fault.box != Box::Year) {
    run.Require(Accepts(daycount::kYears, run.yearText),
                "a box after the year is at fault only when the year is accepted");
  }
  if (fault.box == Box::Day) {
    run.Require(Accepts(daycount::kMonths, run.monthText),
                "the day is at fault only when the month is accepted");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const year_month_day today = TodayFrom(data);
  std::string_view rest(reinterpret_cast<const char*>(data + 4), size - 4);
  const std::string_view yearText = NextText(rest);
  const std::string_view monthText = NextText(rest);
  const std::string_view dayText = NextText(rest);

  const Run run{today,
                yearText,
                monthText,
                dayText,
                daycount::FactsFor(yearText, monthText, dayText, today),
                daycount::CountDays(yearText, monthText, dayText, today)};
  run.Require(run.outcome == daycount::CountDays(yearText, monthText, dayText, today),
              "the same boxes on the same day give the same outcome");
  run.Require(run.outcome == daycount::Worded(run.facts),
              "the outcome is the wording of the facts the boxes give");

  const bool anyEmpty = yearText.empty() || monthText.empty() || dayText.empty();
  run.Require(anyEmpty == std::holds_alternative<daycount::EmptyBox>(run.facts),
              "an empty box, and only an empty box, gives MissingInput");
  run.Require((run.outcome.icon == daycount::IconKind::Information) ==
                  (run.outcome.kind == daycount::OutcomeKind::Counted),
              "the answer alone has the information icon; every other box the error icon");
  run.Require(!run.outcome.text.empty() && !run.outcome.title.empty(),
              "the message box has a text and a title");
  if (const auto* life = std::get_if<daycount::DayOfLife>(&run.facts)) CheckDayOfLife(run, *life);
  if (const auto* fault = std::get_if<daycount::BoxAtFault>(&run.facts)) {
    CheckBoxAtFault(run, *fault);
  }
  return 0;
}
