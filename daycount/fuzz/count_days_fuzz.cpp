// libFuzzer target: CountDays on arbitrary bytes for the three boxes and any valid date for
// today. Beyond not crashing, every outcome must hold together.
//
// Input: four bytes that pick today (a little-endian signed count of days from 1970-01-01,
// folded into the range of valid dates), then the year, month and day texts, separated by the byte
// 0x1F (the ASCII unit separator). Missing texts are empty.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "daycount/count_days.h"

namespace {

using namespace std::chrono;

void Require(bool holds) {
  if (!holds) std::abort();
}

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const year_month_day today = TodayFrom(data);
  std::string_view rest(reinterpret_cast<const char*>(data + 4), size - 4);
  const std::string_view yearText = NextText(rest);
  const std::string_view monthText = NextText(rest);
  const std::string_view dayText = NextText(rest);

  const daycount::DayCountOutcome outcome =
      daycount::CountDays(yearText, monthText, dayText, today);
  Require(outcome == daycount::CountDays(yearText, monthText, dayText, today));

  const bool anyEmpty = yearText.empty() || monthText.empty() || dayText.empty();
  Require(anyEmpty == (outcome.kind == daycount::OutcomeKind::MissingInput));
  switch (outcome.kind) {
    case daycount::OutcomeKind::Counted:
      Require(outcome.title == "정보" && outcome.icon == daycount::IconKind::Information);
      Require(Count(outcome.text, "\r\n") == 1 && Count(outcome.text, "\r") == 1 &&
              Count(outcome.text, "\n") == 1);
      Require(outcome.text.starts_with("오늘은 단기 "));
      Require(outcome.text.ends_with("일째 되는 날입니다."));
      break;
    case daycount::OutcomeKind::MissingInput:
      Require(outcome.text == "입력해주세요~>_<");
      [[fallthrough]];
    case daycount::OutcomeKind::InvalidDate:
      Require(outcome.title == "Error" && outcome.icon == daycount::IconKind::Error);
      Require(outcome.text.ends_with("입력해주세요~>_<"));
      break;
  }
  return 0;
}
