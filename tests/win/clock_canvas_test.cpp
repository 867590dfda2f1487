// The caption clock's kept drawing surface: measured again whenever the
// clock text changes, and made again with the new system caption font at the
// caption font refresh.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "caption/caption_font.h"
#include "caption/clock_canvas.h"
#include "common/win32_dpi.h"

namespace {

// A hidden window standing in for the main window, whose DC the canvas is
// made compatible with.
class ClockCanvasTest : public ::testing::Test {
  protected:
    ClockCanvasTest()
        : mainWindow_(CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                      nullptr, nullptr)) {
        caption::RefreshCaptionFont();
    }
    ~ClockCanvasTest() override {
        caption::DropClockCanvas();
        DestroyWindow(mainWindow_);
    }

    SIZE CanvasSize(const std::u16string& clock, unsigned dots = dpi::OfSystem()) {
        SIZE size = {};
        const HDC dc = caption::ClockCanvas(mainWindow_, clock, dots, &size);
        BITMAP bitmap = {};
        GetObjectA(GetCurrentObject(dc, OBJ_BITMAP), sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, size.cx) << "the bitmap is as wide as the text";
        EXPECT_EQ(bitmap.bmHeight, size.cy);
        return size;
    }

    HWND mainWindow_;
};

// The text's extent in a font made afresh from the caption clock font.
SIZE FreshExtent(const std::u16string& clock) {
    const HDC dc = CreateCompatibleDC(nullptr);
    const HFONT font = CreateFontIndirectA(&caption::g_captionClockFont);
    const HGDIOBJ previous = SelectObject(dc, font);
    SIZE size = {};
    GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(clock.c_str()),
                          static_cast<int>(clock.size()), &size);
    SelectObject(dc, previous);
    DeleteObject(font);
    DeleteDC(dc);
    return size;
}

TEST_F(ClockCanvasTest, EveryNewTextIsMeasuredAndGetsABitmapOfItsSize) {
    for (const std::u16string clock :
         {u"    1:07PM    ", u"    Thursday - January 4 2024 - 1:07PM    ", u"    1:08PM    ",
          u"    1:08PM    "}) {
        const SIZE expected = FreshExtent(clock);
        const SIZE size = CanvasSize(clock);
        EXPECT_EQ(size.cx, expected.cx);
        EXPECT_EQ(size.cy, expected.cy);
    }
}

// A window on a monitor of another DPI draws its caption in the caption font
// scaled to it, and the clock drawn there too; back at the system's DPI the
// font is the system's again.
TEST_F(ClockCanvasTest, AWindowOfAnotherDpiGetsTheFontAtThatDpi) {
    const std::u16string clock = u"    1:07PM    ";
    const unsigned system = dpi::OfSystem();
    const SIZE atSystem = CanvasSize(clock, system);
    const SIZE atTwice = CanvasSize(clock, 2 * system);
    EXPECT_GE(atTwice.cy, 1.8 * atSystem.cy);
    EXPECT_LE(atTwice.cy, 2.2 * atSystem.cy);
    EXPECT_EQ(CanvasSize(clock, system).cy, atSystem.cy);
    EXPECT_EQ(caption::CurrentCaptionLook(2 * system).captionHeight,
              dpi::SystemMetric(SM_CYCAPTION, 2 * system));
    EXPECT_EQ(caption::CurrentCaptionLook(system).captionHeight, GetSystemMetrics(SM_CYCAPTION));
}

// This process's caption font, changed for one test and put back after it.
class CaptionFontHeight {
  public:
    explicit CaptionFontHeight(LONG height) {
        original_.cbSize = caption::kNonClientMetricsSize;
        SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, 0, &original_, 0);
        NONCLIENTMETRICSA changed = original_;
        changed.lfCaptionFont.lfHeight = height;
        SystemParametersInfoA(SPI_SETNONCLIENTMETRICS, 0, &changed, 0);
    }
    ~CaptionFontHeight() { SystemParametersInfoA(SPI_SETNONCLIENTMETRICS, 0, &original_, 0); }

  private:
    NONCLIENTMETRICSA original_ = {};
};

TEST_F(ClockCanvasTest, CaptionFontRefreshBringsTheNewCaptionFont) {
    const std::u16string clock = u"    1:07PM    ";
    const SIZE before = CanvasSize(clock);
    const CaptionFontHeight larger(-3 * before.cy);
    caption::RefreshCaptionFont();
    const SIZE after = CanvasSize(clock);
    EXPECT_GT(after.cy, 2 * before.cy) << "the clock is drawn in the new, larger caption font";
    EXPECT_EQ(after.cx, FreshExtent(clock).cx);
}

}  // namespace
