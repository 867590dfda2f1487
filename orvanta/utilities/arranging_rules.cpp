/*
 * Computes the centre-all rectangle from the screen size alone: each extent loses its margin only
 * when larger, and the result is centred and raised.
 */
#include "utilities/arranging_rules.h"

#include "program/center_offset.h"

namespace utilities {
namespace {

constexpr unsigned kWidthMargin = 300;
constexpr unsigned kHeightMargin = 200;
constexpr int kRaise = 20;

unsigned LessMargin(unsigned extent, unsigned margin) {
    // LessMargin(1920, 300) gives 1620, while LessMargin(250, 300) keeps 250, so the unsigned
    // subtraction never wraps.
    return extent > margin ? extent - margin : extent;
}

}  // namespace

WindowRect CentredWindowRect(unsigned screenWidth, unsigned screenHeight) {
    const unsigned width = LessMargin(screenWidth, kWidthMargin);
    const unsigned height = LessMargin(screenHeight, kHeightMargin);
    return {CenterOffset(screenWidth, width), CenterOffset(screenHeight, height) - kRaise,
            static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace utilities
