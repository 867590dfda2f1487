// The "t" box and the opacity trackbar that most dialogs of both programs
// carry, driven on every one of them the same way: each step stores only the
// value it stands for and the dialog's own layered alpha follows.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>

#include "fresh_settings_test.h"
#include "program/command_ids.h"
#include "program_driver.h"
#include "horalink/resources/horalink_ids.h"
#include "resources/resource.h"
#include "settings/settings.h"
#include "settings_dialogs.h"
#include "horalink/logic/texts.h"

namespace {

constexpr DWORD kHoralinkTimeoutMs = 10000;
constexpr DWORD kStoredTrack = 200;
// Orvanta holds the defaults until a dialog that reads the stored pair opens.
constexpr DWORD kTrackHeldAtStart = 220;
constexpr DWORD kStoredXPlace = 37;
constexpr DWORD kStoredYPlace = 5;

using Snapshot = std::map<std::string, e2e::StoredValue>;

// Every value of the settings key as stored now.
Snapshot StoredValues() {
    Snapshot values;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, settings::kSettingsKeyPath, 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS) {
        return values;
    }
    for (DWORD i = 0;; ++i) {
        char name[256];
        DWORD length = sizeof name;
        if (RegEnumValueA(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS) {
            break;
        }
        if (const auto value = e2e::GetStoredValue(name)) values[name] = *value;
    }
    RegCloseKey(key);
    return values;
}

// The names of the values that were added, removed or changed.
std::set<std::string> ChangedSince(const Snapshot& before, const Snapshot& after) {
    std::set<std::string> changed;
    for (const auto& [name, value] : after) {
        const auto was = before.find(name);
        if (was == before.end() || !(was->second == value)) changed.insert(name);
    }
    for (const auto& entry : before) {
        if (!after.count(entry.first)) changed.insert(entry.first);
    }
    return changed;
}

// A key as a program that has run a while leaves it: every value of the
// settings table with its type and byte count, both lists and Horalink's
// server, so that a writer that stores more than its own value shows up as a
// change (or, for a value it rewrites unchanged, does no harm).
void StoreEveryValue() {
    const settings::SettingTable table = settings::OrvantaSettingTable();
    for (size_t i = 0; i < table.count; ++i) {
        const settings::SettingRow& row = table.rows[i];
        std::string bytes;
        if (row.type == reg::ValueType::String) {
            bytes = row.defaultText ? row.defaultText : "";
        } else {
            const DWORD number = row.defaultNumber;
            bytes.assign(reinterpret_cast<const char*>(&number), sizeof number);
        }
        bytes.resize(row.writeSize, '\0');
        e2e::SetStoredValue(row.name, {static_cast<DWORD>(row.type), bytes});
    }
    driver::SetDword("Trans", 0);
    driver::SetDword("Track", kStoredTrack);
    driver::SetDword("XPlace", kStoredXPlace);
    driver::SetDword("YPlace", kStoredYPlace);
    driver::SetDword("NISTidx", 3);
    e2e::SetStoredValue("Strings", {REG_SZ, "day+time~ram~"});
    e2e::SetStoredValue("DStrings", {REG_SZ, std::string("5:00PM;12/25/2014~\0", 19)});
}

struct TransparencyCase {
    const char* name;
    WORD command;  // 0: Horalink, started beside Orvanta
    const char* caption;
    int checkBox;
    int trackbar;
    DWORD trackAtOpening;
    // Values the trackbar and the box may store besides `Trans` and `Track`.
    std::set<std::string> storedWithThePair;
};

const TransparencyCase kCases[] = {
    {"alert", orvanta::kCmdAlertSettings, "Clock Alert Settings", IDC_ALERT_TRANSLUCENT,
     IDC_ALERT_OPACITY, kStoredTrack, {}},
    {"format", orvanta::kCmdFormatSettings, "Clock Format Settings", IDC_FORMAT_TRANSLUCENT,
     IDC_FORMAT_OPACITY, kStoredTrack, {}},
    {"shutdown", orvanta::kCmdShutdownTime, "System Shutdown Time", IDC_SHUTDOWN_TRANSLUCENT,
     IDC_SHUTDOWN_OPACITY, kStoredTrack, {}},
    {"colour", orvanta::kCmdColorSettings, "Clock Color Settings", IDC_COLOR_TRANSLUCENT,
     IDC_COLOR_OPACITY, kStoredTrack, {}},
    {"language", orvanta::kCmdLanguageSettings, "Clock Language Settings",
     IDC_LANGUAGE_TRANSLUCENT, IDC_LANGUAGE_OPACITY, kStoredTrack, {}},
    {"Rorudirid", orvanta::kCmdRorudiridSettings, "Clock Rorudirid Settings",
     IDC_RORUDIRID_TRANSLUCENT, IDC_RORUDIRID_OPACITY, kStoredTrack, {}},
    {"calendar", orvanta::kCmdCalendar, "Popup Calendar", IDC_CALENDAR_TRANSLUCENT,
     IDC_CALENDAR_OPACITY, kStoredTrack, {}},
    {"desktop clock options", orvanta::kCmdDesktopClockOptions, "Desktop Clock Options",
     IDC_DTC_TRANSLUCENT, IDC_DTC_OPACITY, kStoredTrack, {}},
    // It applies the pair held in memory without reading the stored one.
    {"disallow", orvanta::kCmdDisallowSettings, "Clock Disallow Settings",
     IDC_DISALLOW_TRANSLUCENT, IDC_DISALLOW_OPACITY, kTrackHeldAtStart, {}},
    {"Horalink", 0, nullptr, IDC_TRANSLUCENT, IDC_OPACITY, kStoredTrack, {"NISTidx"}},
};

HWND WaitForHoralinkDialog(const driver::Program& horalink) {
    return driver::WaitForProcessDialog(horalink.Id(), horalink::kCaption, kHoralinkTimeoutMs);
}

LRESULT TrackbarPosition(HWND dialog, int trackbar) {
    return SendMessageW(GetDlgItem(dialog, trackbar), TBM_GETPOS, 0, 0);
}

// Page Up on the focused trackbar, as the keyboard gives it: the thumb moves
// one page towards transparent and the trackbar tells its dialog.
void PageUp(HWND dialog, int trackbar) {
    const HWND control = GetDlgItem(dialog, trackbar);
    SendMessageW(control, WM_KEYDOWN, VK_PRIOR, 1);
    SendMessageW(control, WM_KEYUP, VK_PRIOR, 0xC0000001);
}

class DialogTransparency : public FreshSettingsTest {
  protected:
    // The steps every dialog with the controls shares.
    static void ExpectControlsWork(const TransparencyCase& c, HWND dialog) {
        const auto changedBesides = [&](const Snapshot& before) {
            std::set<std::string> changed = ChangedSince(before, StoredValues());
            for (const std::string& expected : c.storedWithThePair) changed.erase(expected);
            return changed;
        };
        EXPECT_EQ(TrackbarPosition(dialog, c.trackbar), static_cast<LRESULT>(c.trackAtOpening));
        EXPECT_FALSE(e2e::IsChecked(dialog, c.checkBox));
        EXPECT_EQ(e2e::LayeredAlpha(dialog), 255) << "opaque while Trans is 0";

        const Snapshot opened = StoredValues();
        PageUp(dialog, c.trackbar);
        const LRESULT thumb = TrackbarPosition(dialog, c.trackbar);
        EXPECT_LT(thumb, static_cast<LRESULT>(c.trackAtOpening));
        EXPECT_GE(thumb, 175);
        EXPECT_EQ(driver::GetDword("Track"), static_cast<DWORD>(thumb));
        EXPECT_EQ(changedBesides(opened), std::set<std::string>{"Track"});
        EXPECT_EQ(e2e::LayeredAlpha(dialog), 255) << "the level waits for the box";

        e2e::Click(dialog, c.checkBox);
        EXPECT_EQ(driver::GetDword("Trans"), 1u);
        EXPECT_EQ(changedBesides(opened), (std::set<std::string>{"Trans", "Track"}));
        EXPECT_EQ(e2e::LayeredAlpha(dialog), thumb);

        e2e::Click(dialog, c.checkBox);
        EXPECT_EQ(driver::GetDword("Trans"), 0u);
        EXPECT_EQ(e2e::LayeredAlpha(dialog), 255);
        EXPECT_EQ(driver::GetDword("Track"), static_cast<DWORD>(thumb));
    }
};

TEST_F(DialogTransparency, EachStepStoresOnlyItsValueAndTheDialogFollows) {
    for (const TransparencyCase& c : kCases) {
        SCOPED_TRACE(c.name);
        driver::DeleteSettingsKey();
        StoreEveryValue();
        driver::Orvanta orvanta;
        ASSERT_NE(orvanta.MainWindow(), nullptr);
        if (c.command == 0) {
            driver::Program horalink(driver::BesideThisProgram("Horalink.exe"));
            const HWND dialog = WaitForHoralinkDialog(horalink);
            ASSERT_NE(dialog, nullptr);
            ExpectControlsWork(c, dialog);
            driver::PostClick(GetDlgItem(dialog, IDC_CLOSE));
            EXPECT_EQ(horalink.WaitForExit(kHoralinkTimeoutMs), 0u);
            continue;
        }
        const HWND dialog = e2e::OpenDialog(orvanta.MainWindow(), c.command, c.caption);
        ASSERT_NE(dialog, nullptr);
        ExpectControlsWork(c, dialog);
        ASSERT_TRUE(e2e::CloseWithCloseBox(dialog));
    }
}

// The colour dialog's other vertical scroller, the Y arrows, sends WM_VSCROLL
// too: it moves the clock, not the opacity; and the trackbar's steps leave
// the clock's offsets as they were when the dialog stores them on closing.
TEST_F(DialogTransparency, ColourDialogKeepsTheArrowsAndTheTrackbarApart) {
    StoreEveryValue();
    driver::Orvanta orvanta;
    const HWND dialog =
        e2e::OpenDialog(orvanta.MainWindow(), orvanta::kCmdColorSettings, "Clock Color Settings");
    ASSERT_NE(dialog, nullptr);
    PageUp(dialog, IDC_COLOR_OPACITY);
    const std::optional<DWORD> track = driver::GetDword("Track");
    ASSERT_NE(track, kStoredTrack);

    const HWND yArrows = GetDlgItem(dialog, IDC_COLOR_Y_ARROWS);
    const LRESULT y = LOWORD(SendMessageW(yArrows, UDM_GETPOS, 0, 0));
    EXPECT_EQ(y, static_cast<LRESULT>(kStoredYPlace));
    const Snapshot before = StoredValues();
    SendMessageW(dialog, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, y),
                 reinterpret_cast<LPARAM>(yArrows));
    SendMessageW(dialog, WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, y),
                 reinterpret_cast<LPARAM>(yArrows));
    EXPECT_EQ(ChangedSince(before, StoredValues()), std::set<std::string>{})
        << "the arrows store nothing before closing, Track least of all";
    EXPECT_EQ(TrackbarPosition(dialog, IDC_COLOR_OPACITY), static_cast<LRESULT>(*track));

    ASSERT_TRUE(e2e::CloseWithCloseBox(dialog));
    EXPECT_EQ(driver::GetDword("XPlace"), kStoredXPlace);
    EXPECT_EQ(driver::GetDword("YPlace"), kStoredYPlace);
    EXPECT_EQ(driver::GetDword("Track"), track);
}

}  // namespace
