// The week number of a date as ISO 8601 counts it, the one calendars and
// planners in Europe print: weeks begin on Monday, and week 1 is the week
// that holds the year's first Thursday, so the last days of December can be
// in week 1 and the first days of January in week 52 or 53.
#pragma once

namespace clocktext {

// 1 to 53 for a date of the Gregorian calendar (month 1 to 12).
unsigned IsoWeek(unsigned year, unsigned month, unsigned day);

}  // namespace clocktext
