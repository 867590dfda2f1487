#include "settings_dialogs.h"

#include "program_driver.h"

namespace e2e {
namespace {

constexpr char kSettingsKey[] = "Software\\OrvPro\\Settings";

}  // namespace

std::vector<HWND> OrvantaDialogs(const char* caption) {
    return driver::ProcessDialogs(driver::FindProcess("Orvanta.exe"),
                                  driver::Widen(caption).c_str());
}

HWND OpenDialog(HWND mainWindow, WORD command, const char* caption) {
    PostMessageA(mainWindow, WM_COMMAND, command, 0);
    HWND dialog = nullptr;
    driver::WaitUntil(
        [&] {
            const auto dialogs = OrvantaDialogs(caption);
            dialog = dialogs.empty() ? nullptr : dialogs.front();
            return dialog != nullptr;
        },
        kDialogTimeoutMs);
    return dialog;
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

std::optional<StoredValue> GetStoredValue(const char* name) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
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

RemoteMemory::RemoteMemory(HANDLE process, size_t size)
    : process_(process),
      address_(VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {}

RemoteMemory::~RemoteMemory() {
    if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
}

}  // namespace e2e
