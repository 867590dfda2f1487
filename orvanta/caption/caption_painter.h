// Puts the clock string on the foreground window: drawn on its caption, or
// in glass mode written into its title.
#pragma once

#include <windows.h>

namespace caption {

// The class name of the latest foreground window that could carry the clock,
// disallowed or not; the disallow list dialog offers it.
const char* LastExaminedClassName();

// Runs at every tick with the main window.
void PaintCaption(HWND mainWindow);

// Takes the glass-mode clock out of every title that still carries it, as
// the program ends.
void RemoveStamps();

}  // namespace caption
