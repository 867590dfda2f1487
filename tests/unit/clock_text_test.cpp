/*
 * Checks the engine that turns a command string of token names, such as day+time+ram, into the
 * clock string in a caller's buffer. The engine draws on a settings record, a current language and
 * a FixedFigures source of time, memory and free space. The fixture wires those three and a zeroed
 * buffer to one engine, and Render builds the string, checks the blank margin at each end and
 * strips both. The table test resets the shared state before each row and lets a setUp callback
 * change it. The remaining tests cover the buffer's capacity, the drive root asked for, the
 * snapshot and the new-minute flag.
 */
#include "clocktext/clock_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "fixed_figures.h"

namespace {

using clocktext::ClockTextEngine;
using clocktext::kClockMargin;
using clocktext::kClockStringSize;
using settings::Settings;

const std::string kMargin(kClockMargin, ' ');

class ClockTextTest : public ::testing::Test {
  protected:
    // Defaults for every test: 8 GiB of memory renders as 8388MB and this free space as 45.6GB.
    // The table test restores now and freeBytes but not memory.
    ClockTextTest() {
        figures.now = kThursdayAfternoon;
        figures.memory = 8 * kGiB;
        figures.freeBytes = 45 * kGiB + 650000000;
    }

    // The clock string without its margins; fails the test if they are missing.
    std::string Render(const char* command) {
        engine.BuildClockString(command);
        std::string text = engine.ClockString();
        EXPECT_GE(text.size(), 2 * kClockMargin);
        EXPECT_EQ(text.substr(0, kClockMargin), kMargin);
        EXPECT_EQ(text.substr(text.size() - kClockMargin), kMargin);
        return text.substr(kClockMargin, text.size() - 2 * kClockMargin);
    }

    Settings settings = settings::DefaultSettings();
    clocktext::CurrentLanguage language;
    FixedFigures figures;
    char clockString[kClockStringSize] = {};
    // Members are built in declaration order, so the engine, declared last, is given objects that
    // already exist; the tests rely on it seeing later changes to settings, language and figures.
    ClockTextEngine engine{settings, language, figures, clockString};
};

// A null setUp leaves the defaults that the loop restores, and expected is the text between the
// margins.
struct RenderCase {
    const char* command;
    std::function<void(Settings&, FixedFigures&, clocktext::CurrentLanguage&)> setUp;
    const char* expected;
};

// Sets only the clock fields, so another setUp can call it after changing settings.
auto At(uint16_t hour, uint16_t minute, uint16_t second = 0) {
    return [=](Settings&, FixedFigures& f, clocktext::CurrentLanguage&) {
        f.now.hour = hour;
        f.now.minute = minute;
        f.now.second = second;
    };
}

// Sunday 13 December 2026, 1:04 PM: ISO week 50.
auto OnSundayInWeek50() {
    // The third field is the day of the week, 0 here for Sunday; the long-command test sets it to
    // 3 for a Wednesday name.
    return [](Settings&, FixedFigures& f, clocktext::CurrentLanguage&) {
        f.now = {2026, 12, 0, 13, 13, 4, 0, 0};
    };
}

// The change receives only settings and language, because the figures are already fixed to the
// Sunday.
template <typename Change>
auto OnSundayInWeek50And(Change change) {
    return [change](Settings& s, FixedFigures& f, clocktext::CurrentLanguage& l) {
        OnSundayInWeek50()(s, f, l);
        change(s, l);
    };
}

// By default the names are long, parts are joined by a spaced ' - ', and the time is 12-hour with
// an uppercase suffix. ShortD 1, 2 and 3 give slash, dot and dash numeric dates with two-digit
// years, and LZero pads month and day and writes the full year. Token names are case-sensitive,
// and text that is no name renders nothing.
const RenderCase kRenderCases[] = {
    {"day+month+date+year+time+ram+drive", nullptr,
     "Thursday - January 4 2024 - 1:07PM - 8388MB - 45.6GB"},
    {"day+month+date+year+time+ram+drive", [](Settings& s, auto&, auto&) { s.DMShort = 1; },
     "Thu - Jan 4 2024 - 1:07PM - 8388MB - 45.6GB"},
    {"month+date+year", [](Settings& s, auto&, auto&) { s.ShortD = 1; }, "1/4/24"},
    {"month+date+year",
     [](Settings& s, auto&, auto&) {
         s.ShortD = 1;
         s.LZero = 1;
     },
     "01/04/2024"},
    {"date+month+year", [](Settings& s, auto&, auto&) { s.ShortD = 2; }, "4.1.24"},
    {"year+month+date", [](Settings& s, auto&, auto&) { s.ShortD = 3; }, "24-1-4"},
    {"month+date+year", nullptr, "January 4 2024"},
    {"date+month+year", nullptr, "4 January 2024"},
    {"year+month+date", nullptr, "2024 January 4"},
    {"year+date+month", nullptr, "2024 4 January"},
    {"month+year", nullptr, "January 2024"},
    {"time",
     [](Settings& s, auto&, auto&) {
         // With HFormat 1 the hour runs from 0 to 23 and no suffix is shown: 13:07 and 0:05.
         s.HFormat = 1;
         s.AmPmCase = 2;
     },
     "13:07"},
    {"time",
     [](Settings& s, FixedFigures& f, auto& l) {
         s.HFormat = 1;
         s.AmPmCase = 2;
         At(0, 5)(s, f, l);
     },
     "0:05"},
    {"time", At(0, 5), "12:05AM"},
    {"time", At(12, 0), "12:00PM"},
    {"time",
     [](Settings& s, FixedFigures& f, auto& l) {
         s.LZero = 1;
         s.SecFlag = 1;
         At(9, 5, 3)(s, f, l);
     },
     "09:05:03AM"},
    {"time", [](Settings& s, auto&, auto&) { s.NoCase = 1; }, "1:07"},
    {"day+time+ram",
     [](Settings& s, auto&, auto&) {
         // Bspacer set to 1 drops the space that otherwise pads each side of the separator.
         s.Bspacer = 1;
         s.TSpacer = '|';
     },
     "Thursday|1:07PM|8388MB"},
    {"day+month+date", [](Settings& s, auto&, auto&) { s.TSpacer = ' '; }, "Thursday   January 4"},
    {"day+year+month+date", [](Settings& s, auto&, auto&) { s.ShortD = 3; }, "Thursday - 24-1-4"},
    {"month+day", nullptr, "January  - Thursday"},
    {"today", nullptr, "Thursday"},
    {"DAY+TIME", nullptr, ""},
    // Names that share a first letter, run together, and every name cut short,
    // the last one at the end of the command string.
    {"dadaydrivedatedrive", nullptr, "Thursday - 45.6GB - 4  - 45.6GB"},
    {"dat+tim+mont+yea+ra+driv", nullptr, ""},
    {"drive", [](Settings& s, auto&, auto&) { s.DriveNum = 7; }, "0.0GB"},
    {"drive", [](auto&, FixedFigures& f, auto&) { f.freeBytes = 0; }, "0.0GB"},
    {"drive", [](auto&, FixedFigures& f, auto&) { f.freeBytes = 3 * kGiB + 1050000000; }, "3.9GB"},
    {"day+month+date+year+time+ram+drive",
     [](Settings& s, auto&, clocktext::CurrentLanguage& l) {
         // The German table supplies the short day name here; the abbreviated month reads the same
         // as in English.
         s.DMShort = 1;
         l.Select(clocktext::kGerman);
     },
     "Don - Jan 4 2024 - 1:07PM - 8388MB - 45.6GB"},
    // Greek names are the Windows-1253 bytes: Πέμπτη, Ιανουαρίου; abbreviated Πέμ, Ιαν.
    {"day+month+date+year", [](auto&, auto&, auto& l) { l.Select(clocktext::kGreek); },
     "\xD0\xDD\xEC\xF0\xF4\xE7 - \xC9\xE1\xED\xEF\xF5\xE1\xF1\xDF\xEF\xF5 4 2024"},
    {"day+month+date+year",
     [](Settings& s, auto&, auto& l) {
         s.DMShort = 1;
         l.Select(clocktext::kGreek);
     },
     "\xD0\xDD\xEC - \xC9\xE1\xED 4 2024"},
    // French February abbreviated is F, é (0xE9 in Windows-1252), v.
    {"date+month",
     [](Settings& s, FixedFigures& f, auto& l) {
         // Only the month moves, to February; the day field stays 4.
         s.DMShort = 1;
         f.now.month = 2;
         l.Select(clocktext::kFrench);
     },
     "4 F\xE9v"},
    // A number outside the table keeps the language chosen before it.
    {"day+month+date",
     [](auto&, auto&, auto& l) {
         // Select ignores a number outside the language table, so the Greek choice stays, and in
         // the next row 255 leaves German in place.
         l.Select(clocktext::kGreek);
         l.Select(9);
     },
     "\xD0\xDD\xEC\xF0\xF4\xE7 - \xC9\xE1\xED\xEF\xF5\xE1\xF1\xDF\xEF\xF5 4"},
    {"day+month+date",
     [](auto&, auto&, auto& l) {
         l.Select(clocktext::kGreek);
         l.Select(clocktext::kGerman);
         l.Select(255);
     },
     "Donnerstag - Januar 4"},
    // The week: its word and number, separated like ram and drive.
    {"day+week+time", OnSundayInWeek50(), "Sunday - week 50 - 1:04PM"},
    {"month+date+year+week", OnSundayInWeek50(), "December 13 2026 - week 50"},
    {"week+month+date+year", OnSundayInWeek50(), "week 50 - December 13 2026"},
    {"month+date+year+week", OnSundayInWeek50And([](Settings& s, auto&) { s.ShortD = 1; }),
     "12/13/26 - week 50"},
    {"date+month+year+week", OnSundayInWeek50And([](Settings& s, auto&) { s.ShortD = 2; }),
     "13.12.26 - week 50"},
    {"year+month+date+week", OnSundayInWeek50And([](Settings& s, auto&) { s.ShortD = 3; }),
     "26-12-13 - week 50"},
    {"day+week", OnSundayInWeek50And([](Settings& s, auto&) {
         // The week part follows the same separator settings as the other parts.
         s.Bspacer = 1;
         s.TSpacer = '|';
     }),
     "Sunday|week 50"},
    {"week", [](Settings& s, auto&, auto&) { s.LZero = 1; }, "week 01"},
    {"week", nullptr, "week 1"},
    // Short names do not shorten the word.
    {"day+week", OnSundayInWeek50And([](Settings& s, auto& l) {
         // DMShort shortens the day name, but the week word stays whole.
         s.DMShort = 1;
         l.Select(clocktext::kGerman);
     }),
     "Son - Woche 50"},
    {"week", OnSundayInWeek50And([](auto&, auto& l) { l.Select(clocktext::kFrench); }),
     "semaine 50"},
    // εβδομάδα in Windows-1253.
    {"week", OnSundayInWeek50And([](auto&, auto& l) { l.Select(clocktext::kGreek); }),
     "\xE5\xE2\xE4\xEF\xEC\xDC\xE4\xE1 50"},
    // A word holding a name shows it: "weekday" is the week and the day.
    {"weekday", OnSundayInWeek50(), "week 50 - Sunday"},
    {"weekdays+time", OnSundayInWeek50(), "week 50 - Sunday - 1:04PM"},
    {"wee+wek+Week", nullptr, ""},
};

// Every row shares the fixture, so each starts from defaults again. Memory and askedRoot are not
// reset, which holds only while no row changes them.
TEST_F(ClockTextTest, RendersEveryTokenSeparatorAndDateStyle) {
    for (const RenderCase& c : kRenderCases) {
        settings = settings::DefaultSettings();
        language = clocktext::CurrentLanguage();
        figures.now = kThursdayAfternoon;
        figures.freeBytes = 45 * kGiB + 650000000;
        if (c.setUp) c.setUp(settings, figures, language);
        EXPECT_EQ(Render(c.command), c.expected) << "command string: " << c.command;
    }
}

// The week sits between the other parts like ram and drive, with each of the
// format dialog's output separators, spaced or not. (What follows the last
// part is the end trim's, the same with or without the week.)
TEST_F(ClockTextTest, WeekTakesEachOutputSeparator) {
    // Sets the Sunday in week 50 at 1:04 PM that the table's week rows use.
    figures.now = {2026, 12, 0, 13, 13, 4, 0, 0};
    for (const char separator : {'*', ' ', ',', '-', '.', '/', '~', '|'}) {
        for (const uint32_t spaced : {0u, 1u}) {
            settings.TSpacer = separator;
            settings.Bspacer = spaced == 0 ? 0 : 1;
            // When spaced is 0 the separator is padded with a space on each side, so '-' gives ' -
            // '; when spaced is 1 it stands bare.
            const std::string between =
                spaced == 0 ? std::string(" ") + separator + " " : std::string(1, separator);
            const std::string parts = "Sunday" + between + "week 50" + between + "1:04PM";
            EXPECT_EQ(Render("day+week+time").substr(0, parts.size()), parts)
                << "separator '" << separator << "', spaced " << spaced;
        }
    }
}

// Checked on the raw string, margins included, since Render would strip them.
TEST_F(ClockTextTest, EmptyCommandStringGivesEightSpaces) {
    engine.BuildClockString("");
    EXPECT_STREQ(engine.ClockString(), "        ");
}

// DriveNum 1 to 6 map to the letters C to H. Values 0 and 7 ask for no root, and the table still
// expects 0.0GB for 7.
TEST_F(ClockTextTest, DriveTokenAsksTheRootOfDriveNumber) {
    const struct {
        uint32_t driveNum;
        const char* root;
    } cases[] = {{1, "C:\\"}, {3, "E:\\"}, {6, "H:\\"}, {0, ""}, {7, ""}};
    for (const auto& c : cases) {
        settings.DriveNum = c.driveNum;
        // Cleared on each pass so that a root left by the previous DriveNum cannot pass for this
        // one.
        figures.askedRoot.clear();
        Render("drive");
        EXPECT_EQ(figures.askedRoot, c.root) << "DriveNum " << c.driveNum;
    }
}

// An empty command renders nothing, yet it still refreshes the snapshot, here from hour 13 to hour
// 22.
TEST_F(ClockTextTest, SnapshotIsTakenAtEveryBuild) {
    Render("ram");
    EXPECT_EQ(engine.Snapshot().hour, 13);
    figures.now.hour = 22;
    Render("");
    EXPECT_EQ(engine.Snapshot().hour, 22);
}

// Alerts and the speaking clock are gated on the new minute, so it must be
// reported even when the command string has no time token.
TEST_F(ClockTextTest, NewMinuteIsReportedOnceWhateverTheCommandString) {
    // The first build absorbs any pending minute change, so each command starts from a known
    // state. Stepping past 59 wraps to 0, which is still a different minute.
    for (const char* command : {"time", "day+month", ""}) {
        engine.BuildClockString(command);
        EXPECT_FALSE(engine.BuildClockString(command)) << "same minute: " << command;
        figures.now.minute = static_cast<uint16_t>((figures.now.minute + 1) % 60);
        EXPECT_TRUE(engine.BuildClockString(command)) << "next minute: " << command;
        EXPECT_FALSE(engine.BuildClockString(command)) << "reported once: " << command;
    }
}

// Twelve bytes hold the longest result, the eleven characters of INT_MIN, plus the terminating
// zero.
TEST(IntToDecimal, WritesSignedDecimalWithoutPadding) {
    const struct {
        int32_t value;
        const char* text;
    } cases[] = {{0, "0"},
                 {7, "7"},
                 {-7, "-7"},
                 {1000, "1000"},
                 {INT_MAX, "2147483647"},
                 {INT_MIN, "-2147483648"}};
    for (const auto& c : cases) {
        char buffer[12];
        clocktext::IntToDecimal(c.value, buffer);
        EXPECT_STREQ(buffer, c.text);
    }
}

// The loop stops once another day+ would pass 133 characters, leaving 33 tokens. With padded space
// separators and a long Italian name, each part takes about a dozen characters, far more than fit.
// The test checks that the string ends within capacity, nearly fills it and keeps both margins.
TEST_F(ClockTextTest, LongCommandStringStopsAtTheCapacity) {
    settings.TSpacer = ' ';
    language.Select(clocktext::kItalian);
    figures.now.dayOfWeek = 3;  // Mercoledì, one of the longest day names
    std::string command;
    while (command.size() + 4 <= 133) command += "day+";
    engine.BuildClockString(command.c_str());
    const std::string text = engine.ClockString();
    EXPECT_LE(text.size(), kClockStringSize - 1);
    EXPECT_GT(text.size(), kClockStringSize - 20) << "renders up to the capacity";
    EXPECT_EQ(text.substr(0, kClockMargin), kMargin);
    EXPECT_EQ(text.substr(text.size() - kClockMargin), kMargin);
}

// Random command strings and settings against a heap buffer of exactly the
// clock string's size: under AddressSanitizer any write past it fails.
TEST(ClockTextFuzz, NeverWritesPastTheClockString) {
    // Whole names, cut names, joiners and junk, so tokens that touch or break off are common.
    static const char* const kPieces[] = {"day", "time", "month", "date", "year", "ram", "drive",
                                          "+",   "da",   "tim",   "x",    " ",    "~"};
    // A fixed seed makes every run replay the same 20000 rounds, so a failure reproduces.
    std::mt19937 random(20261211);
    auto pick = [&](uint32_t below) { return static_cast<uint32_t>(random() % below); };
    auto buffer = std::make_unique<char[]>(kClockStringSize);
    Settings settings = settings::DefaultSettings();
    clocktext::CurrentLanguage language;
    FixedFigures figures;
    ClockTextEngine engine(settings, language, figures, buffer.get());
    for (int round = 0; round < 20000; ++round) {
        std::string command;
        const uint32_t length = pick(300);
        while (command.size() < length) {
            if (pick(4) == 0) {
                // 1 + pick(255) gives 1 to 255 and never 0, so c_str() ends the command where the
                // string does.
                command += static_cast<char>(1 + pick(255));
            } else {
                command += kPieces[pick(sizeof kPieces / sizeof kPieces[0])];
            }
        }
        // The draws include values above any the other tests use: ShortD up to 5, DriveNum up to 8
        // and a language number up to 11.
        settings.HFormat = pick(3);
        settings.LZero = pick(3);
        settings.DMShort = pick(3);
        settings.ShortD = pick(6);
        settings.Bspacer = pick(3);
        settings.TSpacer = static_cast<char>(pick(256));
        settings.AmPmCase = pick(4);
        settings.NoCase = pick(3);
        settings.SecFlag = pick(3);
        settings.DriveNum = pick(9);
        language.Select(pick(12));
        // Draws above 65535 wrap on the cast to uint16_t, so the year covers the whole field; the
        // month reaches 0 and 13, the day of week 7 and the day 31.
        figures.now = {static_cast<uint16_t>(pick(70000)), static_cast<uint16_t>(pick(14)),
                       static_cast<uint16_t>(pick(8)),     static_cast<uint16_t>(pick(32)),
                       static_cast<uint16_t>(pick(24)),    static_cast<uint16_t>(pick(60)),
                       static_cast<uint16_t>(pick(60)),    0};
        // mt19937 yields 32 bits per draw, so two draws make a full 64-bit byte count.
        figures.memory = (static_cast<uint64_t>(random()) << 32) | random();
        figures.freeBytes = (static_cast<uint64_t>(random()) << 32) | random();

        engine.BuildClockString(command.c_str());
        // A terminating zero inside the buffer shows that the string ended within it.
        ASSERT_LT(strnlen(buffer.get(), kClockStringSize), kClockStringSize)
            << "command string: " << command;
    }
}

}  // namespace
