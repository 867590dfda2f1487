// The DPI that applies to a window: its monitor's where Windows tells (10,
// version 1607 and later, looked up at run time), else the system's.
#pragma once

#include <windows.h>

namespace dpi {

unsigned OfWindow(HWND window);

}  // namespace dpi
