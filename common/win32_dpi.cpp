#include "common/win32_dpi.h"

namespace dpi {
namespace {

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);

unsigned OfSystem() {
    const HDC screen = GetDC(nullptr);
    const int dots = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return dots > 0 ? static_cast<unsigned>(dots) : 96;
}

}  // namespace

unsigned OfWindow(HWND window) {
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetDpiForWindow")));
    const UINT dots = getDpiForWindow && window ? getDpiForWindow(window) : 0;
    return dots > 0 ? dots : OfSystem();
}

}  // namespace dpi
