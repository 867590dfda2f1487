// Which foreground windows the program acts on: application main windows,
// which have a window or client edge and a maximise box. Dialogs and message
// boxes have no maximise box, so the caption clock never goes on them and
// the arranging options never move them. Plain numbers, so it can be tested
// without Windows.
#pragma once

#include <cstdint>

namespace orvanta {

bool IsApplicationWindow(uint32_t exStyle, uint32_t style);

}  // namespace orvanta
