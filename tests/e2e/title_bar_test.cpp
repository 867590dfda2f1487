// Title bars that follow the user's light or dark apps, as far as Wine shows
// them. Wine draws every title bar light, but its dwmapi writes the first
// request a program makes of it to the "dwmapi" debug channel: the window
// and the attribute, 14 (hex) for the dark title bar. So each test starts a
// program traced and reads which window, if any, was asked to be dark.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <regex>
#include <string>

#include "common/shared_names.h"
#include "fresh_settings_test.h"
#include "horalink/logic/texts.h"
#include "program/command_ids.h"
#include "program_driver.h"
#include "settings_dialogs.h"

namespace {

constexpr wchar_t kPersonalize[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr wchar_t kAppsUseLightTheme[] = L"AppsUseLightTheme";
constexpr DWORD kTraceTimeoutMs = 5000;

class TitleBars : public FreshSettingsTest {
  protected:
    void SetUp() override {
        if (driver::WineLoader().empty()) GTEST_SKIP() << "reads Wine's debug channels";
        FreshSettingsTest::SetUp();
    }
    void TearDown() override {
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kPersonalize, kAppsUseLightTheme);
        FreshSettingsTest::TearDown();
    }

    static void SetAppsDark(bool dark) {
        const DWORD light = dark ? 0 : 1;
        ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kPersonalize, kAppsUseLightTheme, REG_DWORD,
                                  &light, sizeof light),
                  ERROR_SUCCESS);
    }

    // Windows tells every window when the user switches apps to dark or back.
    static void BroadcastAppsModeChange() {
        DWORD_PTR result = 0;
        SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0,
                            reinterpret_cast<LPARAM>(L"ImmersiveColorSet"), SMTO_ABORTIFHUNG,
                            kTraceTimeoutMs, &result);
    }

    // The window the program first asked dwmapi for a dark title bar, or
    // nothing where no such request is in the trace.
    static std::optional<ULONG_PTR> AskedToBeDark(const driver::WineTrace& trace) {
        const std::string text = driver::ReadWholeFile(trace.file);
        static const std::regex request(R"(DwmSetWindowAttribute \((?:0x)?([0-9A-Fa-f]+), 14,)");
        std::smatch found;
        if (!std::regex_search(text, found, request)) return std::nullopt;
        return std::strtoull(found[1].str().c_str(), nullptr, 16);
    }

    static std::optional<ULONG_PTR> WaitForDarkRequest(const driver::WineTrace& trace) {
        std::optional<ULONG_PTR> asked;
        driver::WaitUntil([&] { return (asked = AskedToBeDark(trace)).has_value(); },
                          kTraceTimeoutMs);
        return asked;
    }

    static driver::WineTrace Trace(const char* name) {
        driver::WineTrace trace{"-all,+dwmapi", driver::TempPath(name)};
        DeleteFileA(trace.file.c_str());
        return trace;
    }

    static ULONG_PTR Number(HWND window) { return reinterpret_cast<ULONG_PTR>(window); }

    // Orvanta started traced, and its about box opened: null where either
    // does not come.
    HWND AboutBoxOfOrvantaTraced(const driver::WineTrace& trace) {
        if (!StartOrvanta(trace)) return nullptr;
        return e2e::OpenDialog(MainWindow(), orvanta::kCmdAbout, names::kOrvantaWindow);
    }
};

TEST_F(TitleBars, AnOrvantaDialogOpensDarkInDarkApps) {
    SetAppsDark(true);
    const driver::WineTrace trace = Trace("orvanta_dark_open.txt");
    const HWND about = AboutBoxOfOrvantaTraced(trace);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(WaitForDarkRequest(trace), Number(about));
}

// In light apps nothing is asked of dwmapi until the user switches to dark,
// and then the dialog already open follows.
TEST_F(TitleBars, AnOpenOrvantaDialogFollowsASwitchToDarkApps) {
    SetAppsDark(false);
    const driver::WineTrace trace = Trace("orvanta_dark_switch.txt");
    const HWND about = AboutBoxOfOrvantaTraced(trace);
    ASSERT_NE(about, nullptr);
    driver::PumpFor(500);
    EXPECT_FALSE(AskedToBeDark(trace).has_value());
    SetAppsDark(true);
    BroadcastAppsModeChange();
    EXPECT_EQ(WaitForDarkRequest(trace), Number(about));
}

TEST_F(TitleBars, HoralinksDialogOpensDarkInDarkApps) {
    SetAppsDark(true);
    ASSERT_NE(StartOrvanta(), nullptr) << "Horalink runs beside Orvanta";
    const driver::WineTrace trace = Trace("horalink_dark_open.txt");
    ASSERT_TRUE(driver::StartTraced(driver::BesideThisProgram("Horalink.exe"), trace));
    DWORD id = 0;
    ASSERT_TRUE(driver::WaitUntil([&] { return (id = driver::FindProcess("Horalink.exe")) != 0; },
                                  e2e::kDialogTimeoutMs));
    driver::Program horalink(id);
    const HWND dialog =
        driver::WaitForProcessDialog(horalink.Id(), horalink::kCaption, e2e::kDialogTimeoutMs);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(WaitForDarkRequest(trace), Number(dialog));
}

}  // namespace
