/*
 * Maps the hour of the day to its written hour under the HFormat setting.
 */
#include "clocktext/hour_rules.h"

#include "settings/settings.h"

namespace clocktext {

unsigned ClockTextHour(unsigned hour, uint32_t hFormat) {
    if (hFormat == settings::kTwentyFourHourClock) return hour;
    if (hour == 0) return 12;
    return hour > 12 ? hour - 12 : hour;
}

unsigned MinuteTextHour(unsigned hour, uint32_t hFormat) {
    // Midnight becomes 24 here so that the next step turns it into 12.
    if (hour == 0 && hFormat == settings::kTwelveHourClock) hour = 24;
    if (hFormat != settings::kTwentyFourHourClock && hour > 12) hour -= 12;
    return hour;
}

}  // namespace clocktext
