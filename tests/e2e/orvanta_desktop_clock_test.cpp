// The desktop clock in the real Orvanta.exe and its "Desktop Clock Options":
// when it shows, the shape of its letters, its drag, what the options change
// and store. Wine's desktop has no icon view, so the tests put a list view
// of their own where the desktop would show.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <optional>
#include <string>

#include "fresh_settings_test.h"
#include "program/command_ids.h"
#include "program_driver.h"
#include "resources/resource.h"
#include "settings_dialogs.h"

namespace {

using driver::TestWindow;

constexpr char kOptionsCaption[] = "Desktop Clock Options";
constexpr DWORD kShowsWithinMs = 15000;
// A few of the clock's 200 ms ticks: time for a change to reach its shape.
constexpr DWORD kRepaintMs = 700;
constexpr int kBandHeight = 250;
// Round digits reach a pixel above and below flat ones: in the same font
// the ink of " 11:11 " is 30 pixels high and of " 10:00 " 32, so the time
// alone changes its height by up to two pixels when the minute turns
// between two looks.
constexpr int kDigitOvershoot = 2;

POINT ScreenCentre() {
    return {GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2};
}

// The clock's window region as it stands, in window coordinates.
class Shape {
  public:
    explicit Shape(HWND clock) : region_(CreateRectRgn(0, 0, 0, 0)) {
        kind_ = GetWindowRgn(clock, region_);
        GetRgnBox(region_, &box_);
    }
    ~Shape() { DeleteObject(region_); }
    Shape(const Shape&) = delete;
    Shape& operator=(const Shape&) = delete;

    // NULLREGION for an empty one; ERROR when the window has none and shows
    // whole.
    int Kind() const { return kind_; }
    const RECT& Box() const { return box_; }
    bool Contains(int x, int y) const { return PtInRegion(region_, x, y) != FALSE; }
    bool SameAs(const Shape& other) const { return EqualRgn(region_, other.region_) != FALSE; }

    // Of the points in the box on a 2-pixel grid, the share inside: letters
    // leave most of their box empty.
    double InkShare() const {
        int inside = 0, all = 0;
        for (int y = box_.top; y < box_.bottom; y += 2) {
            for (int x = box_.left; x < box_.right; x += 2, ++all) inside += Contains(x, y);
        }
        return all ? static_cast<double>(inside) / all : 0;
    }

    // A point of the middle row outside the region with letters on both
    // sides of it.
    std::optional<POINT> GapBetweenLetters() const {
        const int y = (box_.top + box_.bottom) / 2;
        bool letterSeen = false;
        std::optional<POINT> gap;
        for (int x = box_.left; x < box_.right; ++x) {
            if (Contains(x, y)) {
                if (gap) return gap;
                letterSeen = true;
            } else if (letterSeen && !gap) {
                gap = POINT{x, y};
            }
        }
        return std::nullopt;
    }

    // A point of one letter in the column, top down.
    std::optional<POINT> LetterInColumn(int x) const {
        for (int y = box_.top; y < box_.bottom; ++y) {
            if (Contains(x, y)) return POINT{x, y};
        }
        return std::nullopt;
    }

    // A point of the letter in the column nearest to x: a column between two
    // letters, or between a colon's dots and a digit, has none.
    std::optional<POINT> LetterNearColumn(int x) const {
        for (int dx = 0; x - dx >= box_.left || x + dx < box_.right; ++dx) {
            for (const int column : {x + dx, x - dx}) {
                if (const std::optional<POINT> letter = LetterInColumn(column)) return letter;
            }
        }
        return std::nullopt;
    }

  private:
    HRGN region_;
    int kind_ = ERROR;
    RECT box_ = {};
};

RECT WindowRect(HWND window) {
    RECT r = {};
    GetWindowRect(window, &r);
    return r;
}

DWORD PixelAt(int x, int y) {
    return driver::CaptureScreen({x, y, x + 1, y + 1}).at(0);
}

// What the system's move loop leaves after a drag: the window where it was
// dropped, then WM_EXITSIZEMOVE.
void DragTo(HWND clock, int x, int y) {
    SetWindowPos(clock, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(clock, WM_EXITSIZEMOVE, 0, 0);
}

class DesktopClock : public FreshSettingsTest {
  protected:
    // Orvanta starts with the icon view at the centre of the screen, which
    // then goes below the clock once the clock has placed itself.
    HWND StartOverIconView() {
        iconView_.emplace();
        if (!StartOrvanta()) return nullptr;
        HWND clock = nullptr;
        driver::WaitUntil([&] { return (clock = Clock()) != nullptr; }, kShowsWithinMs);
        driver::PumpFor(kRepaintMs);
        iconView_->SendToBottom();
        return clock;
    }

    HWND Clock() { return driver::DesktopClockWindow(orvanta().Id()); }

    bool ShowsWithin(HWND clock, bool shown) {
        return driver::WaitUntil([&] { return (IsWindowVisible(clock) != FALSE) == shown; },
                                 kShowsWithinMs);
    }

    // Waits for the shape to follow a change, then takes it.
    static RECT BoxAfterRepaint(HWND clock) {
        driver::PumpFor(kRepaintMs);
        return Shape(clock).Box();
    }

    HWND OpenOptions() {
        return e2e::OpenDialog(MainWindow(), orvanta::kCmdDesktopClockOptions, kOptionsCaption);
    }

    std::optional<driver::IconView> iconView_;
};

// Shown while the desktop lies at the centre of the screen, hidden when a
// window covers it there, but not while its options are open.
TEST_F(DesktopClock, ShowsOnlyWhileTheDesktopIsAtTheCentre) {
    const HWND clock = StartOverIconView();
    ASSERT_NE(clock, nullptr);
    EXPECT_TRUE(ShowsWithin(clock, true)) << "over the icon view";
    TestWindow window(L"Covers the centre");
    window.BringToFront();
    EXPECT_TRUE(ShowsWithin(clock, false)) << "under a window";

    ShowWindow(window.Handle(), SW_HIDE);
    ASSERT_TRUE(ShowsWithin(clock, true));
    const HWND options = OpenOptions();
    ASSERT_NE(options, nullptr);
    window.BringToFront();
    driver::PumpFor(kRepaintMs);
    EXPECT_TRUE(IsWindowVisible(clock)) << "while its options are open";

    EXPECT_TRUE(e2e::CloseWithCloseBox(options));
    EXPECT_TRUE(ShowsWithin(clock, false)) << "once its options are closed";
}

// The clock lies on the desktop and never takes the keyboard from the
// window in front: not when it is made, placed, shown or made anew.
TEST_F(DesktopClock, NeverTakesTheFocus) {
    iconView_.emplace();
    TestWindow window(L"Typing");
    SetWindowPos(window.Handle(), nullptr, 0, 500, 300, 200, SWP_NOZORDER);
    window.BringToFront();
    const auto describe = [&](HWND front) {
        DWORD process = 0;
        DWORD orvantaProcess = 0;
        GetWindowThreadProcessId(front, &process);
        if (MainWindow()) GetWindowThreadProcessId(MainWindow(), &orvantaProcess);
        const std::string owner = process == GetCurrentProcessId() ? "the test"
                                  : process == orvantaProcess      ? "Orvanta"
                                                                   : "another process";
        return driver::Narrow(driver::ClassName(front)) + " \"" +
               driver::Narrow(driver::WindowText(front)) + "\" of " + owner;
    };
    // Nothing while the window keeps the keyboard, else what took it.
    const auto focusTaker = [&](DWORD forMs) {
        HWND front = window.Handle();
        driver::WaitUntil([&] { return (front = GetForegroundWindow()) != window.Handle(); },
                          forMs);
        return front == window.Handle() ? std::string() : describe(front);
    };
    ASSERT_EQ(GetForegroundWindow(), window.Handle()) << describe(GetForegroundWindow());
    ASSERT_NE(StartOrvanta(), nullptr);
    EXPECT_EQ(focusTaker(kRepaintMs), "") << "at start";
    iconView_->SendToBottom();
    EXPECT_TRUE(ShowsWithin(Clock(), true));
    EXPECT_EQ(focusTaker(kRepaintMs), "") << "shown by its tick";
    PostMessageW(MainWindow(), WM_COMMAND, orvanta::kCmdDesktopClock, 0);
    PostMessageW(MainWindow(), WM_COMMAND, orvanta::kCmdDesktopClock, 0);
    EXPECT_EQ(focusTaker(kRepaintMs), "") << "switched off and on";
}

// The window is the letters only: a point between two letters belongs to
// the window behind, a point on a letter to the clock.
TEST_F(DesktopClock, IsShapedLikeItsLetters) {
    driver::SetDword("DTCtype", 1);
    driver::SetDword("DTFtsize", 150);
    driver::SetDword("DTCpos", 300);
    const HWND clock = StartOverIconView();
    ASSERT_NE(clock, nullptr);
    ASSERT_TRUE(ShowsWithin(clock, true));
    driver::PumpFor(kRepaintMs);

    const Shape shape(clock);
    ASSERT_EQ(shape.Kind(), COMPLEXREGION);
    EXPECT_LT(shape.InkShare(), 0.5) << "the letters, not their box with holes";
    const std::optional<POINT> gap = shape.GapBetweenLetters();
    ASSERT_TRUE(gap);
    const RECT at = WindowRect(clock);
    EXPECT_EQ(WindowFromPoint({at.left + gap->x, at.top + gap->y}), iconView_->Handle());
    const std::optional<POINT> letter = shape.LetterInColumn(gap->x - 1);
    ASSERT_TRUE(letter);
    EXPECT_EQ(WindowFromPoint({at.left + letter->x, at.top + letter->y}), clock);

    // On screen too: the letters in their colour, white, and between them
    // what lies behind.
    EXPECT_EQ(PixelAt(at.left + letter->x, at.top + letter->y), 0xFFFFFFu);
    EXPECT_NE(PixelAt(at.left + gap->x, at.top + gap->y), 0xFFFFFFu);
}

// Text and alignment act at the next paint, and the close box takes them
// back. No alignment draws nothing, and nothing is an empty shape, not the
// whole band.
TEST_F(DesktopClock, TextTypeAndAlignmentShapeTheLetters) {
    const HWND clock = StartOverIconView();
    ASSERT_NE(clock, nullptr);
    const HWND options = OpenOptions();
    ASSERT_NE(options, nullptr);

    const RECT layout = BoxAfterRepaint(clock);
    e2e::Click(options, IDC_DTC_TIME);
    const RECT time = BoxAfterRepaint(clock);
    EXPECT_LT(time.right - time.left, layout.right - layout.left);

    e2e::Click(options, IDC_DTC_LEFT);
    const RECT left = BoxAfterRepaint(clock);
    e2e::Click(options, IDC_DTC_RIGHT);
    const RECT right = BoxAfterRepaint(clock);
    EXPECT_LT(left.left, time.left);
    EXPECT_GT(right.left, time.left);
    EXPECT_GE(left.left, 20) << "the left inset";

    // The close box gives back the look the dialog opened with, in memory
    // and in what is stored.
    EXPECT_TRUE(e2e::CloseWithCloseBox(options));
    const RECT back = BoxAfterRepaint(clock);
    EXPECT_GT(back.right - back.left, time.right - time.left) << "the whole clock string again";
    EXPECT_NE(driver::GetDword("DTCtype"), std::optional<DWORD>(1));
    EXPECT_NE(driver::GetDword("DTPlace"), std::optional<DWORD>(3));

    driver::SetDword("DTPlace", 0);
    const HWND restarted = StartOverIconView();
    ASSERT_NE(restarted, nullptr);
    driver::PumpFor(kRepaintMs);
    EXPECT_EQ(Shape(restarted).Kind(), NULLREGION);
}

// The default text at the default size is wider than the 1024-pixel screen:
// the letters are made smaller until they lie 20 pixels inside both sides of
// the work area, and their height stays as the digits change (seconds are
// shown, so they change every second).
TEST_F(DesktopClock, DefaultTextFitsTheWorkAreaAtASteadyHeight) {
    driver::SetDword("SecFlag", 1);
    const HWND clock = StartOverIconView();
    ASSERT_NE(clock, nullptr);
    ASSERT_TRUE(ShowsWithin(clock, true));
    RECT area = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    const RECT first = BoxAfterRepaint(clock);
    for (int second = 0; second < 5; ++second) {
        SCOPED_TRACE("after " + std::to_string(second) + " s");
        const RECT box = second == 0 ? first : BoxAfterRepaint(clock);
        EXPECT_GE(box.left, area.left + 20);
        EXPECT_LE(box.right, area.right - 20);
        EXPECT_EQ(box.bottom - box.top, first.bottom - first.top);
        driver::PumpFor(1000 - kRepaintMs);
    }
}

// The clock keeps its region while its letters stay the same, but a new
// text reshapes it: with seconds shown the letters change every second.
TEST_F(DesktopClock, ShapeFollowsTheTextAsTheSecondsChange) {
    driver::SetDword("DTCtype", 1);
    driver::SetDword("SecFlag", 1);
    driver::SetDword("DTFtsize", 150);
    const HWND clock = StartOverIconView();
    ASSERT_NE(clock, nullptr);
    ASSERT_TRUE(ShowsWithin(clock, true));
    driver::PumpFor(kRepaintMs);
    for (int change = 0; change < 3; ++change) {
        const Shape before(clock);
        ASSERT_EQ(before.Kind(), COMPLEXREGION);
        EXPECT_TRUE(driver::WaitUntil([&] { return !Shape(clock).SameAs(before); }, 2500))
            << "change " << change;
    }
}

// Opaque letters at first; "Transparent" acts when "S&et" makes the clock
// anew, and is stored.
TEST_F(DesktopClock, TransparentActsAtSet) {
    const HWND clock = StartOverIconView();
    ASSERT_NE(clock, nullptr);
    COLORREF key = 1;
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(clock, &key, &alpha, &flags));
    EXPECT_EQ(key, RGB(0, 0, 0));
    EXPECT_EQ(alpha, 255);
    EXPECT_EQ(flags, static_cast<DWORD>(LWA_COLORKEY | LWA_ALPHA));

    const HWND options = OpenOptions();
    ASSERT_NE(options, nullptr);
    e2e::Click(options, IDC_DTC_TRANSPARENT);
    EXPECT_EQ(e2e::LayeredAlpha(clock), 255) << "not before Set";
    EXPECT_TRUE(e2e::CloseWith(options, IDC_DTC_SET));

    const HWND remade = Clock();
    ASSERT_NE(remade, nullptr);
    EXPECT_EQ(e2e::LayeredAlpha(remade), 150);
    EXPECT_EQ(driver::GetDword("DTCtrans"), 1u);
    EXPECT_EQ(driver::GetDword("DTCflag"), 1u);
}

// Only the height of a drag stays, and it is stored.
TEST_F(DesktopClock, DragKeepsOnlyTheHeight) {
    const HWND clock = StartOverIconView();
    ASSERT_NE(clock, nullptr);
    DragTo(clock, 137, 321);
    const RECT dropped = WindowRect(clock);
    EXPECT_EQ(dropped.left, 0);
    EXPECT_EQ(dropped.top, 321);
    EXPECT_EQ(dropped.bottom - dropped.top, kBandHeight);
    EXPECT_EQ(driver::GetDword("DTCpos"), 321u);
}

// What the colour dialog answers is stored at "S&et" and reaches the
// letters on screen. Black is stored as near-black, since black letters
// would be holes; cancelled, the dialog changes nothing.
TEST_F(DesktopClock, TheColourDialogsAnswerReachesTheLetters) {
    driver::SetDword("DTCtype", 1);
    driver::SetDword("DTFtsize", 150);
    driver::SetDword("DTCpos", 300);
    ASSERT_NE(StartOverIconView(), nullptr);
    struct Case {
        const char* what;
        bool confirm;
        const wchar_t* red;
        DWORD stored;
        DWORD onScreen;
    };
    const Case cases[] = {
        {"cancelled", false, L"255", 0xFFFFFFu, 0xFFFFFFu},
        {"red", true, L"255", 0x0000FFu, 0xFF0000u},
        {"black", true, L"0", 1u, 0x010000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND options = OpenOptions();
        ASSERT_NE(options, nullptr);
        driver::PostClick(GetDlgItem(options, IDC_DTC_COLOR));
        HWND picker = nullptr;
        ASSERT_TRUE(driver::WaitUntil(
            [&] {
                const std::vector<HWND> shown = e2e::OrvantaDialogs("Color");
                picker = shown.empty() ? nullptr : shown.front();
                return picker != nullptr;
            },
            e2e::kDialogTimeoutMs));
        // The red, green and blue boxes.
        SetDlgItemTextW(picker, 706, c.red);
        SetDlgItemTextW(picker, 707, L"0");
        SetDlgItemTextW(picker, 708, L"0");
        SendMessageW(GetDlgItem(picker, c.confirm ? IDOK : IDCANCEL), BM_CLICK, 0, 0);
        ASSERT_TRUE(driver::WaitUntil([&] { return !IsWindow(picker); }, e2e::kDialogTimeoutMs));
        EXPECT_TRUE(e2e::CloseWith(options, IDC_DTC_SET));
        EXPECT_EQ(driver::GetDword("DTColor"), c.stored);

        const HWND clock = Clock();
        ASSERT_NE(clock, nullptr);
        ASSERT_TRUE(ShowsWithin(clock, true));
        driver::PumpFor(kRepaintMs);
        const Shape shape(clock);
        // The middle of " 10:35 " falls beside the colon.
        const std::optional<POINT> letter =
            shape.LetterNearColumn((shape.Box().left + shape.Box().right) / 2);
        ASSERT_TRUE(letter);
        const RECT at = WindowRect(clock);
        EXPECT_EQ(PixelAt(at.left + letter->x, at.top + letter->y), c.onScreen);
    }
}

// Moving the size slider acts on the running clock; "C&ancel" and the close
// box give back the size the dialog opened with, even when nothing was ever
// stored and when a drag of the clock meanwhile stored the group: neither
// a later drag nor the next start shows a size the user did not confirm.
TEST_F(DesktopClock, CancelAndTheCloseBoxGiveBackTheSizeAfterTheSliderMoved) {
    // The time alone fits the screen at the largest size, so its letters
    // take every size the slider gives.
    driver::SetDword("DTCtype", 1);
    const HWND clock = StartOverIconView();
    ASSERT_NE(clock, nullptr);
    const RECT small = BoxAfterRepaint(clock);

    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "the close box" : "C&ancel");
        const HWND options = OpenOptions();
        ASSERT_NE(options, nullptr);
        const HWND slider = GetDlgItem(options, IDC_DTC_SIZE);
        EXPECT_EQ(SendMessageW(slider, TBM_GETPOS, 0, 0), 50);
        SendMessageW(slider, TBM_SETPOS, TRUE, 250);
        SendMessageW(options, WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, 250),
                     reinterpret_cast<LPARAM>(slider));
        const RECT large = BoxAfterRepaint(clock);
        EXPECT_GT(large.bottom - large.top, 2 * (small.bottom - small.top));
        if (closeBox) DragTo(clock, 0, 200);

        EXPECT_TRUE(closeBox ? e2e::CloseWithCloseBox(options)
                             : e2e::CloseWith(options, IDC_DTC_CANCEL));
        const RECT restored = BoxAfterRepaint(clock);
        EXPECT_NEAR(restored.bottom - restored.top, small.bottom - small.top, kDigitOvershoot);
        DragTo(clock, 0, 250);
        EXPECT_EQ(driver::GetDword("DTFtsize"), 50u);
    }
}

// One of its own letters over the centre of the screen is the desktop too:
// the clock does not hide and show again at every tick. Glyphs leave gaps
// between them: of a few sizes of the left-aligned free memory, the first
// that puts a letter in the centre column is taken.
TEST_F(DesktopClock, StaysShownWithALetterOverTheCentre) {
    driver::SetDword("DTCtype", 2);
    driver::SetDword("DTPlace", 1);
    const POINT centre = ScreenCentre();
    HWND clock = nullptr;
    std::optional<POINT> letter;
    for (const DWORD size : {250, 230, 210, 190, 170, 150}) {
        driver::SetDword("DTFtsize", size);
        clock = StartOverIconView();
        ASSERT_NE(clock, nullptr);
        driver::PumpFor(kRepaintMs);
        if ((letter = Shape(clock).LetterInColumn(centre.x))) break;
    }
    ASSERT_TRUE(letter) << "no letter in the centre column at any size";
    DragTo(clock, 0, centre.y - letter->y);
    ASSERT_EQ(WindowFromPoint(centre), clock);

    bool hidden = false;
    driver::WaitUntil([&] { return hidden = !IsWindowVisible(clock); }, 2000);
    EXPECT_FALSE(hidden);
}

// The number of GDI objects the process holds, as Wine's gdi channel counts
// them at every allocation and release ("allocated font 0x... 120/65536");
// nothing when the trace holds no count yet.
std::optional<unsigned> LiveGdiObjects(const std::string& trace) {
    const size_t allocated = trace.rfind("allocated ");
    const size_t freed = trace.rfind("freed ");
    const size_t at = allocated == std::string::npos ? freed
                      : freed == std::string::npos   ? allocated
                                                     : std::max(allocated, freed);
    const size_t slash = trace.find('/', at == std::string::npos ? trace.size() : at);
    if (slash == std::string::npos) return std::nullopt;
    const size_t start = trace.rfind(' ', slash);
    if (start == std::string::npos || start < at) return std::nullopt;
    return static_cast<unsigned>(std::strtoul(trace.c_str() + start + 1, nullptr, 10));
}

// Five paints a second each make a region: the process holds no more GDI
// objects after half a minute than after a few seconds. The
// system's own count is a stub in Wine, so Wine's trace gives the count.
TEST_F(DesktopClock, PaintingReleasesWhatItMakes) {
    if (driver::WineLoader().empty()) GTEST_SKIP() << "Wine's gdi channel counts the objects";
    const std::string trace = driver::TempPath("orvanta-gdi.trace");
    DeleteFileA(trace.c_str());
    driver::IconView iconView;
    ASSERT_NE(StartOrvanta({"-all,+gdi", trace}), nullptr);
    ASSERT_TRUE(driver::WaitUntil([&] { return Clock() != nullptr; }, kShowsWithinMs));
    driver::PumpFor(kRepaintMs);
    iconView.SendToBottom();
    ASSERT_TRUE(ShowsWithin(Clock(), true));

    driver::PumpFor(3000);
    const std::optional<unsigned> early = LiveGdiObjects(driver::ReadWholeFile(trace));
    driver::PumpFor(30000);
    const std::optional<unsigned> late = LiveGdiObjects(driver::ReadWholeFile(trace));
    ASSERT_TRUE(early && late) << "the trace counts the objects";
    EXPECT_LE(*late, *early + 10) << "after " << 5 * 30 << " paints";
    DeleteFileA(trace.c_str());
}

// The clock scales its letters, its band and its stored height (all given
// at 96 DPI) to its monitor's DPI, which WM_DPICHANGED brings in wParam;
// changing back and forth leaves no GDI object behind (Wine's gdi channel
// counts them).
TEST_F(DesktopClock, ScalesWithTheDpi) {
    if (driver::WineLoader().empty()) GTEST_SKIP() << "Wine's gdi channel counts the objects";
    driver::SetDword("DTCtype", 1);
    driver::SetDword("DTCpos", 100);
    const std::string trace = driver::TempPath("orvanta-dpi-gdi.trace");
    DeleteFileA(trace.c_str());
    driver::IconView iconView;
    ASSERT_NE(StartOrvanta({"-all,+gdi", trace}), nullptr);
    HWND clock = nullptr;
    ASSERT_TRUE(driver::WaitUntil([&] { return (clock = Clock()) != nullptr; }, kShowsWithinMs));
    driver::PumpFor(kRepaintMs);
    iconView.SendToBottom();
    const HDC screen = GetDC(nullptr);
    const int startDpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // The run at another DPI says which, so a prefix that is not at it fails.
    if (const char* expected = std::getenv("ORVANTA_SCREEN_DPI")) {
        ASSERT_EQ(startDpi, std::atoi(expected));
    }
    EXPECT_EQ(WindowRect(clock).bottom - WindowRect(clock).top, MulDiv(kBandHeight, startDpi, 96))
        << "at start, at the screen's " << startDpi << " DPI";

    // The letters' height at a DPI, with the band and the place checked.
    const auto heightAt = [&](UINT dots) {
        SendMessageW(clock, WM_DPICHANGED, MAKEWPARAM(dots, dots), 0);
        const RECT box = BoxAfterRepaint(clock);
        const RECT band = WindowRect(clock);
        EXPECT_EQ(band.top, MulDiv(100, dots, 96)) << dots << " DPI";
        EXPECT_EQ(band.bottom - band.top, MulDiv(kBandHeight, dots, 96)) << dots << " DPI";
        return static_cast<double>(box.bottom - box.top);
    };
    const double at96 = heightAt(96);
    const std::optional<unsigned> before = LiveGdiObjects(driver::ReadWholeFile(trace));
    const double at144 = heightAt(144);
    EXPECT_GE(at144 / at96, 1.35);
    EXPECT_LE(at144 / at96, 1.65);
    const double at192 = heightAt(192);
    EXPECT_GE(at192 / at96, 1.8);
    EXPECT_LE(at192 / at96, 2.2);
    EXPECT_NEAR(heightAt(96), at96, kDigitOvershoot) << "back at 96 DPI";
    const std::optional<unsigned> after = LiveGdiObjects(driver::ReadWholeFile(trace));
    ASSERT_TRUE(before && after) << "the trace counts the objects";
    EXPECT_LE(*after, *before + 10);
    DeleteFileA(trace.c_str());
}

// An alert set for the next minute fires while the clock paints: its own
// text never takes the minute change from the alerts.
TEST_F(DesktopClock, AlertForTheNextMinuteFiresWhileItPaints) {
    SYSTEMTIME at;
    driver::WaitUntil(
        [&] {
            GetLocalTime(&at);
            return at.wSecond < 50;
        },
        15000);
    at.wMinute = (at.wMinute + 1) % 60;
    if (at.wMinute == 0) at.wHour = (at.wHour + 1) % 24;
    const int hour = at.wHour % 12 == 0 ? 12 : at.wHour % 12;
    char minute[16];
    std::snprintf(minute, sizeof minute, "%d:%02d", hour, at.wMinute);
    driver::SetDword("AFlag", 1);
    driver::SetDword("AType", 1);
    driver::SetDword("DTPick", 0);
    driver::SetString("TAlert", minute);
    driver::SetString("ANote", "Alert beside the desktop clock");
    const HWND clock = StartOverIconView();
    ASSERT_NE(clock, nullptr);
    ASSERT_TRUE(ShowsWithin(clock, true));

    HWND box = nullptr;
    driver::WaitUntil(
        [&] {
            const auto boxes = driver::ProcessDialogs(orvanta().Id(), L"Pop-up message");
            box = boxes.empty() ? nullptr : boxes.front();
            return box != nullptr;
        },
        75000);
    ASSERT_NE(box, nullptr) << "alert for " << minute;
    EXPECT_EQ(driver::MessageBoxText(box), L"Alert beside the desktop clock");
    driver::AnswerOk(box);
}

// "Desktop Clock On/Off" removes the window and puts it back, and stores
// the switch.
TEST_F(DesktopClock, OnOffCommandRemovesAndMakesTheWindow) {
    ASSERT_NE(StartOverIconView(), nullptr);
    PostMessageW(MainWindow(), WM_COMMAND, orvanta::kCmdDesktopClock, 0);
    EXPECT_TRUE(driver::WaitUntil(
        [&] { return Clock() == nullptr && driver::GetDword("DTCflag") == 0u; }, kShowsWithinMs));

    PostMessageW(MainWindow(), WM_COMMAND, orvanta::kCmdDesktopClock, 0);
    EXPECT_TRUE(driver::WaitUntil(
        [&] { return Clock() != nullptr && driver::GetDword("DTCflag") == 1u; }, kShowsWithinMs));
}

}  // namespace
