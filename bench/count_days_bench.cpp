// Time per call of CountDays, for the answer and for each error a user can meet.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "daycount/count_days.h"

namespace {

using namespace std::chrono;

// The texts become strings before the loop, so building them is not timed.
void CountDaysCall(benchmark::State& state, std::string year, std::string month, std::string day) {
  const year_month_day today = 2026y / December / 22d;
  for (auto _ : state) {
    benchmark::DoNotOptimize(daycount::CountDays(year, month, day, today));
  }
}

BENCHMARK_CAPTURE(CountDaysCall, counted, "1990", "5", "3");
// Same date as above, but each digit takes three UTF-8 bytes to decode.
BENCHMARK_CAPTURE(CountDaysCall, counted_full_width, "\uFF11\uFF19\uFF19\uFF10", "\uFF15",
                  "\uFF13");
BENCHMARK_CAPTURE(CountDaysCall, missing_input, "1990", "", "3");
BENCHMARK_CAPTURE(CountDaysCall, invalid_year, "abc", "5", "3");
BENCHMARK_CAPTURE(CountDaysCall, invalid_month, "1990", "13", "3");
// February 2007 ends at 28, so this fails only after year and month pass.
BENCHMARK_CAPTURE(CountDaysCall, invalid_day, "2007", "2", "29");
// All 1,048,576 digits are converted and scanned before the ten-digit limit rejects them.
BENCHMARK_CAPTURE(CountDaysCall, megabyte_of_digits, std::string(1 << 20, '9'), "5", "3");

}  // namespace

BENCHMARK_MAIN();
