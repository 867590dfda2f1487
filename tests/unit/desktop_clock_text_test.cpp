#include "desktopclock/desktop_clock_text.h"

#include <gtest/gtest.h>

#include <string>

#include "clocktext/clock_text.h"

namespace {

using desktopclock::CommandStringOf;
using desktopclock::LetterText;

TEST(DesktopClockText, TextTypeChoosesTheCommandString) {
    const char layout[] = "day+time";
    EXPECT_STREQ(CommandStringOf(0, layout), layout);
    EXPECT_STREQ(CommandStringOf(1, layout), "time");
    EXPECT_STREQ(CommandStringOf(2, layout), "ram");
    EXPECT_STREQ(CommandStringOf(3, layout), "month+date+time");
    for (uint32_t unknown : {4u, 0xFFFFFFFFu}) EXPECT_EQ(CommandStringOf(unknown, layout), nullptr);
}

// One leading and two trailing margin spaces stay; a string too short for
// the cut gives nothing and never reads before its start.
TEST(DesktopClockText, KeepsOneLeadingAndTwoTrailingSpaces) {
    const struct {
        const char* clock;
        const char* letters;
    } cases[] = {
        {"    1:07PM    ", " 1:07PM  "},
        {"        ", "   "},  // an empty command string: margins only
        {"   xy", ""},
        {"  x", ""},
        {"", ""},  // before the first paint
    };
    for (const auto& c : cases) {
        char buffer[clocktext::kClockStringSize] = {};
        std::string(c.clock).copy(buffer, sizeof buffer - 1);
        EXPECT_EQ(LetterText(buffer, sizeof buffer), c.letters)
            << "clock string: '" << c.clock << "'";
    }
}

TEST(DesktopClockText, UnterminatedBufferIsReadOnlyToItsEnd) {
    char buffer[16];
    std::string(16, 'x').copy(buffer, sizeof buffer);
    EXPECT_EQ(LetterText(buffer, sizeof buffer), std::string(11, 'x'));
}

}  // namespace
