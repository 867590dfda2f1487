#include "utilities/shutdown_time.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// "S&et" stores the typed time without blanks, "C&ancel" as typed; both
// take at most eight characters, and only a ":" makes a time armable.
TEST(ShutdownTime, SetRemovesBlanksCancelKeepsThemAndTheColonDecides) {
    const struct {
        const char* typed;
        const char* set;
        const char* cancelled;
        bool hasColon;  // after "S&et"
    } cases[] = {
        {"5:00PM", "5:00PM", "5:00PM", true},
        {"5 00PM", "500PM", "5 00PM", false},
        {" 5:00 PM", "5:00PM", " 5:00 PM", true},
        {"17:00", "17:00", "17:00", true},
        {"", "", "", false},
        {"12:00:00PM", "12:00:00", "12:00:00", true},
        {"123456789012", "12345678", "12345678", false},
        {"  :  ", ":", "  :  ", true},
    };
    for (const auto& c : cases) {
        settings::Settings s = settings::DefaultSettings();
        std::memset(s.STime, 'x', sizeof s.STime);
        utilities::SetShutdownTimeWithoutBlanks(s, c.typed);
        EXPECT_EQ(std::string(s.STime), c.set) << '"' << c.typed << '"';
        EXPECT_EQ(utilities::ShutdownTimeHasColon(s), c.hasColon) << '"' << c.typed << '"';
        utilities::SetShutdownTimeAsTyped(s, c.typed);
        EXPECT_EQ(std::string(s.STime), c.cancelled) << '"' << c.typed << '"';
    }
}

// A stored value is used up to its first NUL; blanking clears every byte.
TEST(ShutdownTime, OnlyTheTextBeforeTheNulCountsAndBlankClearsAll) {
    settings::Settings s = settings::DefaultSettings();
    std::memcpy(s.STime, "500PM\0:00", 9);
    EXPECT_FALSE(utilities::ShutdownTimeHasColon(s));
    utilities::SetShutdownTimeWithoutBlanks(s, "5:00PM");
    utilities::BlankShutdownTime(s);
    EXPECT_EQ(std::string(s.STime, sizeof s.STime), std::string(sizeof s.STime, '\0'));
}

}  // namespace
