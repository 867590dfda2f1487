// The real Orvanta.exe meeting input it cannot trust: a settings key whose
// values have the wrong type or size, and foreground windows that change
// their titles all the time or destroy themselves while it works with them.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fresh_settings_test.h"
#include "program/command_ids.h"
#include "program_driver.h"
#include "resources/resource.h"
#include "settings/settings.h"
#include "settings_dialogs.h"

namespace {

constexpr DWORD kShowTimeoutMs = 10000;
constexpr char kSettingsKey[] = "Software\\OrvPro\\Settings";
constexpr wchar_t kGlassMarker[] = L"     ~";
// What the stamp reads of a title, the marker and the longest clock string.
constexpr size_t kLongestStampedTitle = 69 + 6 + 255;

// Stores exactly these bytes. Wine's RegSetValueExA reads the byte after a
// text that does not end in a NUL and keeps it when it is one, so the copy
// handed over is followed by a byte that is not.
void SetRaw(const char* name, DWORD type, const std::string& bytes) {
    std::string guarded = bytes + '\xFF';
    RegSetKeyValueA(HKEY_CURRENT_USER, kSettingsKey, name, type, guarded.data(),
                    static_cast<DWORD>(bytes.size()));
}

struct RawValue {
    DWORD type = 0;
    std::string bytes;
};

// One way of storing a setting wrongly, for each kind of row.
struct Damage {
    const char* what;
    // The stored type and bytes for a row; nothing keeps the row as it is.
    RawValue (*of)(const settings::SettingRow& row);
    // The text the disallow dialog shows for AppName1 and stores back.
    std::string appName;
};

bool IsText(const settings::SettingRow& row) {
    return row.type == reg::ValueType::String;
}

// "time" as the four bytes of a little-endian number.
constexpr DWORD kTimeAsNumber = 0x656d6974;

const Damage kDamages[] = {
    {"the wrong type",
     [](const settings::SettingRow& row) {
         if (IsText(row)) {
             return RawValue{REG_DWORD,
                             std::string(reinterpret_cast<const char*>(&kTimeAsNumber), 4)};
         }
         return RawValue{REG_SZ, std::string("7\0", 2)};
     },
     "time"},
    {"a size of 0",
     [](const settings::SettingRow& row) {
         return RawValue{static_cast<DWORD>(row.type), ""};
     },
     ""},
    {"a size larger than the field",
     [](const settings::SettingRow& row) {
         return RawValue{static_cast<DWORD>(row.type), std::string(row.fieldSize + 8, 'x')};
     },
     ""},
    {"a text without its NUL",
     [](const settings::SettingRow& row) {
         if (!IsText(row)) return RawValue{};
         // The command string asks for the time again and again.
         std::string text;
         while (text.size() < row.readLimit)
             text += std::string(row.name) == "Layout" ? "time" : "A";
         return RawValue{REG_SZ, text.substr(0, row.readLimit)};
     },
     std::string(128, 'A')},
};

// Left as they are: the clock stays in the title, where the test reads it.
bool KeptForTheCheck(const settings::SettingRow& row) {
    return std::string(row.name) == "VistaAero";
}

void StoreDamaged(const Damage& damage) {
    const settings::SettingTable table = settings::OrvantaSettingTable();
    for (size_t i = 0; i < table.count; ++i) {
        const settings::SettingRow& row = table.rows[i];
        if (KeptForTheCheck(row)) continue;
        const RawValue value = damage.of(row);
        if (value.type != 0) SetRaw(row.name, value.type, value.bytes);
    }
}

// The clock stamped into the window's title: what follows the marker.
std::optional<std::wstring> StampedClock(const driver::TestWindow& window) {
    std::optional<std::wstring> clock;
    driver::WaitUntil(
        [&] {
            const std::wstring title = window.Title();
            const size_t marker = title.find(kGlassMarker);
            if (marker == std::wstring::npos) return false;
            clock = title.substr(marker + 6);
            return true;
        },
        kShowTimeoutMs);
    return clock;
}

class OrvantaHostileSettings : public FreshSettingsTest {};

// Orvanta starts on every kind of damage and shows a clock in the title; a
// dialog shows a damaged text as it was taken, ended inside its field, and
// stores it back whole.
TEST_F(OrvantaHostileSettings, EveryValueStoredWronglyStillGivesAClockAndSoundTexts) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.what);
        driver::DeleteSettingsKey();
        StoreDamaged(damage);
        driver::TestWindow window(L"Damaged settings");
        window.BringToFront();
        const HWND main = StartOrvanta();
        ASSERT_NE(main, nullptr);

        const std::optional<std::wstring> clock = StampedClock(window);
        ASSERT_TRUE(clock.has_value()) << "a clock in the title";
        EXPECT_LE(window.Title().size(), kLongestStampedTitle);
        EXPECT_TRUE(driver::Responds(main, kShowTimeoutMs));

        const HWND dialog =
            e2e::OpenDialog(main, orvanta::kCmdDisallowSettings, "Clock Disallow Settings");
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(e2e::ControlText(dialog, IDC_DISALLOW_APP_NAME1), damage.appName);
        ASSERT_TRUE(e2e::CloseWith(dialog, IDC_DISALLOW_SAVE));
        const auto stored = e2e::GetStoredValue("AppName1");
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(stored->type, static_cast<DWORD>(REG_SZ));
        EXPECT_EQ(stored->bytes.size(), 128u);
        // The dialog's boxes take 127 characters, one fewer than a stored name.
        EXPECT_EQ(stored->Text(), damage.appName.substr(0, 127));
    }
}

// A window that makes the fault happen in its own procedure.
class HostileWindows {
  public:
    static constexpr wchar_t kClass[] = L"OrvantaHostileWindow";

    // Destroys the window right after it answered for its text.
    static LRESULT CALLBACK DestroyAfterText(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
        const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
        if (message == WM_GETTEXT || message == WM_SETTEXT) {
            ++(message == WM_GETTEXT ? getTexts : setTexts);
            DestroyWindow(window);
        }
        return result;
    }

    static HWND Create() {
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof wc;
        if (!GetClassInfoExW(GetModuleHandleW(nullptr), kClass, &wc)) {
            wc.lpfnWndProc = DestroyAfterText;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
            wc.lpszClassName = kClass;
            RegisterClassExW(&wc);
        }
        return CreateWindowExW(0, kClass, L"Going, going", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 120,
                               120, 500, 300, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    }

    static inline int getTexts = 0;
    static inline int setTexts = 0;
};

class OrvantaHostileWindows : public FreshSettingsTest {
  protected:
    // After the ordeal: the program answers and stamps a plain window that
    // comes to the front.
    void ExpectStillWorking(HWND main) {
        EXPECT_TRUE(driver::Responds(main, kShowTimeoutMs));
        driver::TestWindow after(L"After");
        after.BringToFront();
        EXPECT_TRUE(StampedClock(after).has_value()) << "the next window gets the clock";
    }
};

// The title changes every millisecond for two seconds, in glass mode (the
// clock written into it) and painted mode (the stamp removed, a long title
// shortened): the program keeps up without hanging or piling up text.
TEST_F(OrvantaHostileWindows, ATitleChangingEveryMillisecond) {
    for (const DWORD glass : {1u, 0u}) {
        SCOPED_TRACE(glass ? "glass mode" : "painted mode");
        driver::DeleteSettingsKey();
        driver::SetDword("VistaAero", glass);
        driver::TestWindow window(L"Restless");
        window.BringToFront();
        const HWND main = StartOrvanta();
        ASSERT_NE(main, nullptr);
        const DWORD start = GetTickCount();
        for (int n = 0; GetTickCount() - start < 2000; ++n) {
            // Short titles, titles past the stamp's read and past the long-title limit.
            std::wstring title = L"Restless " + std::to_wstring(n) + L" ";
            title += std::wstring(static_cast<size_t>(n % 130), L'.');
            if (n % 7 == 0) title += kGlassMarker;
            window.SetTitle(title);
            driver::PumpFor(1);
            if (n % 100 == 0) {
                ASSERT_TRUE(driver::Responds(main, kShowTimeoutMs)) << "after " << n << " titles";
                EXPECT_LE(window.Title().size(), kLongestStampedTitle + 130);
            }
        }
        if (glass) ExpectStillWorking(main);
        EXPECT_TRUE(driver::Responds(main, kShowTimeoutMs));
    }
}

// One window after another destroys itself right after answering for its
// text, while it is the foreground window.
TEST_F(OrvantaHostileWindows, WindowsDestroyingThemselvesWhenAskedForTheirText) {
    const HWND main = StartOrvanta();
    ASSERT_NE(main, nullptr);
    for (int i = 0; i < 20; ++i) {
        const HWND window = HostileWindows::Create();
        ASSERT_NE(window, nullptr);
        SetForegroundWindow(window);
        // A few ticks; the window goes when the program writes or reads its title.
        driver::WaitUntil([&] { return !IsWindow(window); }, 400);
        if (IsWindow(window)) DestroyWindow(window);
        ASSERT_TRUE(driver::Responds(main, kShowTimeoutMs)) << "window " << i;
    }
    RecordProperty("WM_GETTEXT received", HostileWindows::getTexts);
    RecordProperty("WM_SETTEXT received", HostileWindows::setTexts);
    EXPECT_GT(HostileWindows::getTexts + HostileWindows::setTexts, 0)
        << "the program met the windows' text handlers";
    ExpectStillWorking(main);
}

}  // namespace
