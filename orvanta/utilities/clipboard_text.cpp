/*
 * Strips the clock margin from both ends of the clock string, returning a view into the caller's
 * buffer.
 */
#include "utilities/clipboard_text.h"

#include <cstring>

#include "clocktext/clock_text.h"

namespace utilities {

std::string_view ClockTextWithoutMargins(const char* clockString, size_t bufferSize) {
    constexpr size_t kMargins = 2 * clocktext::kClockMargin;
    const size_t length = strnlen(clockString, bufferSize);
    // A string shorter than both margins together gives an empty view.
    if (length < kMargins) return {};
    return std::string_view(clockString + clocktext::kClockMargin, length - kMargins);
}

}  // namespace utilities
