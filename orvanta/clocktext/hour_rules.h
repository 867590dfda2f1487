// The two rules that turn the hour of the day (0 to 23) into the hour that
// is written, side by side because they differ only where HFormat holds
// neither 0 nor 1. Both follow the 24-hour clock for HFormat 1 and the
// 12-hour clock otherwise.
#pragma once

#include <cstdint>

namespace clocktext {

// The caption clock's time token: with any HFormat but 1, midnight and noon
// show 12.
unsigned ClockTextHour(unsigned hour, uint32_t hFormat);

// The minute text that alert, shutdown and spoken times are compared with:
// as the clock text, except that midnight becomes 12 only for HFormat 0 and
// stays 0 for an HFormat other than 0 or 1.
unsigned MinuteTextHour(unsigned hour, uint32_t hFormat);

}  // namespace clocktext
