/*
 * Builds the tray tip's text from a date snapshot, with names and the week word from the language,
 * and tells whether two snapshots fall on one day.
 */
#include "core/tray_tip.h"

#include "clocktext/iso_week.h"

namespace orvanta {

std::string TrayTipText(const clocktext::CurrentLanguage& language,
                        const clocktext::LocalTime& date, const char* programName) {
    std::string tip = language.DayName(date.dayOfWeek);
    tip += ", " + std::to_string(date.day) + " " + language.MonthName(date.month) + " " +
           std::to_string(date.year);
    tip += "\n" + std::string(language.WeekWord()) + " " +
           std::to_string(clocktext::IsoWeek(date.year, date.month, date.day));
    tip += "\n";
    tip += programName;
    return tip;
}

bool SameDay(const clocktext::LocalTime& a, const clocktext::LocalTime& b) {
    // Time of day is ignored, so the tip is redone only when the date moves.
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

}  // namespace orvanta
