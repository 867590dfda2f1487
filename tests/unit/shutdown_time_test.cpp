/*
 * Checks the three writers of the settings' shutdown time field STime: one drops blanks, one keeps
 * the text as typed, and one zeroes every byte. The first two both stop after eight characters, so
 * "12:00:00PM" becomes "12:00:00".
 */
#include "utilities/shutdown_time.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// "S&et" stores the typed time without blanks, "C&ancel" as typed; both
// take at most eight characters.
TEST(ShutdownTime, SetRemovesBlanksCancelKeepsThem) {
    const struct {
        const char* typed;
        const char* set;
        const char* cancelled;
    } cases[] = {
        {"5:00PM", "5:00PM", "5:00PM"},
        {"12:42 AM", "12:42AM", "12:42 AM"},
        {" 5:00 PM", "5:00PM", " 5:00 PM"},
        {"17:00", "17:00", "17:00"},
        {"", "", ""},
        {"12:00:00PM", "12:00:00", "12:00:00"},
        {"123456789012", "12345678", "12345678"},
    };
    for (const auto& c : cases) {
        settings::Settings s = settings::DefaultSettings();
        // Filling STime with 'x' first shows that each writer ends its text with a terminator and
        // does not depend on a zeroed field.
        std::memset(s.STime, 'x', sizeof s.STime);
        utilities::SetShutdownTimeWithoutBlanks(s, c.typed);
        EXPECT_EQ(std::string(s.STime), c.set) << '"' << c.typed << '"';
        // This call overwrites what the first call wrote; "12:42 AM" with its blank is exactly
        // eight characters and still fits.
        utilities::SetShutdownTimeAsTyped(s, c.typed);
        EXPECT_EQ(std::string(s.STime), c.cancelled) << '"' << c.typed << '"';
    }
}

// Blanking clears every byte.
TEST(ShutdownTime, BlankClearsAll) {
    settings::Settings s = settings::DefaultSettings();
    utilities::SetShutdownTimeWithoutBlanks(s, "5:00PM");
    utilities::BlankShutdownTime(s);
    // Compares the whole buffer rather than stopping at the first terminator, so any byte left
    // after it would fail.
    EXPECT_EQ(std::string(s.STime, sizeof s.STime), std::string(sizeof s.STime, '\0'));
}

}  // namespace
