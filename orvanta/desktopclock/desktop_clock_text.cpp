/*
 * Chooses which command string the clock renders, trims its clock string to the letter text, and
 * gives the helpers that keep the letters' height steady. FittedHeight scales a signed font height
 * in magnitude and restores the sign; KeptLetterSource remembers the last region source so
 * unchanged input can be skipped.
 */
#include "desktopclock/desktop_clock_text.h"

#include <algorithm>
#include <cstring>

namespace desktopclock {
namespace {

constexpr size_t kLeadingCut = 3;
constexpr size_t kTrailingCut = 2;

}  // namespace

const char* CommandStringOf(uint32_t textType, const char* layout) {
    switch (textType) {
        case 0:
            return layout;
        case 1:
            return "time";
        case 2:
            return "ram";
        case 3:
            return "month+date+time";
        default:
            return nullptr;
    }
}

std::string_view LetterText(const char* clockString, size_t bufferSize) {
    const size_t length = strnlen(clockString, bufferSize);
    if (length <= kLeadingCut + kTrailingCut) return {};
    // For "   12:30  " (length 10) this starts at offset 3 and keeps 10 - 5 = 5 characters:
    // "12:30".
    return std::string_view(clockString + kLeadingCut, length - kLeadingCut - kTrailingCut);
}

std::string WithEveryDigitAs(std::string_view text, char digit) {
    std::string alike(text);
    for (char& c : alike) {
        if (c >= '0' && c <= '9') c = digit;
    }
    return alike;
}

long FittedHeight(long chosen, int measured, int width, long smallest) {
    // A zero or negative measured width would divide by zero below, so the chosen height is kept.
    if (measured <= width || measured <= 0) return chosen;
    const long magnitude = chosen < 0 ? -chosen : chosen;
    // Example: chosen -40, measured 200, width 100, smallest 12 gives 40 * 100 / 200 = 20, so -20
    // is returned.
    const long scaled = std::max(smallest, magnitude * std::max(width, 0) / measured);
    const long fitted = std::min(magnitude, scaled);
    return chosen < 0 ? -fitted : fitted;
}

bool KeptLetterSource::TakeIfChanged(const LetterSource& source) {
    if (kept_ && source.text == text_ && source.fontVersion == source_.fontVersion &&
        source.place == source_.place && source.width == source_.width &&
        source.height == source_.height) {
        return false;
    }
    text_.assign(source.text.data(), source.text.size());
    source_ = source;
    // The kept view points at the copy in text_, so it stays valid after the caller's text
    // changes.
    source_.text = text_;
    kept_ = true;
    return true;
}

}  // namespace desktopclock
