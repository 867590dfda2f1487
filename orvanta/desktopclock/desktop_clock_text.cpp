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

bool KeptLetterSource::TakeIfChanged(const LetterSource& source) {
    if (kept_ && source.text == text_ && source.fontVersion == source_.fontVersion &&
        source.place == source_.place && source.width == source_.width &&
        source.height == source_.height) {
        return false;
    }
    text_.assign(source.text.data(), source.text.size());
    source_ = source;
    source_.text = text_;
    kept_ = true;
    return true;
}

}  // namespace desktopclock
