// Stands in for the system's appearance page, "desk.cpl", which the Wine test
// prefix lacks. The control panel loads it as it would load the real one and
// starts it with the text after "desk.cpl,,"; it records that text for the
// test and shows nothing.
#include <windows.h>

#include <cpl.h>

#include "appearance_page_probe.h"

namespace {

void RecordStart(const wchar_t* parameters) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, probe::kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
        return;
    }
    const DWORD bytes = static_cast<DWORD>((lstrlenW(parameters) + 1) * sizeof(wchar_t));
    RegSetValueExW(key, probe::kStartedWith, 0, REG_SZ, reinterpret_cast<const BYTE*>(parameters),
                   bytes);
    RegCloseKey(key);
}

}  // namespace

extern "C" __declspec(dllexport) LONG APIENTRY
    CPlApplet(HWND, UINT message, LPARAM, LPARAM parameter) {
    switch (message) {
        case CPL_INIT:
            return TRUE;
        case CPL_GETCOUNT:
            return 1;
        case CPL_STARTWPARMSW:
            RecordStart(reinterpret_cast<const wchar_t*>(parameter));
            return TRUE;
        case CPL_DBLCLK:
            RecordStart(L"");
            return 0;
        default:
            return 0;
    }
}
