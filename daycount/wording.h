#pragma once

#include "daycount/count_days.h"

namespace daycount {

// The message box that tells the user what a press of the button found: its Korean text (UTF-8,
// its line break CR LF), its title and its icon. The one place where those words are written.
DayCountOutcome Worded(const DayCountFacts& facts);

}  // namespace daycount
