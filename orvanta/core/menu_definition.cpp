/*
 * Describes the tray popup menu and its settings submenu as constant tables of entries (item,
 * separator or the one submenu slot), each with a command, text and picture numbers. The two
 * functions hand each table out with its count, and the menu builder appends the entries in table
 * order, giving the Submenu entry the settings menu.
 */
#include "core/menu_definition.h"

#include "program/command_ids.h"

namespace orvanta {
namespace {

// A checked picture of 0 makes SetPictures show the same picture whether the item is checked or
// not.
constexpr MenuEntry Item(uint16_t command, const char* text, uint16_t bitmap) {
    return {MenuEntryKind::Item, command, text, bitmap, 0};
}
// A switched item's check mark is its picture: an empty check box, or a ticked one when checked.
constexpr MenuEntry Switch(uint16_t command, const char* text) {
    return {MenuEntryKind::Item, command, text, kCheckBoxBitmap, kTickedCheckBoxBitmap};
}
constexpr MenuEntry kSeparator = {MenuEntryKind::Separator, 0, nullptr, 0, 0};

// The Submenu entry gets its picture by its index here, which matches its menu position only
// because every entry, separators included, is appended in this order.
constexpr MenuEntry kPopup[] = {
    Item(kCmdAbout, "About Orvanta Pro", 4),
    kSeparator,
    Item(kCmdHotkeyList, "Show Hotkey List", 5),
    kSeparator,
    Item(kCmdCaptureScreen, "Capture Screen To File", 1),
    Item(kCmdCopyTime, "Copy Time To Clipboard", 2),
    kSeparator,
    {MenuEntryKind::Submenu, 0, "Orvanta Settings", 3, 0},
    kSeparator,
    Switch(kCmdDesktopClock, "Desktop Clock On/Off"),
    Item(kCmdDesktopClockOptions, "Desktop Clock Options", 10),
    kSeparator,
    Switch(kCmdCenterAll, "Center All Windows"),
    Switch(kCmdMaximizeAll, "Maximize All Windows"),
    kSeparator,
    Switch(kCmdGlassMode, "Windows Aero Glass Mode"),
    kSeparator,
    Switch(kCmdSpeakFemale, "Speak The Time (Female)"),
    Switch(kCmdSpeakMale, "Speak The Time (Male)"),
    kSeparator,
    Switch(kCmdShutdownTime, "System Shutdown Time"),
    kSeparator,
    Item(kCmdScreensaver, "Start Windows Screensaver", 7),
    Item(kCmdHideDesktop, "Hide Windows Desktop", 6),
    kSeparator,
    Item(kCmdCalendar, "Show Popup Calendar", 9),
    kSeparator,
    Item(kCmdRunHoralink, "Run Horalink", 8),
    kSeparator,
    Switch(kCmdStartWithWindows, "Start With Windows"),
    kSeparator,
    Item(kCmdExit, "Exit Orvanta Pro", 15),
};

constexpr MenuEntry kSettings[] = {
    Switch(kCmdAlertSettings, "Clock Alert Settings"),
    kSeparator,
    Item(kCmdColorSettings, "Clock Color Settings", 13),
    Item(kCmdDisallowSettings, "Clock Disallow Settings", 13),
    Item(kCmdFormatSettings, "Clock Format Settings", 13),
    Item(kCmdLanguageSettings, "Clock Language Settings", 13),
    Item(kCmdRorudiridSettings, "Clock Rorudirid Settings", 13),
};

}  // namespace

MenuDefinition PopupMenuDefinition() {
    // The count comes from the array's size, so entries can be added or removed here alone.
    return {kPopup, sizeof kPopup / sizeof kPopup[0]};
}

MenuDefinition SettingsSubmenuDefinition() {
    return {kSettings, sizeof kSettings / sizeof kSettings[0]};
}

}  // namespace orvanta
