// Where centre-all puts a window. Plain numbers, so it can be tested without
// Windows.
#pragma once

#include <cstdint>

namespace utilities {

struct WindowRect {
    int x;
    int y;
    int width;
    int height;
};

// Centre-all: the screen less 300 by 200 pixels, centred across and 20
// pixels above the middle. A screen too small for that margin gives its
// whole extent, so the size is never negative.
WindowRect CentredWindowRect(unsigned screenWidth, unsigned screenHeight);

}  // namespace utilities
