#include "desktopclock/letter_font.h"

#include <cstring>

#include "program/program_state.h"
#include "common/win32_handles.h"

namespace desktopclock {
namespace {

constexpr LONG kExtraWeight = 200;

LOGFONTA g_wanted;
win32::GdiObject<HFONT> g_font;
uint32_t g_version;

void Changed() {
    g_font = {};
    ++g_version;
}

}  // namespace

void FollowCaptionFont(const LOGFONTA& captionFont) {
    g_wanted.lfHeight = static_cast<LONG>(orvanta::g_settings.DTFtsize);
    g_wanted.lfWeight = captionFont.lfWeight + kExtraWeight;
    g_wanted.lfItalic = captionFont.lfItalic;
    std::memcpy(g_wanted.lfFaceName, captionFont.lfFaceName, LF_FACESIZE);
    Changed();
}

void SetLetterHeight(LONG height) {
    if (height == g_wanted.lfHeight) return;
    g_wanted.lfHeight = height;
    Changed();
}

HFONT LetterFont() {
    if (!g_font) g_font = win32::GdiObject<HFONT>(CreateFontIndirectA(&g_wanted));
    return g_font.get();
}

uint32_t LetterFontVersion() {
    return g_version;
}

}  // namespace desktopclock
