#include "core/popup_menu.h"

#include <map>
#include <utility>
#include <vector>

#include "common/win32_dpi.h"
#include "common/win32_handles.h"
#include "core/menu_definition.h"
#include "core/menu_pictures.h"
#include "program/command_ids.h"
#include "program/program_state.h"

namespace orvanta {

HMENU g_popupMenu;
HMENU g_settingsMenu;

namespace {

using MenuPictures = std::map<uint16_t, win32::GdiObject<HBITMAP>>;

// The pictures the items show now, and the DPI they were made for.
MenuPictures g_pictures;
unsigned g_picturesDots = 0;

// 32 bits a pixel, rows from the top.
BITMAPINFO TopDownFormat(int side) {
    BITMAPINFO format = {};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = side;
    format.bmiHeader.biHeight = -side;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    return format;
}

// A picture as stored: grey from black to white, rows from the top.
struct StoredPicture {
    int side = 0;
    std::vector<uint8_t> grey;
};

// Empty where the picture cannot be read or is not square.
StoredPicture ReadStoredPicture(uint16_t number) {
    const win32::GdiObject<HBITMAP> stored(static_cast<HBITMAP>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(number), IMAGE_BITMAP, 0, 0, 0)));
    BITMAP shape = {};
    if (!stored || !GetObjectW(stored.get(), sizeof shape, &shape) ||
        shape.bmWidth != shape.bmHeight || shape.bmWidth < 1) {
        return {};
    }
    const int side = shape.bmWidth;
    BITMAPINFO format = TopDownFormat(side);
    std::vector<uint32_t> pixels(static_cast<size_t>(side) * side);
    const HDC screen = GetDC(nullptr);
    const int rows =
        GetDIBits(screen, stored.get(), 0, side, pixels.data(), &format, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (rows != side) return {};
    StoredPicture picture{side, std::vector<uint8_t>(pixels.size())};
    for (size_t i = 0; i < pixels.size(); ++i)
        picture.grey[i] = static_cast<uint8_t>(pixels[i] & 0xFF);
    return picture;
}

// The stored picture shrunk to `side` pixels square, as a bitmap of the
// screen's colours.
win32::GdiObject<HBITMAP> MenuPicture(uint16_t number, int side) {
    const StoredPicture stored = ReadStoredPicture(number);
    const std::vector<uint8_t> grey = ResizedGrey(stored.grey, stored.side, side);
    if (grey.empty()) return {};
    BITMAPINFO format = TopDownFormat(side);
    void* bits = nullptr;
    win32::GdiObject<HBITMAP> picture(
        CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!picture) return {};
    auto* pixels = static_cast<uint32_t*>(bits);
    for (size_t i = 0; i < grey.size(); ++i) pixels[i] = grey[i] * 0x010101u;
    return picture;
}

HBITMAP PictureOf(uint16_t number, int side, MenuPictures& made) {
    if (number == 0) return nullptr;
    auto found = made.find(number);
    if (found == made.end()) found = made.emplace(number, MenuPicture(number, side)).first;
    return found->second.get();
}

void AppendEntries(HMENU menu, const MenuDefinition& definition, HMENU submenu) {
    for (size_t i = 0; i < definition.count; ++i) {
        const MenuEntry& e = definition.entries[i];
        switch (e.kind) {
            case MenuEntryKind::Separator:
                AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
                break;
            case MenuEntryKind::Item:
                AppendMenuA(menu, MF_STRING, e.command, e.text);
                break;
            case MenuEntryKind::Submenu:
                AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(submenu), e.text);
                break;
        }
    }
}

// An item that switches shows a check box, empty or ticked; the others show
// their picture in both states.
void SetPictures(HMENU menu, const MenuDefinition& definition, int side, MenuPictures& made) {
    for (size_t i = 0; i < definition.count; ++i) {
        const MenuEntry& e = definition.entries[i];
        if (e.kind == MenuEntryKind::Separator) continue;
        const HBITMAP shown = PictureOf(e.bitmap, side, made);
        const HBITMAP checked = e.checkedBitmap ? PictureOf(e.checkedBitmap, side, made) : shown;
        if (e.kind == MenuEntryKind::Submenu) {
            SetMenuItemBitmaps(menu, static_cast<UINT>(i), MF_BYPOSITION, shown, checked);
        } else {
            SetMenuItemBitmaps(menu, e.command, MF_BYCOMMAND, shown, checked);
        }
    }
}

}  // namespace

void BuildMenus() {
    g_popupMenu = CreatePopupMenu();
    g_settingsMenu = CreatePopupMenu();
    AppendEntries(g_settingsMenu, SettingsSubmenuDefinition(), nullptr);
    AppendEntries(g_popupMenu, PopupMenuDefinition(), g_settingsMenu);
    FitMenuPictures(dpi::OfPrimaryMonitor());
}

void DestroyMenus() {
    DestroyMenu(g_settingsMenu);
    DestroyMenu(g_popupMenu);
    g_pictures.clear();
    g_picturesDots = 0;
}

void FitMenuPictures(unsigned dots) {
    if (dots == g_picturesDots) return;
    const int side = dpi::SystemMetric(SM_CXMENUCHECK, dots);
    MenuPictures made;
    SetPictures(g_settingsMenu, SettingsSubmenuDefinition(), side, made);
    SetPictures(g_popupMenu, PopupMenuDefinition(), side, made);
    // The items show the new pictures now: the old ones can go.
    g_pictures = std::move(made);
    g_picturesDots = dots;
}

void SetInitialCheckMarks() {
    const auto& s = g_settings;
    SetChecked(kCmdShutdownTime, s.SDown == 1);
    SetChecked(kCmdAlertSettings, s.AFlag == 1);
    SetChecked(kCmdMaximizeAll, s.Maximize == 1);
    SetChecked(kCmdCenterAll, s.Center == 1);
    SetChecked(kCmdDesktopClock, s.DTCflag == 1);
    SetChecked(kCmdStartWithWindows, s.AutoRun == 1);
    // Any stored value but 0 ticks the item, though only 1 writes the clock
    // into titles.
    SetChecked(kCmdGlassMode, s.VistaAero != settings::kClockPainted);
    SetChecked(kCmdSpeakMale, s.SpeakT == 1);
    SetChecked(kCmdSpeakFemale, s.SpeakT == 2);
}

// The submenu's items are reached through the popup menu by command. The
// state holds other flags beside the mark: the item just chosen is still
// highlighted when its command arrives.
bool IsChecked(UINT command) {
    const UINT state = GetMenuState(g_popupMenu, command, MF_BYCOMMAND);
    return state != static_cast<UINT>(-1) && (state & MF_CHECKED) != 0;
}

void SetChecked(UINT command, bool checked) {
    CheckMenuItem(g_popupMenu, command, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void ShowPopupMenu(HWND mainWindow, int x, int y, UINT alignment) {
    FitMenuPictures(dpi::AtPoint({x, y}));
    SetForegroundWindow(mainWindow);
    TrackPopupMenuEx(g_popupMenu, alignment, x, y, mainWindow, nullptr);
    // Lets the menu close properly when the user clicks elsewhere.
    PostMessageA(mainWindow, WM_NULL, 0, 0);
}

}  // namespace orvanta
