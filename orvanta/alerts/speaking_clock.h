// The speaking clock: timer 55 of the main window, which once a minute has
// the time announced in the chosen voice when the minute is one to announce.
#pragma once

#include <windows.h>

namespace alerts {

// Starts timer 55, or restarts it if it runs.
void StartSpeakingTimer(HWND mainWindow);
void StopSpeakingTimer(HWND mainWindow);

}  // namespace alerts
