#include "common/win32_dpi.h"

namespace dpi {
namespace {

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using GetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);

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

int SystemMetric(int index, unsigned dots) {
    static const auto getSystemMetricsForDpi =
        User32Function<GetSystemMetricsForDpiFunction>("GetSystemMetricsForDpi");
    return getSystemMetricsForDpi ? getSystemMetricsForDpi(index, dots) : GetSystemMetrics(index);
}

}  // namespace dpi
