/*
 * Renders a minute, and an hour's AM/PM suffix, as the alert tests compare them.
 */
#include "alerts/minute_text.h"

#include <cstdio>

#include "clocktext/hour_rules.h"

namespace alerts {

void MinuteText(unsigned hour, unsigned minute, uint32_t hFormat, char (&text)[kMinuteTextSize]) {
    const unsigned h = clocktext::MinuteTextHour(hour, hFormat);
    // The modulos keep both fields within two digits, so the text and its NUL fit.
    std::snprintf(text, sizeof text, "%u:%02u", h % 100, minute % 100);
}

const char* AmPmSuffix(unsigned hour) {
    return hour < 12 ? "AM" : "PM";
}

}  // namespace alerts
