#include "common/win32_dpi.h"

#include "common/system_libraries.h"

namespace dpi {
namespace {

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using GetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
// shcore's GetDpiForMonitor, with MDT_EFFECTIVE_DPI (0) as the kind.
using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
constexpr int kEffectiveDpi = 0;

template <typename Function>
Function User32Function(const char* name) {
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), name)));
}

unsigned ReadSystemDpi() {
    const HDC screen = GetDC(nullptr);
    const int dots = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return dots > 0 ? static_cast<unsigned>(dots) : 96;
}

// shcore is not loaded by anything else the programs use: from the system
// folder, on the first call.
GetDpiForMonitorFunction FindGetDpiForMonitor() {
    const HMODULE shcore = libraries::LoadSystemLibrary("shcore.dll");
    return shcore ? reinterpret_cast<GetDpiForMonitorFunction>(
                        reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")))
                  : nullptr;
}

}  // namespace

// Read once: the system's DPI changes only when the user signs in again, and
// the caption clock asks at every tick where Windows has no per-window DPI.
unsigned OfSystem() {
    static const unsigned dots = ReadSystemDpi();
    return dots;
}

unsigned OfWindow(HWND window) {
    static const auto getDpiForWindow = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
    const UINT dots = getDpiForWindow && window ? getDpiForWindow(window) : 0;
    return dots > 0 ? dots : OfSystem();
}

unsigned OfMonitor(HMONITOR monitor) {
    static const GetDpiForMonitorFunction getDpiForMonitor = FindGetDpiForMonitor();
    UINT x = 0;
    UINT y = 0;
    if (!getDpiForMonitor || !monitor || FAILED(getDpiForMonitor(monitor, kEffectiveDpi, &x, &y)) ||
        y == 0) {
        return OfSystem();
    }
    return y;
}

unsigned OfPrimaryMonitor() {
    return OfMonitor(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY));
}

unsigned AtPoint(POINT point) {
    return OfMonitor(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST));
}

int SystemMetric(int index, unsigned dots) {
    static const auto getSystemMetricsForDpi =
        User32Function<GetSystemMetricsForDpiFunction>("GetSystemMetricsForDpi");
    return getSystemMetricsForDpi ? getSystemMetricsForDpi(index, dots) : GetSystemMetrics(index);
}

void AdjustWindowRectForDpi(RECT* rect, DWORD style, DWORD extendedStyle, unsigned dots) {
    static const auto adjustForDpi =
        User32Function<AdjustWindowRectExForDpiFunction>("AdjustWindowRectExForDpi");
    if (adjustForDpi && adjustForDpi(rect, style, FALSE, extendedStyle, dots)) return;
    AdjustWindowRectEx(rect, style, FALSE, extendedStyle);
}

}  // namespace dpi
