// Where the desktop clock's band lies on a desk of one or more monitors:
// plain rectangles, so the rules are tested without Windows.
#pragma once

#include <string>

#include "common/placement.h"

namespace desktopclock {

// The band across its monitor, from the monitor's left edge to its work
// area's right edge, with its top that many pixels below the monitor's top.
placement::Rect BandAt(const placement::Monitor& monitor, long top, long height);

// Where the band first shows: just below the work area's bottom edge, out
// of the way until it moves to its stored height.
long FirstTop(const placement::Monitor& monitor);

// What a drag that ended there keeps: the monitor holding the band's
// centre, and the band's top measured from that monitor's top.
struct Drop {
    std::string monitor;  // its device name
    long top = 0;
};
Drop DroppedAt(const placement::Desk& desk, const placement::Rect& band);

}  // namespace desktopclock
