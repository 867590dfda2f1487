#include "desktopclock/desktop_clock_text.h"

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
    return std::string_view(clockString + kLeadingCut, length - kLeadingCut - kTrailingCut);
}

}  // namespace desktopclock
