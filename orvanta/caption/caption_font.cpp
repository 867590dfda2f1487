/*
 * Copies the system caption font, read with the non-client metrics, into the caption clock's font
 * and the FtFace, FtWeight and FtItalic settings, then passes it to the desktop clock. The metrics
 * are read first, so every copy comes from the current font.
 */
#include "caption/caption_font.h"

#include <cstring>

#include "caption/clock_canvas.h"
#include "desktopclock/letter_font.h"
#include "program/program_state.h"

namespace caption {

// cbSize is set to kNonClientMetricsSize, which must not exceed the structure the call fills.
static_assert(sizeof(NONCLIENTMETRICSA) >= kNonClientMetricsSize, "room for the metrics");
static_assert(sizeof(orvanta::g_settings.FtFace) > LF_FACESIZE, "FtFace holds a face name");

NONCLIENTMETRICSA g_nonClientMetrics;
LOGFONTA g_captionClockFont;

void RefreshNonClientMetrics() {
    g_nonClientMetrics.cbSize = kNonClientMetricsSize;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, 0, &g_nonClientMetrics, 0);
}

void RefreshCaptionFont() {
    RefreshNonClientMetrics();
    RefreshCaptionMetrics();
    // The canvas font is made from g_captionClockFont, so the next drawing builds it again from
    // the copy below.
    DropClockCanvas();
    const LOGFONTA& system = g_nonClientMetrics.lfCaptionFont;
    auto& block = orvanta::g_settings;

    // Only these five fields are taken, and the clock font's other fields keep what they held.
    g_captionClockFont.lfHeight = system.lfHeight;
    g_captionClockFont.lfWidth = system.lfWidth;
    g_captionClockFont.lfWeight = system.lfWeight;
    g_captionClockFont.lfItalic = system.lfItalic;
    std::memcpy(g_captionClockFont.lfFaceName, system.lfFaceName, LF_FACESIZE);

    block.FtWeight = static_cast<uint32_t>(system.lfWeight);
    block.FtItalic = system.lfItalic;
    std::memcpy(block.FtFace, system.lfFaceName, LF_FACESIZE);

    desktopclock::FollowCaptionFont(system);
}

}  // namespace caption
