#include "desktopclock/desktop_clock_text.h"

#include <gtest/gtest.h>

#include <string>

#include "clocktext/clock_text.h"

namespace {

using desktopclock::CommandStringOf;
using desktopclock::KeptLetterSource;
using desktopclock::LetterSource;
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

// The region is made at the first paint and again whenever anything it is
// made from changes, and only then.
TEST(DesktopClockText, RegionIsMadeAgainOnlyWhenItsSourceChanges) {
    const LetterSource first{" 1:07PM  ", 1, 2, 1004, 250};
    const struct {
        const char* change;
        LetterSource next;
        bool madeAgain;
    } cases[] = {
        {"nothing", first, false},
        {"text", {" 1:08PM  ", 1, 2, 1004, 250}, true},
        {"font", {" 1:07PM  ", 2, 2, 1004, 250}, true},
        {"alignment", {" 1:07PM  ", 1, 3, 1004, 250}, true},
        {"width", {" 1:07PM  ", 1, 2, 1280, 250}, true},
        {"height", {" 1:07PM  ", 1, 2, 1004, 200}, true},
    };
    for (const auto& c : cases) {
        KeptLetterSource kept;
        EXPECT_TRUE(kept.TakeIfChanged(first)) << "the first paint";
        EXPECT_EQ(kept.TakeIfChanged(c.next), c.madeAgain) << c.change;
        EXPECT_FALSE(kept.TakeIfChanged(c.next)) << c.change << ", painted again";
    }
}

// The text arrives as a view of the clock string, which every paint
// overwrites in place: a new text in the same buffer is still a change.
TEST(DesktopClockText, TextRewrittenInTheSameBufferIsAChange) {
    char clock[] = " 1:07PM  ";
    const LetterSource source{clock, 1, 2, 1004, 250};
    KeptLetterSource kept;
    ASSERT_TRUE(kept.TakeIfChanged(source));
    clock[4] = '8';
    EXPECT_TRUE(kept.TakeIfChanged(source));
}

}  // namespace

namespace {

// Only digits change: letters, spaces and separators stay, so the text that
// is fitted is the same in every minute.
TEST(DesktopClockFit, EveryDigitBecomesTheWidest) {
    EXPECT_EQ(desktopclock::WithEveryDigitAs("Sunday - December 13 2026 - 5:40PM - 23587MB", '8'),
              "Sunday - December 88 8888 - 8:88PM - 88888MB");
    EXPECT_EQ(desktopclock::WithEveryDigitAs("", '0'), "");
    EXPECT_EQ(desktopclock::WithEveryDigitAs("ab.-", '4'), "ab.-");
}

TEST(DesktopClockFit, TooWideTextIsMadeSmallerDownToTheSmallestHeight) {
    const struct {
        const char* what;
        long chosen;
        int measured;
        int width;
        long fitted;
    } cases[] = {
        {"fits", 50, 900, 984, 50},
        {"fits exactly", 50, 984, 984, 50},
        {"a quarter too wide", 50, 1230, 984, 40},
        {"a negative height keeps its sign", -50, 1230, 984, -40},
        {"far too wide stops at the smallest", 250, 30000, 984, 12},
        {"the smallest never grows a small choice", 10, 2000, 984, 10},
        {"nothing measured", 50, 0, 984, 50},
        {"no room at all", 50, 1000, 0, 12},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(desktopclock::FittedHeight(c.chosen, c.measured, c.width, 12), c.fitted)
            << c.what;
    }
}

}  // namespace
