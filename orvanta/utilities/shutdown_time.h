// The shutdown time as the "System Shutdown Time" dialog keeps it in STime.
#pragma once

#include <cstddef>

#include "settings/settings.h"

namespace utilities {

// The dialog reads at most this many characters from its time edit.
constexpr size_t kTypedShutdownTimeLimit = 8;

// While the dialog is open the shutdown-time test finds nothing to match.
void BlankShutdownTime(settings::Settings& s);
// "S&et": the typed text, at most kTypedShutdownTimeLimit characters of it,
// with every blank removed.
void SetShutdownTimeWithoutBlanks(settings::Settings& s, const char* typed);
// "C&ancel": the typed text as it is, at most as many characters.
void SetShutdownTimeAsTyped(settings::Settings& s, const char* typed);

}  // namespace utilities
