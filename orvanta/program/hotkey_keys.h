// The program's global hotkeys: Shift+Ctrl+Alt with F6 to F12, registered
// under the ids 101 (F6) to 107 (F12). The desktop cover takes F7 over while
// it is open.
#pragma once

#include <windows.h>

namespace orvanta {

constexpr UINT kHotkeyModifiers = MOD_ALT | MOD_CONTROL | MOD_SHIFT;
constexpr int kFirstHotkeyId = 101;

constexpr int HotkeyIdOf(UINT functionKey) {
    return kFirstHotkeyId + static_cast<int>(functionKey - VK_F6);
}

}  // namespace orvanta
