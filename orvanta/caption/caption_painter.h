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

// Takes the glass-mode clock out of the title that carries it, if any: when
// glass mode ends and when the program does.
void ClearStamp();

}  // namespace caption
