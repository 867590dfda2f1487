#include "settings_dialogs.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "program_driver.h"
#include "shared_names.h"

namespace e2e {

std::vector<HWND> OrvantaDialogs(const char* caption) {
    return driver::ProcessDialogs(driver::FindProcess("Orvanta.exe"),
                                  driver::Widen(caption).c_str());
}

HWND OpenDialog(HWND mainWindow, WORD command, const char* caption) {
    const std::vector<HWND> before = OrvantaDialogs(caption);
    PostMessageA(mainWindow, WM_COMMAND, command, 0);
    HWND opened = nullptr;
    driver::WaitUntil(
        [&] {
            for (HWND dialog : OrvantaDialogs(caption)) {
                if (std::find(before.begin(), before.end(), dialog) == before.end()) {
                    opened = dialog;
                }
            }
            return opened != nullptr;
        },
        kDialogTimeoutMs);
    return opened;
}

bool WaitForDialogCount(const char* caption, size_t count) {
    return driver::WaitUntil([&] { return OrvantaDialogs(caption).size() == count; },
                             kDialogTimeoutMs);
}

void Click(HWND dialog, int buttonId) {
    SendMessageA(GetDlgItem(dialog, buttonId), BM_CLICK, 0, 0);
}

bool IsChecked(HWND dialog, int buttonId) {
    return SendMessageA(GetDlgItem(dialog, buttonId), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool CloseWith(HWND dialog, int buttonId) {
    driver::PostClick(GetDlgItem(dialog, buttonId));
    return driver::WaitUntil([&] { return !IsWindow(dialog); }, kDialogTimeoutMs);
}

bool CloseWithCloseBox(HWND dialog) {
    PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    return driver::WaitUntil([&] { return !IsWindow(dialog); }, kDialogTimeoutMs);
}

void Type(HWND edit, const char* text) {
    for (const char* c = text; *c; ++c) SendMessageA(edit, WM_CHAR, static_cast<BYTE>(*c), 1);
}

std::string ControlText(HWND dialog, int id) {
    const std::wstring text = driver::WindowText(GetDlgItem(dialog, id));
    return std::string(text.begin(), text.end());
}

std::optional<StoredValue> GetStoredValue(const char* name) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, settings::kSettingsKeyPath, 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    StoredValue value = {};
    DWORD size = 0;
    LONG result = RegQueryValueExA(key, name, nullptr, &value.type, nullptr, &size);
    if (result == ERROR_SUCCESS) {
        value.bytes.resize(size);
        result = RegQueryValueExA(key, name, nullptr, nullptr,
                                  reinterpret_cast<BYTE*>(value.bytes.data()), &size);
    }
    RegCloseKey(key);
    if (result != ERROR_SUCCESS) return std::nullopt;
    return value;
}

std::optional<std::string> StoredText(const char* name) {
    const std::optional<StoredValue> value = GetStoredValue(name);
    if (!value || value->type != REG_SZ) return std::nullopt;
    return value->Text();
}

std::optional<BYTE> LayeredAlpha(HWND window) {
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    if (!GetLayeredWindowAttributes(window, &key, &alpha, &flags)) return std::nullopt;
    return alpha;
}

void ExpectTransparencyControlsWork(HWND dialog, int checkBoxId, int trackbarId) {
    EXPECT_EQ(LayeredAlpha(dialog), 255) << "opaque at first";
    Click(dialog, checkBoxId);
    EXPECT_EQ(driver::GetDword("Trans"), 1u);
    EXPECT_EQ(LayeredAlpha(dialog), 220);

    // The thumb dragged towards transparent.
    const HWND trackbar = GetDlgItem(dialog, trackbarId);
    SendMessageA(dialog, WM_VSCROLL, MAKEWPARAM(TB_THUMBTRACK, 180),
                 reinterpret_cast<LPARAM>(trackbar));
    EXPECT_EQ(driver::GetDword("Track"), 180u);
    EXPECT_EQ(SendMessageA(trackbar, TBM_GETPOS, 0, 0), 180);
    EXPECT_EQ(LayeredAlpha(dialog), 180);
}

RemoteMemory::RemoteMemory(HANDLE process, size_t size)
    : process_(process),
      address_(VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {}

RemoteMemory::~RemoteMemory() {
    if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
}

}  // namespace e2e
