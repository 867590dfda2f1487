// The DPI that applies to a window: its monitor's where Windows tells (10,
// version 1607 and later, looked up at run time), else the system's.
#pragma once

#include <windows.h>

namespace dpi {

unsigned OfWindow(HWND window);

// The system's DPI, which a program that knows no per-monitor DPI sees
// everywhere, and at which SPI_GETNONCLIENTMETRICS gives its fonts.
unsigned OfSystem();

// A system metric (SM_CYCAPTION, say) as it is at that DPI where Windows
// tells (GetSystemMetricsForDpi), else as it is at the system's.
int SystemMetric(int index, unsigned dots);

}  // namespace dpi
