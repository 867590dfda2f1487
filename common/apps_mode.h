// Whether the user chose dark apps, from the value Windows keeps that
// choice in: AppsUseLightTheme, a DWORD that is 0 for dark, in the user's
// Software\Microsoft\Windows\CurrentVersion\Themes\Personalize.
#pragma once

#include <cstdint>

namespace look {

// The value as the registry gave it.
struct StoredValue {
    bool present = false;
    uint32_t type = 0;  // REG_DWORD is 4
    uint32_t size = 0;
    uint32_t data = 0;  // the first four bytes, where there are four
};

// Dark only for a DWORD of 0, and never under High Contrast, whose colours
// the user chose for every window; anything else (no value, another type
// or size, a Windows that never wrote it) is the light that windows had
// before apps could be dark.
bool WantsDarkTitleBar(const StoredValue& appsUseLightTheme, bool highContrast);

}  // namespace look
