// The caption clock and the arranging options share this rule.
#include "program/application_window.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kWindowEdge = 0x100;
constexpr uint32_t kClientEdge = 0x200;
constexpr uint32_t kMaximizeBox = 0x10000;
constexpr uint32_t kOverlappedWindow = 0xCF0000;  // caption, frame, system menu, both boxes
constexpr uint32_t kDialogFrame = 0x80C80000;     // popup, caption, system menu
constexpr uint32_t kToolWindow = 0x80;
constexpr uint32_t kDialogModalFrame = 0x1;

TEST(ApplicationWindow, OnlyFramedWindowsWithAMaximizeBoxCount) {
    const struct {
        uint32_t exStyle;
        uint32_t style;
        bool application;
    } cases[] = {
        {kWindowEdge, kOverlappedWindow, true},
        {kClientEdge, kOverlappedWindow, true},
        {kWindowEdge | kClientEdge | kToolWindow, kMaximizeBox, true},
        {0, kOverlappedWindow, false},  // no edge at all
        {kToolWindow | kDialogModalFrame, kOverlappedWindow, false},
        {kWindowEdge | kDialogModalFrame, kDialogFrame, false},  // dialog and message boxes
        {kWindowEdge, kOverlappedWindow & ~kMaximizeBox, false},
        {kWindowEdge, 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(orvanta::IsApplicationWindow(c.exStyle, c.style), c.application)
            << std::hex << "exStyle 0x" << c.exStyle << ", style 0x" << c.style;
    }
}

}  // namespace
