#include "desktopclock/letter_font.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "common/dpi_scale.h"
#include "common/win32_handles.h"
#include "desktopclock/desktop_clock_text.h"
#include "program/program_state.h"

namespace desktopclock {
namespace {

constexpr LONG kExtraWeight = 200;
// Below this the letters are cut rather than made smaller still.
constexpr LONG kSmallestHeight = 12;

// The font as chosen: the caption font's face at the height DTFtsize or
// the options dialog's slider gives, in pixels at 96 DPI.
LOGFONTA g_wanted;
uint32_t g_wantedVersion;
// The DPI of the clock's monitor, which the chosen height is scaled to.
unsigned g_dpi = dpi::kStandard;
// The height the letters are made at, in the monitor's pixels: the chosen
// one, or less where the text would not fit at it.
LONG g_height;
win32::GdiObject<HFONT> g_font;
uint32_t g_version;

// What the height was fitted to: the text with its digits made alike, the
// width, and the chosen font.
struct FitSource {
    bool kept = false;
    std::string text;
    int width = 0;
    uint32_t wantedVersion = 0;
} g_fittedTo;

void Changed() {
    g_font = {};
    ++g_version;
}

LONG ChosenHeight() {
    return dpi::Scaled(g_wanted.lfHeight, g_dpi);
}

void WantedChanged() {
    ++g_wantedVersion;
    g_height = ChosenHeight();
    Changed();
}

int TextWidth(HDC dc, HFONT font, const std::string& text) {
    const win32::Selection selected(dc, font);
    RECT box = {};
    DrawTextA(dc, text.data(), static_cast<int>(text.size()), &box, DT_CALCRECT);
    return box.right - box.left;
}

char WidestDigit(HDC dc, HFONT font) {
    const win32::Selection selected(dc, font);
    char widest = '0';
    LONG widestWidth = -1;
    for (char digit = '0'; digit <= '9'; ++digit) {
        SIZE size = {};
        if (GetTextExtentPoint32A(dc, &digit, 1, &size) && size.cx > widestWidth) {
            widest = digit;
            widestWidth = size.cx;
        }
    }
    return widest;
}

// The largest height, from the chosen one down, at which the text is no
// wider than the width: first in proportion, then a pixel at a time, as
// glyphs do not shrink exactly in proportion.
LONG HeightThatFits(HDC dc, const std::string& text, int width) {
    LOGFONTA font = g_wanted;
    font.lfHeight = ChosenHeight();
    win32::GdiObject<HFONT> chosen(CreateFontIndirectA(&font));
    const std::string widest = WithEveryDigitAs(text, WidestDigit(dc, chosen.get()));
    const LONG smallest = dpi::Scaled(kSmallestHeight, g_dpi);
    LONG height = FittedHeight(font.lfHeight, TextWidth(dc, chosen.get(), widest), width, smallest);
    while (height != ChosenHeight() && std::labs(height) > smallest) {
        font.lfHeight = height;
        const win32::GdiObject<HFONT> smaller(CreateFontIndirectA(&font));
        if (TextWidth(dc, smaller.get(), widest) <= width) break;
        height += height < 0 ? 1 : -1;
    }
    return height;
}

}  // namespace

void FollowCaptionFont(const LOGFONTA& captionFont) {
    g_wanted.lfHeight = static_cast<LONG>(orvanta::g_settings.DTFtsize);
    g_wanted.lfWeight = captionFont.lfWeight + kExtraWeight;
    g_wanted.lfItalic = captionFont.lfItalic;
    std::memcpy(g_wanted.lfFaceName, captionFont.lfFaceName, LF_FACESIZE);
    WantedChanged();
}

void SetLetterHeight(LONG height) {
    if (height == g_wanted.lfHeight) return;
    g_wanted.lfHeight = height;
    WantedChanged();
}

void SetLetterDpi(unsigned dots) {
    if (dots == g_dpi) return;
    g_dpi = dots;
    WantedChanged();
}

void FitLetters(HDC dc, std::string_view text, int width) {
    std::string alike = WithEveryDigitAs(text, '0');
    if (g_fittedTo.kept && alike == g_fittedTo.text && width == g_fittedTo.width &&
        g_wantedVersion == g_fittedTo.wantedVersion) {
        return;
    }
    g_fittedTo = {true, std::move(alike), width, g_wantedVersion};
    const LONG height = HeightThatFits(dc, std::string(text), width);
    if (height == g_height) return;
    g_height = height;
    Changed();
}

HFONT LetterFont() {
    if (!g_font) {
        LOGFONTA font = g_wanted;
        font.lfHeight = g_height;
        g_font = win32::GdiObject<HFONT>(CreateFontIndirectA(&font));
    }
    return g_font.get();
}

uint32_t LetterFontVersion() {
    return g_version;
}

}  // namespace desktopclock
