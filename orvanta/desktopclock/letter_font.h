// The desktop clock's letters' font. It outlives the clock window: the
// options dialog and the caption font refresh change it while the clock is
// off too.
#pragma once

#include <windows.h>

#include <cstdint>

namespace desktopclock {

// The letters take the system caption font's face and slant, heavier, at
// the height DTFtsize gives. Called whenever the caption font is taken anew.
void FollowCaptionFont(const LOGFONTA& captionFont);

// The letters' height in pixels; the running clock shows it at its next
// paint.
void SetLetterHeight(LONG height);

// The font as it stands, made when first asked for after a change rather
// than at every paint.
HFONT LetterFont();

// Changes whenever the font does, so what was made from it can tell that
// it is out of date.
uint32_t LetterFontVersion();

}  // namespace desktopclock
