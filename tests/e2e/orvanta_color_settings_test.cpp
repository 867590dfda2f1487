// "Clock Color Settings" in the real Orvanta.exe: the arrows that move the
// caption clock, the shadow buttons, glass mode, and what closing stores.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appearance_page_probe.h"
#include "fresh_settings_test.h"
#include "program/command_ids.h"
#include "program_driver.h"
#include "resources/resource.h"
#include "settings_dialogs.h"

namespace {

using driver::TestWindow;

constexpr char kCaption[] = "Clock Color Settings";
constexpr DWORD kClockTimeoutMs = 10000;

HWND OpenColorSettings(const driver::Orvanta& orvanta) {
    return e2e::OpenDialog(orvanta.MainWindow(), orvanta::kCmdColorSettings, kCaption);
}

enum class Arrow { kLeft, kRight, kUp, kDown };

// A point on the arrow's half of the up-down, in its client coordinates.
LPARAM ArrowPoint(HWND arrows, Arrow arrow) {
    RECT r;
    GetClientRect(arrows, &r);
    switch (arrow) {
        case Arrow::kLeft:
            return MAKELPARAM(r.right / 4, r.bottom / 2);
        case Arrow::kRight:
            return MAKELPARAM(r.right * 3 / 4, r.bottom / 2);
        case Arrow::kUp:
            return MAKELPARAM(r.right / 2, r.bottom / 4);
        case Arrow::kDown:
        default:
            return MAKELPARAM(r.right / 2, r.bottom * 3 / 4);
    }
}

HWND CaptureOfThread(HWND window) {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    return info.hwndCapture;
}

// Presses and releases the mouse button on an arrow through the up-down's
// message queue, as the mouse does. The up-down holds the mouse from press
// to release, which tells when each has been handled.
void ClickArrow(HWND arrows, Arrow arrow, int times) {
    const LPARAM point = ArrowPoint(arrows, arrow);
    for (int i = 0; i < times; ++i) {
        PostMessageA(arrows, WM_LBUTTONDOWN, MK_LBUTTON, point);
        ASSERT_TRUE(driver::WaitUntil([&] { return CaptureOfThread(arrows) == arrows; },
                                      e2e::kDialogTimeoutMs));
        PostMessageA(arrows, WM_LBUTTONUP, 0, point);
        ASSERT_TRUE(driver::WaitUntil([&] { return CaptureOfThread(arrows) == nullptr; },
                                      e2e::kDialogTimeoutMs));
    }
}

int ArrowsPosition(HWND arrows) {
    return static_cast<short>(LOWORD(SendMessageA(arrows, UDM_GETPOS, 0, 0)));
}

class ColorSettings : public FreshSettingsTest {};

// The left arrow raises the horizontal offset up to 200 and the right arrow
// lowers it to 0; the up arrow raises the vertical one up to 8, the down
// arrow lowers it to 0. Each run starts three steps from the end it goes to
// and clicks five times; closing stores where the arrows stopped and the
// shadow chosen.
TEST_F(ColorSettings, ArrowsStopAtTheEndsOfTheirRangesAndClosingStoresThem) {
    driver::SetDword("VistaAero", 0);
    const struct {
        const char* what;
        int xStart;
        Arrow xArrow;
        int xEnd;
        int yStart;
        Arrow yArrow;
        int yEnd;
        int shadowButton;
        DWORD shadow;
    } cases[] = {
        {"towards the top ends", 197, Arrow::kLeft, 200, 5, Arrow::kUp, 8, IDC_COLOR_DARK_SHADOW,
         0},
        {"towards the bottom ends", 3, Arrow::kRight, 0, 3, Arrow::kDown, 0, IDC_COLOR_LIGHT_SHADOW,
         1},
    };
    driver::Orvanta orvanta;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND dialog = OpenColorSettings(orvanta);
        ASSERT_NE(dialog, nullptr);
        const HWND xArrows = GetDlgItem(dialog, IDC_COLOR_X_ARROWS);
        const HWND yArrows = GetDlgItem(dialog, IDC_COLOR_Y_ARROWS);
        SendMessageA(xArrows, UDM_SETPOS, 0, c.xStart);
        SendMessageA(yArrows, UDM_SETPOS, 0, c.yStart);

        ClickArrow(xArrows, c.xArrow, 5);
        ClickArrow(yArrows, c.yArrow, 5);
        e2e::Click(dialog, c.shadowButton);
        EXPECT_EQ(ArrowsPosition(xArrows), c.xEnd);
        EXPECT_EQ(ArrowsPosition(yArrows), c.yEnd);
        EXPECT_EQ(driver::WindowText(GetDlgItem(dialog, IDC_COLOR_X_PLACE)),
                  std::to_wstring(c.xEnd));
        EXPECT_EQ(driver::WindowText(GetDlgItem(dialog, IDC_COLOR_Y_PLACE)),
                  std::to_wstring(c.yEnd));

        // The dialog stores before it goes.
        ASSERT_TRUE(e2e::CloseWith(dialog, IDC_COLOR_CLOSE));
        EXPECT_EQ(driver::GetDword("XPlace"), DWORD(c.xEnd));
        EXPECT_EQ(driver::GetDword("YPlace"), DWORD(c.yEnd));
        EXPECT_EQ(driver::GetDword("Shadval"), c.shadow);
    }
}

// In glass mode the clock is written into the title, so neither the offsets
// nor the shadow apply. Otherwise the stored shadow's button is selected, and
// a stored shadow that is none of the three selects no button.
TEST_F(ColorSettings, GlassModeDisablesThePlaceAndShadowControls) {
    const int kPlaceAndShadow[] = {
        IDC_COLOR_DARK_SHADOW, IDC_COLOR_LIGHT_SHADOW, IDC_COLOR_NO_SHADOW, IDC_COLOR_X_ARROWS,
        IDC_COLOR_Y_ARROWS,    IDC_COLOR_X_PLACE,      IDC_COLOR_Y_PLACE};
    const int kShadowButtons[] = {IDC_COLOR_DARK_SHADOW, IDC_COLOR_LIGHT_SHADOW,
                                  IDC_COLOR_NO_SHADOW};
    const struct {
        DWORD glassMode;
        DWORD shadow;
        bool enabled;
        int selected;  // 0: none
    } cases[] = {
        {1, 0, false, 0},
        {0, 0, true, IDC_COLOR_DARK_SHADOW},
        {0, 1, true, IDC_COLOR_LIGHT_SHADOW},
        {0, 2, true, IDC_COLOR_NO_SHADOW},
        {0, 5, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("VistaAero " + std::to_string(c.glassMode) + ", Shadval " +
                     std::to_string(c.shadow));
        driver::SetDword("VistaAero", c.glassMode);
        driver::SetDword("Shadval", c.shadow);
        driver::Orvanta orvanta;
        const HWND dialog = OpenColorSettings(orvanta);
        ASSERT_NE(dialog, nullptr);
        for (int id : kPlaceAndShadow) {
            EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE, c.enabled) << id;
        }
        for (int id : kShadowButtons) EXPECT_EQ(e2e::IsChecked(dialog, id), id == c.selected) << id;
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_COLOR_APPEARANCE)));
        ASSERT_TRUE(orvanta.Exit());
    }
}

// The rightmost screen column of the caption band that holds caption text
// colour, or -1.
int RightmostClockColumn(const RECT& band) {
    const COLORREF text = GetSysColor(COLOR_CAPTIONTEXT);
    const DWORD wanted = (GetRValue(text) << 16) | (GetGValue(text) << 8) | GetBValue(text);
    const std::vector<DWORD> pixels = driver::CaptureScreen(band);
    const int width = band.right - band.left;
    for (int x = width - 1; x >= 0; --x) {
        for (size_t y = 0; y < pixels.size() / width; ++y) {
            if ((pixels[y * width + x] & 0xFFFFFF) == wanted) return band.left + x;
        }
    }
    return -1;
}

// The offset acts at the next paint, while the dialog is still open: the
// clock's last letter moves left by exactly the offset.
TEST_F(ColorSettings, TheHorizontalArrowsMoveTheClockBeforeTheDialogCloses) {
    driver::SetDword("VistaAero", 0);
    driver::SetString("Layout", "time");
    driver::Orvanta orvanta;
    TestWindow window(L"Arrows");
    window.BringToFront();
    const RECT band = driver::CaptionClockBand(window.Handle(), 300);
    int home = -1;
    ASSERT_TRUE(driver::WaitUntil([&] { return (home = RightmostClockColumn(band)) > 0; },
                                  kClockTimeoutMs));
    EXPECT_GT(home, band.right - 40) << "the clock ends near its home place";

    const HWND dialog = OpenColorSettings(orvanta);
    ASSERT_NE(dialog, nullptr);
    const HWND xArrows = GetDlgItem(dialog, IDC_COLOR_X_ARROWS);
    SendMessageA(xArrows, UDM_SETPOS, 0, 99);
    ClickArrow(xArrows, Arrow::kLeft, 1);
    ASSERT_EQ(ArrowsPosition(xArrows), 100);

    window.BringToFront();
    // Wipes the clock drawn before, as a caption repaint does.
    RedrawWindow(window.Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_TRUE(driver::WaitUntil([&] { return RightmostClockColumn(band) == home - 100; },
                                  kClockTimeoutMs))
        << "the clock ends at " << RightmostClockColumn(band) << ", not " << home - 100;
    EXPECT_TRUE(IsWindow(dialog));
    EXPECT_EQ(driver::GetDword("XPlace"), std::nullopt) << "stored only on closing";
}

// Closing stores the caption font as the system has it, the shadow and the
// offsets, even when nothing was changed.
TEST_F(ColorSettings, ClosingUntouchedStoresTheFontShadowAndOffsets) {
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    driver::Orvanta orvanta;
    const HWND dialog = OpenColorSettings(orvanta);
    ASSERT_NE(dialog, nullptr);
    driver::PumpFor(300);
    for (const char* name : {"FtFace", "Shadval", "XPlace", "YPlace"}) {
        EXPECT_FALSE(e2e::GetStoredValue(name).has_value()) << name << " is not stored yet";
    }

    ASSERT_TRUE(e2e::CloseWith(dialog, IDC_COLOR_CLOSE));
    const auto face = e2e::GetStoredValue("FtFace");
    ASSERT_TRUE(face.has_value());
    EXPECT_EQ(face->type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(face->bytes.size(), 32u);
    EXPECT_EQ(face->Text(), metrics.lfCaptionFont.lfFaceName);
    EXPECT_EQ(driver::GetDword("Shadval"), 2u);
    EXPECT_EQ(driver::GetDword("XPlace"), 0u);
    EXPECT_EQ(driver::GetDword("YPlace"), 1u);
}

// The stand-in appearance page in the system folder for one test, and what
// it recorded. It is never put over a real one.
class AppearancePageProbe {
  public:
    AppearancePageProbe() {
        wchar_t folder[MAX_PATH];
        GetSystemDirectoryW(folder, MAX_PATH);
        page_ = std::wstring(folder) + L"\\desk.cpl";
        const std::string probe = driver::BesideThisProgram("appearance_page_probe.dll");
        const std::wstring source(probe.begin(), probe.end());
        installed_ = CopyFileW(source.c_str(), page_.c_str(), TRUE) != FALSE;
        RegDeleteKeyW(HKEY_CURRENT_USER, probe::kKey);
    }
    ~AppearancePageProbe() {
        if (!installed_) return;
        // The control panel holds the page while it runs.
        driver::WaitUntil([] { return driver::FindProcess("control.exe") == 0; },
                          kControlPanelTimeoutMs);
        DeleteFileW(page_.c_str());
        RegDeleteKeyW(HKEY_CURRENT_USER, probe::kKey);
    }
    bool Installed() const { return installed_; }
    std::wstring StartedWith() const {
        wchar_t text[64] = {};
        DWORD size = sizeof text;
        if (RegGetValueW(HKEY_CURRENT_USER, probe::kKey, probe::kStartedWith, RRF_RT_REG_SZ,
                         nullptr, text, &size) != ERROR_SUCCESS) {
            return L"(not started)";
        }
        return text;
    }

    static constexpr DWORD kControlPanelTimeoutMs = 10000;

  private:
    std::wstring page_;
    bool installed_ = false;
};

// Wine has no appearance page, so a stand-in takes its place: the control
// panel starts it with the page number that follows "desk.cpl,,". The dialog
// neither waits for it nor closes.
TEST_F(ColorSettings, TheLaunchButtonOpensTheAppearancePage) {
    AppearancePageProbe page;
    if (!page.Installed()) GTEST_SKIP() << "this system has an appearance page of its own";
    driver::Orvanta orvanta;
    const HWND dialog = OpenColorSettings(orvanta);
    ASSERT_NE(dialog, nullptr);
    e2e::Click(dialog, IDC_COLOR_APPEARANCE);
    std::wstring startedWith;
    EXPECT_TRUE(driver::WaitUntil([&] { return (startedWith = page.StartedWith()) == L"5"; },
                                  AppearancePageProbe::kControlPanelTimeoutMs))
        << "the page was started with: " << startedWith;
    EXPECT_TRUE(IsWindow(dialog));
}

}  // namespace
