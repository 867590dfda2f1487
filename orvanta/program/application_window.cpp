#include "program/application_window.h"

namespace orvanta {
namespace {

// The style bits looked at, with the values Windows gives them.
constexpr uint32_t kExStyleWindowEdge = 0x100;
constexpr uint32_t kExStyleClientEdge = 0x200;
constexpr uint32_t kStyleMaximizeBox = 0x10000;

}  // namespace

bool IsApplicationWindow(uint32_t exStyle, uint32_t style) {
    const bool hasEdge = (exStyle & (kExStyleWindowEdge | kExStyleClientEdge)) != 0;
    const bool hasMaximizeBox = (style & kStyleMaximizeBox) != 0;
    return hasEdge && hasMaximizeBox;
}

}  // namespace orvanta
