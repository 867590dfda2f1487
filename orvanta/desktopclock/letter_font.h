// The desktop clock's letters' font. It outlives the clock window: the
// options dialog and the caption font refresh change it while the clock is
// off too.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

namespace desktopclock {

// The letters take the system caption font's face and slant, heavier, at
// the height DTFtsize gives (pixels at 96 DPI). Called whenever the caption font is taken anew.
void FollowCaptionFont(const LOGFONTA& captionFont);

// The letters' height in pixels at 96 DPI; the running clock shows it at
// its next paint.
void SetLetterHeight(LONG height);

// The DPI of the clock's monitor: the letters' height, like DTFtsize, is
// given at 96 DPI and is scaled to it.
void SetLetterDpi(unsigned dots);

// Makes the letters no wider than the width: at the chosen height where the
// text, with every digit at its widest, fits; else smaller, but not below a
// smallest height, where the text is cut instead. Measured again only when
// the text (its digits aside), the width or the chosen font changes, so the
// height stays while the minutes go by.
void FitLetters(HDC dc, std::string_view text, int width);

// The font as it stands, made when first asked for after a change rather
// than at every paint.
HFONT LetterFont();

// Changes whenever the font does, so what was made from it can tell that
// it is out of date.
uint32_t LetterFontVersion();

}  // namespace desktopclock
