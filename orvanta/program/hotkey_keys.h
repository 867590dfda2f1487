// The global hotkeys: Shift+Ctrl+Alt with F6 to F12, one id per key in key
// order.
#pragma once

#include <windows.h>

namespace orvanta {

constexpr UINT kHotkeyModifiers = MOD_ALT | MOD_CONTROL | MOD_SHIFT;
// F6; F7 is 102 and so on up to F12, 107.
constexpr int kFirstHotkeyId = 101;

}  // namespace orvanta
