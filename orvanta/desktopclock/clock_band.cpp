/*
 * Turns a monitor and a top offset into the clock band's rectangle, and a dropped band back into a
 * monitor name and offset.
 */
#include "desktopclock/clock_band.h"

namespace desktopclock {

placement::Rect BandAt(const placement::Monitor& monitor, long top, long height) {
    const long bandTop = monitor.monitor.top + top;
    return {monitor.monitor.left, bandTop, monitor.work.right, bandTop + height};
}

long FirstTop(const placement::Monitor& monitor) {
    return monitor.work.bottom - monitor.monitor.top;
}

Drop DroppedAt(const placement::Desk& desk, const placement::Rect& band) {
    const placement::Monitor* there = placement::MonitorAt(desk, placement::Centre(band));
    // With no monitor under the centre, the name is empty and the band's top is kept as it stands.
    if (!there) return {{}, band.top};
    return {there->name, band.top - there->monitor.top};
}

}  // namespace desktopclock
