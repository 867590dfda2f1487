/*
 * The speaking clock's guard, created clear on first call.
 */
#include "alerts/minute_guard.h"

namespace alerts {

MinuteGuard& SpeakMinuteGuard() {
    static MinuteGuard guard;
    return guard;
}

}  // namespace alerts
