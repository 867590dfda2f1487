// The names both programs must agree on.
#pragma once

namespace settings {

// The one registry key that both programs keep their settings in.
constexpr char kSettingsKeyPath[] = "Software\\OrvPro\\Settings";

}  // namespace settings

namespace names {

// Orvanta's main window class and title, which Horalink looks for, and the
// title of Orvanta's message boxes.
constexpr char kOrvantaWindow[] = "Orvanta Pro 7.2";
// Horalink's program file, which Orvanta starts from its own folder.
constexpr char kHoralinkFile[] = "Horalink.exe";

}  // namespace names
