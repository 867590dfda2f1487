/*
 * Tests the date list that single-date alerts are stored in: how a stored value splits into
 * entries, how one entry is built from a time, the clock settings and a date, how a list is
 * written back, and when one more entry fits. Each entry ends with "~" and the whole value ends
 * with one NUL. Reading stops at the first NUL or at the end of the data, and a trailing piece
 * with no "~" is not an entry. Writing keeps only whole entries, so the result never grows past
 * kDateListSize.
 */
#include "alerts/alert_date_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "alerts/alert_rules.h"

namespace {

using alerts::DateListEntries;
using alerts::DateListEntry;
using alerts::DateListHasRoomFor;
using alerts::StoredDateList;
using Entries = std::vector<std::string>;

// Passes the string's full size, so a NUL inside the test data reaches DateListEntries and is not
// cut off by the string's own end.
Entries EntriesOf(const std::string& stored) {
    return DateListEntries(stored.data(), stored.size());
}

// "before~\0after~" gives only "before" because reading stops at the NUL; "~~" gives two empty
// entries, while text with no "~" gives none.
TEST(DateListEntries, PiecesEndAtEveryTildeUpToTheNul) {
    const struct {
        std::string stored;
        Entries entries;
    } cases[] = {
        {std::string("5:00PM;12/25/2014~1:00AM;1/1/2001~\0", 35),
         {"5:00PM;12/25/2014", "1:00AM;1/1/2001"}},
        {"7:30AM;1/2/2015~tail without its mark", {"7:30AM;1/2/2015"}},
        {std::string("before~\0after~", 14), {"before"}},
        {"no mark at all", {}},
        {std::string("\0", 1), {}},
        {"", {}},
        {"~~", {"", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(EntriesOf(c.stored), c.entries) << c.stored;
}

// Starts from the default settings, so only the clock format and the AM/PM choice differ from case
// to case.
settings::Settings Clock(uint32_t hFormat, uint32_t ibFlag) {
    settings::Settings s = settings::DefaultSettings();
    s.HFormat = hFormat;
    s.IBflag = ibFlag;
    return s;
}

// A leading blank is dropped (" 7:30" becomes "7:30AM"), a suffix comes only with the twelve-hour
// clock, and every "~" is removed from both the time and the date, so a read-back can never split
// one entry in two.
TEST(DateListEntry, TimeWithoutBlanksThenSuffixAndDate) {
    const settings::Settings pm = Clock(settings::kTwelveHourClock, settings::kPmChosen);
    const struct {
        const char* time;
        settings::Settings clock;
        const char* date;
        const char* entry;
    } cases[] = {
        {"5:00", pm, "12/25/2014", "5:00PM;12/25/2014"},
        {" 7:30", Clock(settings::kTwelveHourClock, settings::kAmChosen), "25.12.2014",
         "7:30AM;25.12.2014"},
        // Any IBflag but AM's means PM.
        {"7:30", Clock(settings::kTwelveHourClock, 7), "1/2/2015", "7:30PM;1/2/2015"},
        // Neither suffix with the 24-hour clock, nor with a clock format no
        // one stores.
        {"17:00", Clock(settings::kTwentyFourHourClock, settings::kPmChosen), "12/25/2014",
         "17:00;12/25/2014"},
        {"17:00", Clock(5, settings::kAmChosen), "12/25/2014", "17:00;12/25/2014"},
        {"", pm, "1/1/2001", "PM;1/1/2001"},
        // "~" ends an entry when the list is read back.
        {"5~00", pm, "12/25/2014", "500PM;12/25/2014"},
        {"5:00", pm, "12~25~2014", "5:00PM;12252014"},
    };
    for (const auto& c : cases) EXPECT_EQ(DateListEntry(c.time, c.clock, c.date), c.entry);
}

TEST(StoredDateList, EntriesEachWithTildeThenOneNul) {
    // 15 + 1 + 17 + 1 bytes of entries and marks, plus the NUL, makes the 35 bytes below; an empty
    // list is the NUL alone.
    const std::string stored = StoredDateList({"1:00AM;1/1/2001", "5:00PM;12/25/2014"});
    EXPECT_EQ(stored, std::string("1:00AM;1/1/2001~5:00PM;12/25/2014~\0", 35));
    EXPECT_EQ(StoredDateList({}), std::string("\0", 1));
    EXPECT_EQ(EntriesOf(stored), (Entries{"1:00AM;1/1/2001", "5:00PM;12/25/2014"}));
}

// A hand-edited value can hold far more than the dialog ever adds.
TEST(StoredDateList, NeverLongerThanTheBufferTheAlertTestReads) {
    // Far more entries than fit: the list is cut at a whole entry, so it still ends with "~" and
    // then NUL, and what it keeps is the first entries in their order.
    const Entries many(200, std::string(40, '1'));
    const std::string stored = StoredDateList(many);
    ASSERT_LE(stored.size(), alerts::kDateListSize);
    EXPECT_EQ(stored.back(), '\0');
    EXPECT_EQ(stored[stored.size() - 2], '~');
    const Entries kept = EntriesOf(stored);
    EXPECT_EQ(kept, Entries(many.begin(), many.begin() + kept.size()));

    // An entry longer than the whole buffer stops the writing there, so "3" after it is dropped
    // too: 15 characters, "~" and NUL give 17 bytes.
    const Entries huge = {"1:00AM;1/1/2001", std::string(alerts::kDateListSize, '2'), "3"};
    EXPECT_EQ(StoredDateList(huge), std::string("1:00AM;1/1/2001~\0", 17));
}

TEST(DateListHasRoomFor, ThirtyEntriesAndTheBufferAreTheLimits) {
    const std::string entry = "11:45PM;12/25/2014";
    // 29 entries leave room for a 30th; from 30 on, nothing more fits, however short the entry.
    EXPECT_TRUE(DateListHasRoomFor(Entries(29, entry), entry));
    EXPECT_FALSE(DateListHasRoomFor(Entries(30, entry), entry));
    EXPECT_FALSE(DateListHasRoomFor(Entries(45, entry), entry));

    // Two long hand-edited entries: 2 * 1000 + 2 marks + NUL leaves 97 bytes.
    const Entries full(2, std::string(1000, 'x'));
    // The new entry needs its own "~", so 96 characters plus the mark fill the 97 free bytes
    // exactly, and 97 characters would need 98.
    EXPECT_TRUE(DateListHasRoomFor(full, std::string(96, 'y')));
    EXPECT_FALSE(DateListHasRoomFor(full, std::string(97, 'y')));
}

}  // namespace
