// Rectangles and points of the placement rules as text, so a failed
// comparison shows both whole.
#pragma once

#include <string>

#include "common/placement.h"

inline std::string Text(const placement::Rect& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

inline std::string Text(placement::Point p) {
    return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
}
