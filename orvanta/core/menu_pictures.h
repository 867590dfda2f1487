// The menu's pictures are drawn large, black on white with smooth edges,
// and shrunk when the menu opens to the check-mark size of its monitor's
// DPI, so they are as sharp at 200 % as at 100 %.
#pragma once

#include <cstdint>
#include <vector>

namespace orvanta {

// A square grey picture, `side` pixels wide, rows from the top, 0 black and
// 255 white, resized to `newSide` pixels wide: each new pixel is the average
// of the picture's area it covers, partly covered pixels counted in part.
// Empty for a picture whose size does not match its side or a side below 1.
std::vector<uint8_t> ResizedGrey(const std::vector<uint8_t>& picture, int side, int newSide);

}  // namespace orvanta
