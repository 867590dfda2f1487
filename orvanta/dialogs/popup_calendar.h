// "Popup Calendar": a month calendar large enough to show several months,
// with a few lines on how to move through it. For looking only: choosing a
// date does nothing. Modeless.
#pragma once

#include <windows.h>

namespace dialogs {

// Returns the dialog, or nullptr when it could not be opened.
HWND OpenPopupCalendar(HWND mainWindow);

}  // namespace dialogs
