#pragma once

#include <chrono>
#include <functional>

namespace harusem {

// Tells today's date whenever asked; a window asks at each press of the button, so that a
// window left open over midnight counts from the new day.
using TodayClock = std::function<std::chrono::year_month_day()>;

// The local calendar date at this moment, in the system's time zone: each front-end reads it
// from its own platform's clock.
std::chrono::year_month_day LocalToday();

}  // namespace harusem
