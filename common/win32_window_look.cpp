#include "common/win32_window_look.h"

#include <cstring>
#include <cwchar>
#include <utility>
#include <vector>

#include "common/apps_mode.h"
#include "common/system_libraries.h"
#include "common/win32_dpi.h"

namespace look {
namespace {

using LoadIconWithScaleDownFunction = HRESULT(WINAPI*)(HINSTANCE, PCWSTR, int, int, HICON*);

// The dark title bar's attribute from Windows 10 2004 on, and the number
// the builds of 10 before it answered to.
constexpr DWORD kDarkModeAttribute = 20;
constexpr DWORD kDarkModeAttributeBefore2004 = 19;

constexpr wchar_t kPersonalizeKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr wchar_t kAppsUseLightTheme[] = L"AppsUseLightTheme";
constexpr char kAppsModeChange[] = "ImmersiveColorSet";
constexpr wchar_t kAppsModeChangeWide[] = L"ImmersiveColorSet";

// Common controls 6, which the manifests bind, scale an icon down smoothly
// where the file has no image of the size; older ones have no such call.
LoadIconWithScaleDownFunction FindLoadIconWithScaleDown() {
    const HMODULE controls = GetModuleHandleW(L"comctl32.dll");
    return controls ? reinterpret_cast<LoadIconWithScaleDownFunction>(reinterpret_cast<void*>(
                          GetProcAddress(controls, "LoadIconWithScaleDown")))
                    : nullptr;
}

HICON LoadProgramIcon(int pixels) {
    static const LoadIconWithScaleDownFunction loadScaledDown = FindLoadIconWithScaleDown();
    const HINSTANCE module = GetModuleHandleW(nullptr);
    HICON icon = nullptr;
    if (loadScaledDown && SUCCEEDED(loadScaledDown(module, MAKEINTRESOURCEW(kProgramIconId), pixels,
                                                   pixels, &icon))) {
        return icon;
    }
    return static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(kProgramIconId), IMAGE_ICON,
                                         pixels, pixels, LR_DEFAULTCOLOR));
}

// dwmapi is loaded only once a window is to be dark: from the system folder,
// like every library the programs load themselves.
SetWindowAttributeFunction SystemSetWindowAttribute() {
    static const SetWindowAttributeFunction found = [] {
        const HMODULE dwmapi = libraries::LoadSystemLibrary("dwmapi.dll");
        return dwmapi ? reinterpret_cast<SetWindowAttributeFunction>(reinterpret_cast<void*>(
                            GetProcAddress(dwmapi, "DwmSetWindowAttribute")))
                      : nullptr;
    }();
    return found;
}

StoredValue ReadAppsUseLightTheme() {
    StoredValue stored;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kPersonalizeKey, 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS) {
        return stored;
    }
    DWORD type = 0;
    DWORD data = 0;
    DWORD size = sizeof data;
    const LONG result = RegQueryValueExW(key, kAppsUseLightTheme, nullptr, &type,
                                         reinterpret_cast<BYTE*>(&data), &size);
    RegCloseKey(key);
    // A value too large to read is there all the same, and not a DWORD.
    if (result != ERROR_SUCCESS && result != ERROR_MORE_DATA) return stored;
    stored.present = true;
    stored.type = type;
    stored.size = size;
    stored.data = result == ERROR_SUCCESS && size == sizeof data ? data : 0;
    return stored;
}

bool HighContrastIsOn() {
    HIGHCONTRASTW contrast = {};
    contrast.cbSize = sizeof contrast;
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
           (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

bool HasTitleBar(HWND window) {
    return (GetWindowLongW(window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
}

// The setting's name comes in the window's own character set.
bool NamesAppsModeChange(HWND window, LPARAM lParam) {
    if (lParam == 0) return false;
    if (IsWindowUnicode(window)) {
        return std::wcscmp(reinterpret_cast<const wchar_t*>(lParam), kAppsModeChangeWide) == 0;
    }
    return std::strcmp(reinterpret_cast<const char*>(lParam), kAppsModeChange) == 0;
}

// A window's big and small icons at a DPI.
void SetWindowIcons(HWND window, unsigned dots) {
    SendMessageW(window, WM_SETICON, ICON_BIG,
                 reinterpret_cast<LPARAM>(ProgramIcon(dpi::SystemMetric(SM_CXICON, dots))));
    SendMessageW(window, WM_SETICON, ICON_SMALL,
                 reinterpret_cast<LPARAM>(ProgramIcon(dpi::SystemMetric(SM_CXSMICON, dots))));
}

// The frame is drawn again at once, not at the next activation.
void FollowAppsMode(HWND window) {
    if (!SetTitleBarDark(window, AppsAreDark(), SystemSetWindowAttribute())) return;
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

}  // namespace

HICON ProgramIcon(int pixels) {
    static std::vector<std::pair<int, HICON>> loaded;
    for (const auto& [size, icon] : loaded) {
        if (size == pixels) return icon;
    }
    const HICON icon = LoadProgramIcon(pixels);
    if (icon) loaded.emplace_back(pixels, icon);
    return icon;
}

bool SetTitleBarDark(HWND window, bool dark, SetWindowAttributeFunction setAttribute) {
    if (!setAttribute) return false;
    const BOOL value = dark ? TRUE : FALSE;
    for (const DWORD attribute : {kDarkModeAttribute, kDarkModeAttributeBefore2004}) {
        if (SUCCEEDED(setAttribute(window, attribute, &value, sizeof value))) return true;
    }
    return false;
}

bool AppsAreDark() {
    return WantsDarkTitleBar(ReadAppsUseLightTheme(), HighContrastIsOn());
}

void OpenWindow(HWND window) {
    if (!HasTitleBar(window)) return;
    SetWindowIcons(window, dpi::OfWindow(window));
    // A new window's title bar is light: dwmapi is left unloaded for
    // everyone who keeps it so.
    if (AppsAreDark()) SetTitleBarDark(window, true, SystemSetWindowAttribute());
}

void FollowChange(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!HasTitleBar(window)) return;
    if (message == WM_DPICHANGED) {
        SetWindowIcons(window, HIWORD(wParam));
    } else if (message == WM_SETTINGCHANGE && NamesAppsModeChange(window, lParam)) {
        FollowAppsMode(window);
    }
}

}  // namespace look
