// The DPI that applies to a window: its monitor's where Windows tells (10,
// version 1607 and later, looked up at run time), else the system's.
#pragma once

#include <windows.h>

namespace dpi {

unsigned OfWindow(HWND window);

// A monitor's DPI where Windows tells (8.1 and later, looked up at run
// time), else the system's.
unsigned OfMonitor(HMONITOR monitor);
// The primary monitor's, where the notification area is.
unsigned OfPrimaryMonitor();
// That of the monitor holding the point, or the nearest one.
unsigned AtPoint(POINT point);

// The system's DPI, which a program that knows no per-monitor DPI sees
// everywhere, and at which SPI_GETNONCLIENTMETRICS gives its fonts.
unsigned OfSystem();

// A system metric (SM_CYCAPTION, say) as it is at that DPI where Windows
// tells (GetSystemMetricsForDpi), else as it is at the system's.
int SystemMetric(int index, unsigned dots);

// The window rectangle around a client rectangle for a window without a
// menu, its frame and caption as they are at that DPI where Windows tells
// (AdjustWindowRectExForDpi), else as they are at the system's.
void AdjustWindowRectForDpi(RECT* rect, DWORD style, DWORD extendedStyle, unsigned dots);

}  // namespace dpi
