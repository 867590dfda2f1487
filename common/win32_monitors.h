// The monitors as Windows reports them now, for the placement rules.
#pragma once

#include <windows.h>

#include "common/placement.h"

namespace placement {

// Never empty: where Windows lists no monitor, the primary screen and its
// work area as the system metrics give them.
Desk CurrentDesk();
// The monitor under the cursor: the one the user works on.
Monitor WorkingMonitor();
// The monitor holding most of the window.
Monitor MonitorOfWindow(HWND window);
// Moves the window, at its size, to the middle of the work area where the
// user works, wholly inside it where it fits.
void CentreOnWorkingMonitor(HWND window);

Rect FromRECT(const RECT& r);

}  // namespace placement
