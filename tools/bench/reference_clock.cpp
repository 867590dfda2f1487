// The yardstick for the tick benchmark: the least Win32 work a clock on the
// foreground window costs, and nothing else. Every 100 ms it reads the time
// and the memory and disk figures, formats them, tests the foreground window
// and then either writes the clock into its title ("glass") or draws it on
// its caption through a bitmap ("caption"), at every tick and without
// skipping anything unchanged. "idle" does no work at its ticks: what is left
// is what any Wine program with a 100 ms timer costs. Like Orvanta it puts an
// icon in the tray at start, so both start-up times end at the same event.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <cwchar>

namespace {

constexpr char kWindowClass[] = "OrvantaBenchReference";
constexpr UINT_PTR kTickTimer = 1;
constexpr wchar_t kMarker[] = L"     ~";

enum class Mode { kGlass, kCaption, kIdle };

Mode g_mode = Mode::kGlass;
HFONT g_font;  // a minimal program makes its one font once

void FormatClock(wchar_t* clock, size_t size) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    MEMORYSTATUSEX memory = {};
    memory.dwLength = sizeof memory;
    GlobalMemoryStatusEx(&memory);
    ULARGE_INTEGER free = {};
    GetDiskFreeSpaceExA("C:\\", &free, nullptr, nullptr);
    std::swprintf(clock, size, L"    %02u/%02u/%u  %u:%02u  %lluMB  %llu.%lluGB    ", now.wMonth,
                  now.wDay, now.wYear, now.wHour, now.wMinute,
                  static_cast<unsigned long long>(memory.ullAvailPhys / 1024000),
                  static_cast<unsigned long long>(free.QuadPart >> 30),
                  static_cast<unsigned long long>((free.QuadPart % (1ull << 30)) / 100000000 % 10));
}

HWND ForegroundTarget() {
    const HWND first = GetForegroundWindow();
    const HWND window = GetForegroundWindow();
    if (!first || first != window) return nullptr;
    if (!(GetWindowLongA(window, GWL_EXSTYLE) & (WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE)))
        return nullptr;
    if (!(GetWindowLongA(window, GWL_STYLE) & WS_MAXIMIZEBOX)) return nullptr;
    char className[128];
    GetClassNameA(window, className, sizeof className);
    return window;
}

void WriteTitle(HWND window, const wchar_t* clock) {
    wchar_t title[256];
    GetWindowTextW(window, title, 70);
    if (wchar_t* marker = std::wcsstr(title, kMarker)) *marker = L'\0';
    std::wcscat(title, kMarker);
    std::wcscat(title, clock);
    DWORD_PTR result;
    SendMessageTimeoutW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(title), SMTO_ABORTIFHUNG,
                        200, &result);
}

void DrawOnCaption(HWND window, const wchar_t* clock) {
    const int length = static_cast<int>(std::wcslen(clock));
    const HDC windowDc = GetWindowDC(window);
    const HDC memory = CreateCompatibleDC(windowDc);
    const HGDIOBJ oldFont = SelectObject(memory, g_font);
    SIZE size;
    GetTextExtentPoint32W(memory, clock, length, &size);
    const HBITMAP bitmap = CreateCompatibleBitmap(windowDc, size.cx, size.cy);
    const HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    RECT client;
    GetClientRect(window, &client);
    const int right = client.right - 3 * GetSystemMetrics(SM_CXSIZE) - 10;
    const int top =
        GetSystemMetrics(SM_CYFRAME) + (GetSystemMetrics(SM_CYCAPTION) + 1 - size.cy) / 2;
    StretchBlt(memory, 0, 0, size.cx, size.cy, windowDc, right, top, 1, size.cy, SRCCOPY);
    SetBkMode(memory, TRANSPARENT);
    SetTextColor(memory, GetSysColor(COLOR_CAPTIONTEXT));
    ExtTextOutW(memory, 0, 0, ETO_CLIPPED, nullptr, clock, length, nullptr);
    BitBlt(windowDc, right - size.cx, top, size.cx, size.cy, memory, 0, 0, SRCCOPY);
    SelectObject(memory, oldBitmap);
    SelectObject(memory, oldFont);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, windowDc);
}

void OnTick() {
    if (g_mode == Mode::kIdle) return;
    wchar_t clock[128];
    FormatClock(clock, 128);
    const HWND window = ForegroundTarget();
    if (!window) return;
    if (g_mode == Mode::kGlass) {
        WriteTitle(window, clock);
    } else {
        DrawOnCaption(window, clock);
    }
}

NOTIFYICONDATAA TrayIcon(HWND window) {
    NOTIFYICONDATAA icon = {};
    icon.cbSize = sizeof icon;
    icon.hWnd = window;
    icon.uFlags = NIF_ICON | NIF_TIP;
    icon.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    std::strcpy(icon.szTip, kWindowClass);
    return icon;
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_TIMER:
            OnTick();
            return 0;
        case WM_DESTROY: {
            NOTIFYICONDATAA icon = TrayIcon(window);
            Shell_NotifyIconA(NIM_DELETE, &icon);
            PostQuitMessage(0);
            return 0;
        }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HFONT CaptionFont() {
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return CreateFontIndirectA(&metrics.lfCaptionFont);
}

}  // namespace

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "glass";
    g_mode = std::strcmp(mode, "caption") == 0 ? Mode::kCaption
             : std::strcmp(mode, "idle") == 0  ? Mode::kIdle
                                               : Mode::kGlass;
    g_font = CaptionFont();
    WNDCLASSA wc = {};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kWindowClass;
    RegisterClassA(&wc);
    const HWND window = CreateWindowExA(0, kWindowClass, kWindowClass, WS_POPUP, 0, 0, 10, 10,
                                        nullptr, nullptr, wc.hInstance, nullptr);
    NOTIFYICONDATAA icon = TrayIcon(window);
    Shell_NotifyIconA(NIM_ADD, &icon);
    SetTimer(window, kTickTimer, 100, nullptr);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0)) DispatchMessageA(&msg);
    DeleteObject(g_font);
    return 0;
}
