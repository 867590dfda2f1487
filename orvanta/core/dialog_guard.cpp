/*
 * Defines the guard objects for the settings dialogs and the hotkey list.
 */
#include "core/dialog_guard.h"

namespace orvanta {

DialogGuard g_dialogGuard;
DialogGuard g_hotkeyListGuard;

}  // namespace orvanta
