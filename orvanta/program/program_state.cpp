/*
 * Defines the state the header declares. Within this file, objects are built in the order written,
 * so g_clockText is constructed only after the settings, language, figures and string it is given.
 */
#include "program/program_state.h"

#include "clocktext/win32_system_figures.h"

namespace orvanta {
clocktext::Win32SystemFigures g_systemFigures;

settings::Settings g_settings = settings::DefaultSettings();
clocktext::CurrentLanguage g_language;
char g_clockString[clocktext::kClockStringSize];
clocktext::ClockTextEngine g_clockText(g_settings, g_language, g_systemFigures, g_clockString);
reg::Win32Registry g_settingsKey(HKEY_CURRENT_USER, settings::kSettingsKeyPath,
                                 settings::kSettingsKeyClass);

HWND g_mainWindow;
char g_modulePath[kModulePathSize];
DWORD g_modulePathLength;

}  // namespace orvanta
