/*
 * Turns the stored theme value and the High Contrast state into a yes or no for a dark title bar.
 */
#include "common/apps_mode.h"

namespace look {
namespace {

constexpr uint32_t kDwordType = 4;

}  // namespace

bool WantsDarkTitleBar(const StoredValue& appsUseLightTheme, bool highContrast) {
    if (highContrast || !appsUseLightTheme.present) return false;
    // The size check makes sure data holds a whole DWORD.
    return appsUseLightTheme.type == kDwordType && appsUseLightTheme.size == sizeof(uint32_t) &&
           appsUseLightTheme.data == 0;
}

}  // namespace look
