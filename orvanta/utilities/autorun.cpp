#include "utilities/autorun.h"

#include "program/program_state.h"
#include "utilities/run_value.h"
#include "common/win32_handles.h"

namespace utilities {
namespace {

// The same data and size at every switch-on: the quoted path and its NUL.
void AddRunEntry(HKEY runKey) {
    const std::string data = RunValueText(orvanta::g_modulePath, sizeof orvanta::g_modulePath);
    RegSetValueExA(runKey, kRunValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                   static_cast<DWORD>(data.size() + 1));
}

}  // namespace

bool SetStartWithWindows(bool on) {
    win32::RegistryKey runKey;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kRunKeyPath, 0,
                        const_cast<char*>(orvanta::kMainWindowClass), 0, KEY_WRITE, nullptr,
                        runKey.out(), nullptr) != ERROR_SUCCESS) {
        return false;
    }
    if (on) {
        AddRunEntry(runKey.get());
    } else {
        // An entry removed by hand meanwhile is simply not there to delete.
        RegDeleteValueA(runKey.get(), kRunValueName);
    }
    return true;
}

}  // namespace utilities
