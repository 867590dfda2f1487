// The tray icon's tip: what people hover a clock for, the date in full and
// its week, in the clock's language, then the program's name.
#pragma once

#include <string>

#include "clocktext/languages.h"
#include "clocktext/system_figures.h"

namespace orvanta {

// Three lines joined by "\n" ("Sunday, 13 December 2026", "week 50" and the
// program's name), single-byte text in the language's code page. The names
// are whole and the numbers plain, whatever the clock's own format says.
std::string TrayTipText(const clocktext::CurrentLanguage& language,
                        const clocktext::LocalTime& date, const char* programName);

// Whether two snapshots fall on the same day: the tip changes only between
// days.
bool SameDay(const clocktext::LocalTime& a, const clocktext::LocalTime& b);

}  // namespace orvanta
