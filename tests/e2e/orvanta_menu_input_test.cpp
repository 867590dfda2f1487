// The popup menu as a person uses it: opened with a right click on the tray
// icon or with Shift+Ctrl+Alt+F12, an item chosen with a click or with the
// arrow keys and Enter, all through real input. Posted commands cannot show
// what the menu itself does to an item as the user chooses it.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/menu_definition.h"
#include "fresh_settings_test.h"
#include "program/command_ids.h"
#include "program_driver.h"
#include "resources/resource.h"
#include "settings_dialogs.h"

namespace {

constexpr DWORD kMenuTimeoutMs = 10000;

HWND VisibleMenu() {
    for (HWND menu = FindWindowExA(nullptr, nullptr, "#32768", nullptr); menu;
         menu = FindWindowExA(nullptr, menu, "#32768", nullptr)) {
        if (IsWindowVisible(menu)) return menu;
    }
    return nullptr;
}

void RightClickTrayIcon() {
    driver::MouseAt(driver::TrayIconPoint(), {MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP});
}

// An open menu as drawn: the rows of each item, top to bottom, told apart
// from the separators (a line across the menu) by the blank rows around
// them, and the pixels of the menu's rectangle.
struct DrawnMenu {
    RECT rect;
    std::vector<DWORD> pixels;
    std::vector<std::pair<int, int>> items;  // first and last row

    int Width() const { return rect.right - rect.left; }
    DWORD At(int x, int y) const { return pixels[static_cast<size_t>(y) * Width() + x]; }
    POINT Middle(size_t item) const {
        return {rect.left + Width() / 2, rect.top + (items[item].first + items[item].second) / 2};
    }
    // The check box left of the item's text: the rows of the item's band
    // that its picture's columns draw on.
    std::vector<DWORD> Mark(size_t item, DWORD background) const {
        std::vector<DWORD> mark;
        for (int y = items[item].first; y <= items[item].second; ++y) {
            std::vector<DWORD> row;
            bool ink = false;
            for (int x = 1; x < kMarkColumns; ++x) {
                row.push_back(At(x, y));
                ink |= (At(x, y) & 0xFFFFFF) != background;
            }
            if (ink) mark.insert(mark.end(), row.begin(), row.end());
        }
        return mark;
    }
    static constexpr int kMarkColumns = 20;
};

DWORD MenuBackground() {
    const COLORREF c = GetSysColor(COLOR_MENU);
    return static_cast<DWORD>(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c);
}

DrawnMenu Drawn(HWND menu) {
    DrawnMenu drawn;
    GetWindowRect(menu, &drawn.rect);
    drawn.pixels = driver::CaptureScreen(drawn.rect);
    const int width = drawn.Width();
    const int height = drawn.rect.bottom - drawn.rect.top;
    const DWORD background = MenuBackground();
    int first = -1;
    for (int y = 1; y < height - 1; ++y) {
        int ink = 0;
        for (int x = 1; x < width - 1; ++x) ink += (drawn.At(x, y) & 0xFFFFFF) != background;
        const bool content = ink > 0 && ink < (width - 2) * 9 / 10;
        if (content && first < 0) first = y;
        if (!content && first >= 0) {
            drawn.items.push_back({first, y - 1});
            first = -1;
        }
    }
    return drawn;
}

// The menu once it is open, in its place and drawn in full: every item of
// the popup menu, and the same place and pixels at two looks in a row (a
// menu opened at the screen's edge is moved into the screen once shown).
std::optional<DrawnMenu> OpenedMenu() {
    const size_t expected = [] {
        const orvanta::MenuDefinition d = orvanta::PopupMenuDefinition();
        size_t items = 0;
        for (size_t i = 0; i < d.count; ++i) {
            items += d.entries[i].kind != orvanta::MenuEntryKind::Separator;
        }
        return items;
    }();
    std::optional<DrawnMenu> last;
    const bool settled = driver::WaitUntil(
        [&] {
            const HWND menu = VisibleMenu();
            if (!menu) return false;
            DrawnMenu now = Drawn(menu);
            const bool same = last && EqualRect(&now.rect, &last->rect) &&
                              now.pixels == last->pixels && now.items.size() == expected;
            last = std::move(now);
            return same;
        },
        kMenuTimeoutMs);
    return settled ? last : std::nullopt;
}

// Where the command's item stands among the items (separators have none).
size_t ItemOf(UINT command) {
    const orvanta::MenuDefinition d = orvanta::PopupMenuDefinition();
    size_t item = 0;
    for (size_t i = 0; i < d.count; ++i) {
        if (d.entries[i].command == command) return item;
        item += d.entries[i].kind != orvanta::MenuEntryKind::Separator;
    }
    ADD_FAILURE() << "no item for command " << command;
    return 0;
}

enum class Opening { TrayIcon, Hotkey };
enum class Choosing { Mouse, Keyboard };

// The user works in a window of their own and turns to the menu from there.
// The mouse is then moved off the menu, where it would highlight an item:
// the tray menu opens beside it, the hotkey's where the last item was chosen.
void Open(Opening way, driver::TestWindow& work) {
    work.BringToFront();
    if (way == Opening::TrayIcon) {
        RightClickTrayIcon();
        driver::WaitUntil([] { return VisibleMenu() != nullptr; }, kMenuTimeoutMs);
    } else {
        driver::PressHotkey(VK_F12);
    }
    driver::MouseAt({0, 0}, {});
}

void Choose(const DrawnMenu& menu, size_t item, Choosing way) {
    if (way == Choosing::Mouse) {
        driver::MouseAt(menu.Middle(item), {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
    } else {
        // The first press highlights the first item.
        for (size_t press = 0; press <= item; ++press) driver::PressKeys({VK_DOWN});
        driver::PressKeys({VK_RETURN});
    }
}

// The menu's switches, with the value each stores when ticked (0 when not);
// a fresh start ticks the desktop clock and glass mode. A voice switched on
// asks in "Speak Time" how often to speak, which the user then closes.
const struct Toggle {
    UINT command;
    const char* value;
    DWORD tickedValue;
    bool startsTicked;
    bool asksHowOften;
} kToggles[] = {
    {orvanta::kCmdDesktopClock, "DTCflag", 1, true, false},
    {orvanta::kCmdCenterAll, "Center", 1, false, false},
    {orvanta::kCmdMaximizeAll, "Maximize", 1, false, false},
    {orvanta::kCmdGlassMode, "VistaAero", 1, true, false},
    {orvanta::kCmdSpeakFemale, "SpeakT", 2, false, true},
    {orvanta::kCmdSpeakMale, "SpeakT", 1, false, true},
    {orvanta::kCmdStartWithWindows, "AutoRun", 1, false, false},
};

const struct Way {
    const char* what;
    Opening opening;
    Choosing choosing;
} kWays[] = {
    {"tray icon, mouse", Opening::TrayIcon, Choosing::Mouse},
    {"tray icon, keyboard", Opening::TrayIcon, Choosing::Keyboard},
    {"hotkey, mouse", Opening::Hotkey, Choosing::Mouse},
    {"hotkey, keyboard", Opening::Hotkey, Choosing::Keyboard},
};

class MenuByHand : public RunningOrvantaTest {
  protected:
    // The menu open with the item's check box drawn whole: ticked or empty.
    std::optional<DrawnMenu> MenuShowing(size_t item) const {
        std::optional<DrawnMenu> menu;
        driver::WaitUntil(
            [&] {
                menu = OpenedMenu();
                if (!menu) return true;
                const std::vector<DWORD> mark = menu->Mark(item, MenuBackground());
                return mark == ticked_ || mark == unticked_;
            },
            kMenuTimeoutMs);
        return menu;
    }

    // The marks of a ticked and an unticked item as a fresh start draws them.
    void SetUp() override {
        RunningOrvantaTest::SetUp();
        Open(Opening::Hotkey, work_);
        const std::optional<DrawnMenu> menu = OpenedMenu();
        ASSERT_TRUE(menu) << "the hotkey opens the menu";
        ticked_ = menu->Mark(ItemOf(orvanta::kCmdGlassMode), MenuBackground());
        unticked_ = menu->Mark(ItemOf(orvanta::kCmdCenterAll), MenuBackground());
        ASSERT_NE(ticked_, unticked_);
        driver::PressKeys({VK_ESCAPE});
        ASSERT_TRUE(driver::WaitUntil([] { return !VisibleMenu(); }, kMenuTimeoutMs));
    }

    // Without a maximize box the arranging switches leave it alone, so it
    // never covers the taskbar's tray icon.
    driver::TestWindow work_{L"Work", WS_OVERLAPPEDWINDOW & ~WS_MAXIMIZEBOX};
    std::vector<DWORD> ticked_;
    std::vector<DWORD> unticked_;
};

// Each switch chosen twice each way comes back to where it started; before
// each choice its mark shows the stored value, and each choice stores the
// other value.
TEST_F(MenuByHand, EverySwitchGoesOnAndOffAgain) {
    for (const Toggle& toggle : kToggles) {
        SCOPED_TRACE(toggle.value);
        bool ticked = toggle.startsTicked;
        for (const Way& way : kWays) {
            SCOPED_TRACE(way.what);
            for (int choice = 0; choice < 2; ++choice) {
                Open(way.opening, work_);
                const size_t item = ItemOf(toggle.command);
                const std::optional<DrawnMenu> menu = MenuShowing(item);
                ASSERT_TRUE(menu) << "the menu opens";
                EXPECT_EQ(menu->Mark(item, MenuBackground()), ticked ? ticked_ : unticked_)
                    << (ticked ? "a ticked" : "an empty") << " check box is shown";
                Choose(*menu, item, way.choosing);
                ticked = !ticked;
                const DWORD stored = ticked ? toggle.tickedValue : 0;
                EXPECT_TRUE(driver::WaitUntil(
                    [&] { return driver::GetDword(toggle.value) == stored; }, kMenuTimeoutMs))
                    << "choice " << choice + 1 << " stores " << stored;
                ASSERT_TRUE(driver::WaitUntil([] { return !VisibleMenu(); }, kMenuTimeoutMs));
                if (toggle.asksHowOften && ticked) {
                    const HWND howOften = e2e::WaitForDialog("Speak Time");
                    ASSERT_NE(howOften, nullptr);
                    ASSERT_TRUE(e2e::CloseWith(howOften, IDC_SPEAK_CLOSE));
                }
            }
            EXPECT_EQ(ticked, toggle.startsTicked);
        }
    }
}

}  // namespace
