// State every layer of the program shares for the whole run: the settings
// block and its key, the clock text, the main window, the program's own
// path. Touched on the main thread only; the speaking thread is handed its
// own copy of what it plays.
#pragma once

#include <windows.h>

#include "clocktext/clock_text.h"
#include "clocktext/languages.h"
#include "clocktext/win32_system_figures.h"
#include "program/module_path.h"
#include "settings/settings.h"
#include "common/shared_names.h"
#include "common/win32_registry.h"

namespace orvanta {

// The main window's class and title, and the title of the program's boxes.
inline constexpr auto& kMainWindowClass = names::kOrvantaWindow;

extern settings::Settings g_settings;
extern reg::Win32Registry g_settingsKey;
extern clocktext::CurrentLanguage g_language;
extern clocktext::Win32SystemFigures g_systemFigures;
extern char g_clockString[clocktext::kClockStringSize];
extern clocktext::ClockTextEngine g_clockText;

extern HWND g_mainWindow;
extern char g_modulePath[kModulePathSize];
extern DWORD g_modulePathLength;

}  // namespace orvanta
