// What the programs draw themselves, at the DPI Wine draws at in this prefix
// (ORVANTA_SCREEN_DPI, 96 where it is not set): the program icon in the tray,
// in each dialog's title bar and in the about box, the menu's pictures, the
// dialogs' font; and the title bar that follows the user's light or dark
// apps, which Wine cannot draw dark: what is tested is what the programs
// hand to the system.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/dialog_shape.h"
#include "common/dpi_scale.h"
#include "common/win32_dpi.h"
#include "common/win32_window_look.h"
#include "core/popup_menu.h"
#include "core/tray_icon.h"
#include "dialogs/about_box.h"
#include "program/command_ids.h"
#include "program/program_state.h"
#include "resources/resource.h"

namespace {

// An unset ORVANTA_SCREEN_DPI falls back to dpi::kStandard; text that atoi cannot read gives 0,
// which matches no row of kIconSizes, so SizesHere then records a failure.
unsigned PrefixDpi() {
    const char* told = std::getenv("ORVANTA_SCREEN_DPI");
    return told ? static_cast<unsigned>(std::atoi(told)) : dpi::kStandard;
}

// One row of the table below: dots is a DPI, small and big the icon sides in pixels Windows uses
// at that DPI.
struct IconSizes {
    unsigned dots;
    int small;
    int big;
};

// Windows' small and big icon sizes at 100, 125, 150 and 200 %.
constexpr IconSizes kIconSizes[] = {{96, 16, 32}, {120, 20, 40}, {144, 24, 48}, {192, 32, 64}};

// Picks the row whose DPI equals the prefix's. An unknown DPI adds a non-fatal failure and returns
// the first row, so the calling test still has numbers to compare against.
IconSizes SizesHere() {
    for (const IconSizes& sizes : kIconSizes) {
        if (sizes.dots == PrefixDpi()) return sizes;
    }
    ADD_FAILURE() << "no icon sizes known for " << PrefixDpi() << " DPI";
    return kIconSizes[0];
}

// A handle GetObjectW cannot read leaves the structure zeroed, so the size comes back as 0 by 0.
SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP shape = {};
    GetObjectW(bitmap, sizeof shape, &shape);
    return {shape.bmWidth, shape.bmHeight};
}

// GetIconInfo hands back copies of the icon's colour and mask bitmaps that the caller must delete,
// hence both DeleteObject calls. A monochrome icon has no colour bitmap, so its mask's width is
// used. A null or unreadable icon gives 0, which no expected size equals.
int IconSide(HICON icon) {
    ICONINFO info = {};
    if (!icon || !GetIconInfo(icon, &info)) return 0;
    const int side = BitmapSize(info.hbmColor ? info.hbmColor : info.hbmMask).cx;
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return side;
}

// A move to a monitor of another DPI, as Windows tells a window of it.
void SendDpiChange(HWND window, unsigned dots) {
    // The window's own rectangle is passed as the suggested one, so only the DPI in wParam's two
    // halves differs from what the window already has.
    RECT place;
    GetWindowRect(window, &place);
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dots, dots), reinterpret_cast<LPARAM>(&place));
}

// Cuts the test program's path after its last slash or backslash and appends the name; with no
// separator, npos + 1 is 0 and only the name is left.
std::string ProgramBesideThisOne(const char* name) {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    return folder.substr(0, folder.find_last_of("\\/") + 1) + name;
}

// The programs' icon file: an image drawn for each size Windows shows it at,
// the largest PNG-compressed as Windows Vista and later read it.
TEST(ProgramIcon, BothProgramsCarryAnImageForEverySize) {
#pragma pack(push, 2)
    // Packing at 2 keeps the entry at 14 bytes, as entries lie in the group resource; natural
    // alignment would pad it to 16 and every entry after the first would be read at the wrong
    // offset.
    struct GroupEntry {
        BYTE width, height, colours, reserved;
        WORD planes, bitCount;
        DWORD bytes;
        WORD id;
    };
#pragma pack(pop)
    // Sorted ascending because found is sorted before the comparison; an image present twice or
    // missing makes the vectors differ.
    const std::vector<int> sizes = {16, 20, 24, 32, 40, 48, 64, 256};
    for (const char* program : {"Orvanta.exe", "Horalink.exe"}) {
        SCOPED_TRACE(program);
        // As a data file the program's resources can be read without its code being run.
        const HMODULE module = LoadLibraryExA(ProgramBesideThisOne(program).c_str(), nullptr,
                                              LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(module, nullptr);
        const HRSRC group = FindResourceW(module, MAKEINTRESOURCEW(look::kProgramIconId),
                                          MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */);
        ASSERT_NE(group, nullptr);
        // A group resource begins with three WORDs (reserved, type, count), so the entries start
        // at WORD 3 and header[2] is their number.
        const auto* header = static_cast<const WORD*>(LockResource(LoadResource(module, group)));
        const auto* entries = reinterpret_cast<const GroupEntry*>(header + 3);
        std::vector<int> found;
        for (WORD i = 0; i < header[2]; ++i) {
            // An icon directory stores 256 as a width byte of 0.
            const int side = entries[i].width == 0 ? 256 : entries[i].width;
            found.push_back(side);
            const HRSRC image = FindResourceW(module, MAKEINTRESOURCEW(entries[i].id),
                                              MAKEINTRESOURCEW(3) /* RT_ICON */);
            ASSERT_NE(image, nullptr) << side;
            const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module, image)));
            // Exactly the 256-pixel image must start with the PNG signature; every smaller one
            // must be a bitmap.
            const bool png = std::memcmp(bytes, "\x89PNG", 4) == 0;
            EXPECT_EQ(png, side == 256) << side;
        }
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, sizes);
        FreeLibrary(module);
    }
}

// Each side is asked twice; the second call must return the very same handle, so icons are kept
// per side rather than loaded anew.
TEST(ProgramIcon, ComesAtEverySizeAskedFor) {
    // 28 is the small icon of 175 %, between the file's images.
    for (const int side : {16, 20, 24, 28, 32, 40, 48, 64, 256}) {
        const HICON icon = look::ProgramIcon(side);
        EXPECT_EQ(IconSide(icon), side);
        EXPECT_EQ(look::ProgramIcon(side), icon) << "loaded once";
    }
}

TEST(TrayIcon, HasTheSmallIconSizeOfThePrimaryMonitorsDpi) {
    // Both the size the tray asks for and the width of the icon actually loaded at it must match
    // the prefix DPI's small size.
    EXPECT_EQ(orvanta::TrayIconSize(), SizesHere().small);
    EXPECT_EQ(IconSide(look::ProgramIcon(orvanta::TrayIconSize())), SizesHere().small);
}

// The tip is handed over wide, converted from the language's code page: a
// Greek tip shows on this Western system as on a Greek one.
TEST(TrayIcon, HandsTheShellTheTipInTheClocksLanguage) {
    // 28 December 2026 is a Monday in ISO week 53, since 2026 began on a Thursday; the tip must
    // show that week number.
    const clocktext::LocalTime lastWeekOfTheYear{2026, 12, 1, 28, 9, 30, 0, 0};
    const struct {
        clocktext::LanguageId language;
        const wchar_t* tip;
    } cases[] = {
        {clocktext::kEnglish, L"Monday, 28 December 2026\nweek 53\nOrvanta Pro 7.2"},
        {clocktext::kGreek,
         L"\u0394\u03b5\u03c5\u03c4\u03ad\u03c1\u03b1, 28 "
         L"\u0394\u03b5\u03ba\u03b5\u03bc\u03b2\u03c1\u03af\u03bf\u03c5 2026\n"
         L"\u03b5\u03b2\u03b4\u03bf\u03bc\u03ac\u03b4\u03b1 53\nOrvanta Pro 7.2"},
        {clocktext::kSwedish, L"M\u00e5ndag, 28 December 2026\nvecka 53\nOrvanta Pro 7.2"},
    };
    // The language is a global, so each case selects its own before building the data, and the
    // English selected after the loop leaves it as later tests expect.
    for (const auto& c : cases) {
        orvanta::g_language.Select(c.language);
        // Only NIF_TIP is asked for, so uFlags must carry exactly that flag and no other.
        const NOTIFYICONDATAW data = orvanta::TrayIconData(nullptr, NIF_TIP, lastWeekOfTheYear);
        EXPECT_EQ(data.cbSize, sizeof data);
        EXPECT_EQ(data.uFlags, static_cast<UINT>(NIF_TIP));
        EXPECT_EQ(std::wstring(data.szTip), c.tip) << c.language;
    }
    orvanta::g_language.Select(clocktext::kEnglish);
}

// The user's apps mode, as Windows keeps it.
class AppsMode : public ::testing::Test {
  protected:
    // The per-user value the programs read; TearDown deletes it after each test so no mode is left
    // behind in the prefix.
    static constexpr wchar_t kKey[] =
        L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
    static constexpr wchar_t kValue[] = L"AppsUseLightTheme";

    void TearDown() override { RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, kValue); }

    // An ASSERT failure here returns only from this helper, not from the test that called it.
    static void Store(DWORD type, const void* data, DWORD size) {
        ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kKey, kValue, type, data, size),
                  ERROR_SUCCESS);
    }
    static void StoreDword(DWORD value) { Store(REG_DWORD, &value, sizeof value); }
};

// A missing value counts as light, DWORD 0 as dark and 1 as light; then values of the wrong type
// or size must read as light. The REG_BINARY case holds the same four zero bytes as DWORD 0, so
// the type must be checked, not only the bytes.
TEST_F(AppsMode, IsReadFromTheUsersSettings) {
    const DWORD zero = 0;
    const wchar_t zeroText[] = L"0";
    const struct {
        const char* name;
        // A plain function pointer, so every case's lambda captures nothing and reaches kKey and
        // kValue as static members.
        void (*store)();
        bool dark;
    } cases[] = {
        {"no value", [] { RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, kValue); }, false},
        {"DWORD 0", [] { StoreDword(0); }, true},
        {"DWORD 1", [] { StoreDword(1); }, false},
    };
    for (const auto& c : cases) {
        c.store();
        EXPECT_EQ(look::AppsAreDark(), c.dark) << c.name;
    }
    Store(REG_SZ, zeroText, sizeof zeroText);
    EXPECT_FALSE(look::AppsAreDark()) << "a string";
    Store(REG_BINARY, &zero, sizeof zero);
    EXPECT_FALSE(look::AppsAreDark()) << "binary";
    const wchar_t longer[] = L"a value longer than a DWORD";
    Store(REG_SZ, longer, sizeof longer);
    EXPECT_FALSE(look::AppsAreDark()) << "a long string";
}

// The only message it handles is WM_CLOSE, which destroys the window; every other message is left
// to the dialog manager.
struct PlainDialog {
    INT_PTR Handle(HWND dialog, UINT message, WPARAM, LPARAM) {
        if (message != WM_CLOSE) return dialog::kNotHandled;
        DestroyWindow(dialog);
        return dialog::kHandled;
    }
};

// WM_GETICON returns the handle set for ICON_BIG or ICON_SMALL; a window without one gives null,
// and so a side of 0.
int WindowIconSide(HWND window, WPARAM which) {
    return IconSide(reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, which, 0)));
}

// Every dialog opens through the dialog shape, in light and in dark apps
// (where Wine's title bar stays as it is, and nothing fails).
TEST_F(AppsMode, DialogsShowTheIconAtTheirDpiAndFollowAMove) {
    const IconSizes here = SizesHere();
    // Light (1) first, then dark (0); each pass also flips the mode while the dialog is open.
    for (const DWORD light : {1, 0}) {
        SCOPED_TRACE(light ? "light apps" : "dark apps");
        StoreDword(light);
        const HWND shown =
            dialog::OpenModeless("LOOKTEST", nullptr, std::make_unique<PlainDialog>());
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(WindowIconSide(shown, ICON_BIG), here.big);
        EXPECT_EQ(WindowIconSide(shown, ICON_SMALL), here.small);
        // Twice the DPI must double both sides, e.g. 96 to 192 takes 16 and 32 to 32 and 64, which
        // is also the table's 192 row.
        SendDpiChange(shown, 2 * here.dots);
        EXPECT_EQ(WindowIconSide(shown, ICON_BIG), 2 * here.big);
        EXPECT_EQ(WindowIconSide(shown, ICON_SMALL), 2 * here.small);
        // A change of mode while it is open.
        StoreDword(1 - light);
        // The dialog must still exist after being told the colour setting changed; IsWindow
        // confirms it did not close itself.
        SendMessageW(shown, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"ImmersiveColorSet"));
        EXPECT_TRUE(IsWindow(shown));
        DestroyWindow(shown);
    }
}

// What the system's dwmapi was asked, and the attributes it knows.
std::vector<std::pair<DWORD, BOOL>> g_asked;
std::vector<DWORD> g_known;

// Has the shape of dwmapi's attribute setter: S_OK for an attribute in g_known, E_INVALIDARG for
// any other.
HRESULT WINAPI StandInSetAttribute(HWND, DWORD attribute, LPCVOID value, DWORD size) {
    g_asked.emplace_back(attribute, size == sizeof(BOOL) ? *static_cast<const BOOL*>(value) : -1);
    return std::count(g_known.begin(), g_known.end(), attribute) ? S_OK : E_INVALIDARG;
}

// Attribute 20 is asked first and 19 only after 20 is refused; when neither is known both are
// asked and the result is false. Every value asked must be TRUE for dark and FALSE for light.
TEST(TitleBar, TakesTheAttributeTheSystemKnowsOrStaysAsItWas) {
    const struct {
        const char* system;
        std::vector<DWORD> known;
        std::vector<DWORD> asked;
        bool taken;
    } cases[] = {
        {"Windows 10 2004 and later", {20}, {20}, true},
        {"Windows 10 before 2004", {19}, {20, 19}, true},
        {"Windows 7 and 8", {}, {20, 19}, false},
    };
    for (const auto& c : cases) {
        for (const bool dark : {true, false}) {
            SCOPED_TRACE(std::string(c.system) + (dark ? ", dark" : ", light"));
            g_asked.clear();
            g_known = c.known;
            EXPECT_EQ(look::SetTitleBarDark(nullptr, dark, StandInSetAttribute), c.taken);
            std::vector<DWORD> asked;
            for (const auto& [attribute, value] : g_asked) {
                asked.push_back(attribute);
                EXPECT_EQ(value, dark ? TRUE : FALSE);
            }
            EXPECT_EQ(asked, c.asked);
        }
    }
    EXPECT_FALSE(look::SetTitleBarDark(nullptr, true, nullptr)) << "no dwmapi at all";
}

// Copies the bitmap as top-down 32-bit pixels (negative height) and sums 255 minus each pixel's
// low byte: a white pixel adds 0, a black one 255, so an all-white 16 by 16 bitmap gives 0.
long Ink(HBITMAP bitmap) {
    const SIZE size = BitmapSize(bitmap);
    BITMAPINFO format = {};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = size.cx;
    format.bmiHeader.biHeight = -size.cy;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    std::vector<DWORD> pixels(static_cast<size_t>(size.cx) * size.cy);
    const HDC screen = GetDC(nullptr);
    GetDIBits(screen, bitmap, 0, size.cy, pixels.data(), &format, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    long ink = 0;
    for (const DWORD pixel : pixels) ink += 255 - static_cast<long>(pixel & 0xFF);
    return ink;
}

// FALSE makes the lookup by command id rather than by position in the menu.
MENUITEMINFOW Pictures(UINT command) {
    MENUITEMINFOW item = {};
    item.cbSize = sizeof item;
    item.fMask = MIIM_CHECKMARKS;
    GetMenuItemInfoW(orvanta::g_popupMenu, command, FALSE, &item);
    return item;
}

// The menus are built before and destroyed after; pictures are fitted at the prefix DPI and at
// twice it, and each must be square at that DPI's check-mark width.
TEST(MenuPictures, TakeTheCheckMarkSizeOfTheDpiTheMenuShowsAt) {
    orvanta::BuildMenus();
    for (const unsigned dots : {PrefixDpi(), 2 * PrefixDpi()}) {
        SCOPED_TRACE(dots);
        orvanta::FitMenuPictures(dots);
        const int side = dpi::SystemMetric(SM_CXMENUCHECK, dots);
        const MENUITEMINFOW box = Pictures(orvanta::kCmdCenterAll);
        const MENUITEMINFOW about = Pictures(orvanta::kCmdAbout);
        for (const HBITMAP picture : {box.hbmpUnchecked, box.hbmpChecked, about.hbmpChecked}) {
            EXPECT_EQ(BitmapSize(picture).cx, side);
            EXPECT_EQ(BitmapSize(picture).cy, side);
        }
        // Drawn, not blank: the tick adds ink to the box.
        EXPECT_GT(Ink(box.hbmpUnchecked), 0);
        // The ticked picture draws the tick over the same box, so it must carry more dark ink than
        // the empty one.
        EXPECT_GT(Ink(box.hbmpChecked), Ink(box.hbmpUnchecked));
    }
    orvanta::DestroyMenus();
}

// lfHeight is negative when the font was asked for by character height in pixels.
LONG FontHeight(HWND window) {
    LOGFONTW font = {};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font.lfHeight;
}

TEST(AboutBox, DrawsItsPictureAndLinkAtItsDpi) {
    const IconSizes here = SizesHere();
    // A bare popup to own the about box; destroying it at the end destroys the owned box with it.
    const HWND owner = CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP, 0, 0, 10, 10, nullptr,
                                       nullptr, GetModuleHandleW(nullptr), nullptr);
    const HWND box = dialogs::OpenAboutBox(owner);
    ASSERT_NE(box, nullptr);
    const HWND picture = GetDlgItem(box, IDC_ABOUT_PICTURE);
    const HWND link = GetDlgItem(box, IDC_ABOUT_LINK);
    const auto pictureSide = [&] {
        return IconSide(reinterpret_cast<HICON>(SendMessageW(picture, STM_GETICON, 0, 0)));
    };
    EXPECT_EQ(pictureSide(), here.big);
    EXPECT_EQ(FontHeight(link), dpi::Scaled(-12, here.dots));
    SendDpiChange(box, 2 * here.dots);
    EXPECT_EQ(pictureSide(), 2 * here.big);
    EXPECT_EQ(FontHeight(link), dpi::Scaled(-12, 2 * here.dots));
    DestroyWindow(owner);
}

// A dialog template's font, where it names one.
struct TemplateFont {
    // named is true only where the template sets DS_SETFONT; extended marks the DLGTEMPLATEEX
    // layout.
    bool named = false;
    bool extended = false;
    DWORD style = 0;
    std::wstring face;
};

// Skips one name-or-number field: a 0 word is empty (one word), 0xFFFF is followed by a number
// (two words), and anything else is a NUL-terminated UTF-16 string, skipped past its terminator.
const WORD* AfterNameOrNumber(const WORD* at) {
    if (*at == 0) return at + 1;
    if (*at == 0xFFFF) return at + 2;
    while (*at) ++at;
    return at + 1;
}

// A plain template has style at word 0 and, after extended style, count and four coordinates, its
// menu at word 9; an extended one (0xFFFF at word 1) has style at words 6 and 7 and its menu at
// word 13.
TemplateFont FontOf(const void* shape) {
    const auto* words = static_cast<const WORD*>(shape);
    TemplateFont font;
    font.extended = words[1] == 0xFFFF;
    const WORD* at = nullptr;
    if (font.extended) {
        std::memcpy(&font.style, words + 6, sizeof font.style);
        at = words + 13;  // version, signature, help id, styles, count, place
    } else {
        std::memcpy(&font.style, words, sizeof font.style);
        at = words + 9;  // styles, count, place
    }
    at = AfterNameOrNumber(AfterNameOrNumber(AfterNameOrNumber(at)));  // menu, class, caption
    if (!(font.style & DS_SETFONT)) return font;
    font.named = true;
    // A plain template has only the point size before the face; an extended one adds a weight WORD
    // and italic and character-set bytes, three words in all.
    at += font.extended ? 3 : 1;  // size (weight, italic and character set)
    font.face = reinterpret_cast<const wchar_t*>(at);
    return font;
}

// A numeric resource name is kept as its decimal text; returning TRUE lets the enumeration go on
// to the next name.
BOOL CALLBACK CollectName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR names) {
    reinterpret_cast<std::vector<std::wstring>*>(names)->push_back(
        IS_INTRESOURCE(name) ? std::to_wstring(reinterpret_cast<ULONG_PTR>(name)) : name);
    return TRUE;
}

// Returning FALSE for every message leaves all handling to the dialog manager, so the template
// alone decides the font.
INT_PTR CALLBACK LeaveAllToTheDialogManager(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

// Windows maps these to outline fonts that grow with the DPI; "MS Shell Dlg
// 2" only in a template that says DS_SHELLFONT.
bool NamesAnOutlineFace(const TemplateFont& font) {
    // DS_SHELLFONT is DS_SETFONT and DS_FIXEDSYS together, so both bits must be set, not just
    // either.
    if (font.face == L"MS Shell Dlg 2") return (font.style & DS_SHELLFONT) == DS_SHELLFONT;
    return font.face == L"MS Shell Dlg";
}

TEST(DialogFonts, EveryTemplateNamesAnOutlineFaceAndItsDialogShowsIt) {
    // Registers the common control classes so templates that use them can be created below.
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES | ICC_DATE_CLASSES};
    InitCommonControlsEx(&controls);
    const HMODULE orvanta = LoadLibraryExA(ProgramBesideThisOne("Orvanta.exe").c_str(), nullptr,
                                           LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(orvanta, nullptr);
    std::vector<std::wstring> names;
    EnumResourceNamesW(orvanta, MAKEINTRESOURCEW(5) /* RT_DIALOG */, CollectName,
                       reinterpret_cast<LONG_PTR>(&names));
    ASSERT_FALSE(names.empty());
    // The desktop clock and the cover show no text of a template.
    const std::vector<std::wstring> withoutText = {L"CLOCKDIALOG", L"LOCKDIALOG"};
    for (const std::wstring& name : names) {
        SCOPED_TRACE(std::string(name.begin(), name.end()));
        const HRSRC found = FindResourceW(orvanta, name.c_str(), MAKEINTRESOURCEW(5));
        const void* shape = LockResource(LoadResource(orvanta, found));
        ASSERT_NE(shape, nullptr);
        const TemplateFont font = FontOf(shape);
        // A template without a font must be one of the two known to show no text of its own.
        if (!font.named) {
            EXPECT_NE(std::find(withoutText.begin(), withoutText.end(), name), withoutText.end());
            continue;
        }
        EXPECT_TRUE(NamesAnOutlineFace(font)) << std::string(font.face.begin(), font.face.end());
        // The dialog itself: the face it names, 8 points at this DPI, outline.
        const HWND shown = CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                                                      static_cast<const DLGTEMPLATE*>(shape),
                                                      nullptr, LeaveAllToTheDialogManager, 0);
        ASSERT_NE(shown, nullptr);
        const HFONT used = reinterpret_cast<HFONT>(SendMessageW(shown, WM_GETFONT, 0, 0));
        LOGFONTW described = {};
        GetObjectW(used, sizeof described, &described);
        EXPECT_EQ(std::wstring(described.lfFaceName), font.face);
        // 8 points at the prefix DPI in pixels, negative as a character height: 96 DPI gives -11
        // (10.67 rounded), 144 DPI gives -16.
        EXPECT_EQ(described.lfHeight, -MulDiv(8, static_cast<int>(PrefixDpi()), 72));
        const HDC dc = GetDC(shown);
        // The font is selected only to read its metrics; the previous object goes back before the
        // DC is released.
        const HGDIOBJ before = SelectObject(dc, used);
        TEXTMETRICW metrics = {};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, before);
        ReleaseDC(shown, dc);
        // TMPF_TRUETYPE marks an outline font, one that scales with the DPI.
        EXPECT_TRUE(metrics.tmPitchAndFamily & TMPF_TRUETYPE);
        DestroyWindow(shown);
    }
    FreeLibrary(orvanta);
}

}  // namespace
