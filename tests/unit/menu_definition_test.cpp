/*
 * Checks that the popup menu and its settings submenu hold each entry's kind, command, text and
 * bitmaps in order, and how DialogGuard lets only one dialog be open at a time. The guard is built
 * with a show callback; OpenIfFree runs an opener only while no dialog is held, and otherwise
 * passes the held dialog to that callback. Hold names the held dialog while an opener runs, and
 * Release frees the guard. Dialogs are plain ints here, with 0 meaning no window.
 */
#include "core/menu_definition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dialog_guard.h"

namespace {

using orvanta::MenuEntryKind;

struct Expected {
    int command;  // 0: separator, -1: the submenu
    const char* text;
    int bitmap;  // 0: the check box pair 11 and 12
};

// Checks the count first, so the loop never indexes past the menu's entries. Separators are
// checked by kind only, a submenu by kind and text, and an item by its command as well. A table
// bitmap of 0 expects bitmap 11 with checked bitmap 12; any other number expects that bitmap and
// no checked one.
void ExpectMenu(const orvanta::MenuDefinition& menu, const std::vector<Expected>& expected) {
    ASSERT_EQ(menu.count, expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const orvanta::MenuEntry& e = menu.entries[i];
        const Expected& x = expected[i];
        // Positions are counted from 1 in failure messages.
        SCOPED_TRACE("position " + std::to_string(i + 1));
        if (x.command == 0) {
            EXPECT_EQ(e.kind, MenuEntryKind::Separator);
            continue;
        }
        EXPECT_EQ(e.kind, x.command == -1 ? MenuEntryKind::Submenu : MenuEntryKind::Item);
        if (x.command > 0) {
            EXPECT_EQ(e.command, x.command);
        }
        EXPECT_STREQ(e.text, x.text);
        if (x.bitmap == 0) {
            EXPECT_EQ(e.bitmap, 11);
            EXPECT_EQ(e.checkedBitmap, 12);
        } else {
            EXPECT_EQ(e.bitmap, x.bitmap);
            EXPECT_EQ(e.checkedBitmap, 0);
        }
    }
}

// The popup menu has 32 entries, separators included, in the order listed, so adding or moving an
// entry means changing this table.
TEST(MenuDefinition, PopupMenuAndSubmenuInOrder) {
    ExpectMenu(orvanta::PopupMenuDefinition(), {{1000, "About Orvanta Pro", 4},
                                                {0, nullptr, 0},
                                                {1140, "Show Hotkey List", 5},
                                                {0, nullptr, 0},
                                                {1312, "Capture Screen To File", 1},
                                                {1250, "Copy Time To Clipboard", 2},
                                                {0, nullptr, 0},
                                                {-1, "Orvanta Settings", 3},
                                                {0, nullptr, 0},
                                                {1231, "Desktop Clock On/Off", 0},
                                                {1232, "Desktop Clock Options", 10},
                                                {0, nullptr, 0},
                                                {1215, "Center All Windows", 0},
                                                {1210, "Maximize All Windows", 0},
                                                {0, nullptr, 0},
                                                {1311, "Windows Aero Glass Mode", 0},
                                                {0, nullptr, 0},
                                                {1302, "Speak The Time (Female)", 0},
                                                {1301, "Speak The Time (Male)", 0},
                                                {0, nullptr, 0},
                                                {1170, "System Shutdown Time", 0},
                                                {0, nullptr, 0},
                                                {1313, "Start Windows Screensaver", 7},
                                                {1280, "Hide Windows Desktop", 6},
                                                {0, nullptr, 0},
                                                {1200, "Show Popup Calendar", 9},
                                                {0, nullptr, 0},
                                                {1270, "Run Horalink", 8},
                                                {0, nullptr, 0},
                                                {1190, "Start With Windows", 0},
                                                {0, nullptr, 0},
                                                {1010, "Exit Orvanta Pro", 15}});
    // Seven entries in the settings submenu, the second of them a separator.
    ExpectMenu(orvanta::SettingsSubmenuDefinition(), {{1160, "Clock Alert Settings", 0},
                                                      {0, nullptr, 0},
                                                      {1040, "Clock Color Settings", 13},
                                                      {1310, "Clock Disallow Settings", 13},
                                                      {1110, "Clock Format Settings", 13},
                                                      {1150, "Clock Language Settings", 13},
                                                      {1260, "Clock Rorudirid Settings", 13}});
}

// The dialogs are numbers here, 0 standing for no window; the guard shows a
// dialog by noting it.
std::vector<int> g_shown;
void NoteShown(int dialog) {
    g_shown.push_back(dialog);
}

// One dialog at a time, and a dialog that fails to open does not lock the
// others out; a refused command shows the open dialog.
TEST(DialogGuard, OpensOneDialogAtATimeAndForgetsFailures) {
    // g_shown outlives each test, so it is emptied before the guard is made.
    g_shown.clear();
    orvanta::DialogGuard<int> guard(NoteShown);
    int opened = 0;
    // Each successful open returns the next number, 1 then 2, so the test can tell how many times
    // an opener ran.
    auto opens = [&] { return ++opened; };

    // An opener returning 0 has failed, and the guard stays free instead of holding no window.
    guard.OpenIfFree([] { return 0; });
    EXPECT_FALSE(guard.IsSet());
    guard.OpenIfFree(opens);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(guard.IsSet());
    // With dialog 1 held, the opener is not called and dialog 1 is passed to the show callback
    // instead.
    guard.OpenIfFree(opens);
    EXPECT_EQ(opened, 1) << "dropped while a dialog is open";
    EXPECT_EQ(g_shown, std::vector<int>{1}) << "which is shown instead";
    guard.Release();
    // After Release the next open goes through; opening a dialog does not call the show callback.
    guard.OpenIfFree(opens);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(g_shown, std::vector<int>{1});
}

// A modal dialog runs inside open() and is named while it runs, maybe only
// after a command was refused: it is shown once named. When it has ended
// the guard is free, and naming without a set guard does nothing.
TEST(DialogGuard, ShowsAModalDialogOnceItIsNamed) {
    const struct {
        const char* when;
        bool refusedBeforeNamed;
    } cases[] = {{"refused after it was named", false}, {"refused before", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        g_shown.clear();
        orvanta::DialogGuard<int> guard(NoteShown);
        // Runs inside OpenIfFree, so a command refused here finds the guard taken even before Hold
        // names a dialog. Either way dialog 7 ends up shown exactly once. Hold(8) does not replace
        // it, since a refusal after both Holds still shows 7.
        auto modal = [&] {
            if (c.refusedBeforeNamed) guard.OpenIfFree([] { return 9; });
            EXPECT_TRUE(g_shown.empty()) << "not yet known";
            guard.Hold(7);
            guard.Hold(8);
            if (!c.refusedBeforeNamed) guard.OpenIfFree([] { return 9; });
            return 0;
        };
        // The modal opener returns 0, so once it ends the guard is free again.
        guard.OpenIfFree(modal);
        EXPECT_EQ(g_shown, std::vector<int>{7}) << "the first dialog named, once";
        EXPECT_FALSE(guard.IsSet());
        // Hold on a free guard names nothing, so the failed open after it shows nothing.
        guard.Hold(5);
        guard.OpenIfFree([] { return 0; });
        EXPECT_EQ(g_shown, std::vector<int>{7});
    }
}

}  // namespace
