// How often a time server may be asked: the interval and its doubling, the
// day-long block, the plan of a "Sync now" over several addresses, and the
// records as another Horalink, or this one after a restart, reads them.
#include <gtest/gtest.h>

#include <vector>

#include "common/memory_registry.h"
#include "horalink/logic/server_manners.h"

namespace horalink {
namespace {

// Times in these tests count billionths of a second, so every wait and interval is written as a
// whole number of kSecond.
constexpr int64_t kSecond = 1000000000;
// Every case measures from this one fixed instant, so only the offsets added to it matter.
constexpr int64_t kNow = 1797163200 * kSecond;

TEST(ServerManners, AnAddressIsAskedOncePerIntervalWhichRateDoubles) {
    ServerRecord record;
    EXPECT_EQ(WaitBefore(record, kNow), 0) << "never asked";
    NoteSent(record, kNow);
    // Right after a send the wait is the whole default interval of 15 s; ten seconds later 5 s
    // remain, and at 15 s nothing is left.
    EXPECT_EQ(WaitBefore(record, kNow), 15 * kSecond);
    EXPECT_EQ(WaitBefore(record, kNow + 10 * kSecond), 5 * kSecond);
    EXPECT_EQ(WaitBefore(record, kNow + 15 * kSecond), 0);
    // A now an hour before lastSent still waits only 15 s, so a clock moved backwards never holds
    // an address back longer than one interval.
    EXPECT_EQ(WaitBefore(record, kNow - 3600 * kSecond), 15 * kSecond)
        << "a clock set back waits one interval, not the hour";

    // Each RATE kiss doubles the interval from 15 s: 30, 60 and on to 960; the next doubling,
    // 1920, is held at 1024 s, and further kisses leave it there.
    const int64_t doubled[] = {30, 60, 120, 240, 480, 960, 1024, 1024};
    for (const int64_t seconds : doubled) {
        NoteKiss(record, "RATE", kNow);
        EXPECT_EQ(record.interval, seconds * kSecond);
    }
    NoteKiss(record, "INIT", kNow);
    EXPECT_EQ(record.interval, 1024 * kSecond) << "other codes change nothing";
    EXPECT_FALSE(Blocked(record, kNow));

    // DENY and RSTR each block a fresh record for exactly 86400 s: one second before that mark it
    // is still blocked, and at the mark it is free.
    for (const char* code : {"DENY", "RSTR"}) {
        ServerRecord refused;
        NoteKiss(refused, code, kNow);
        EXPECT_TRUE(Blocked(refused, kNow + 86399 * kSecond)) << code;
        EXPECT_FALSE(Blocked(refused, kNow + 86400 * kSecond)) << code;
    }
}

TEST(ServerManners, ASyncWaitsForTheFirstAddressToComeFreeAndSkipsTheFarOnes) {
    // Gives a record last sent the given number of seconds ago, with the default 15 s interval.
    const auto sentAgo = [](int64_t seconds) {
        ServerRecord r;
        r.lastSent = kNow - seconds * kSecond;
        return r;
    };
    // Blocked for just one more second, yet it is still passed over, as the cases below show.
    ServerRecord blocked;
    blocked.blockedUntil = kNow + kSecond;
    // Sent 10 s ago with a 60 s interval, so 50 s remain, beyond the 15 s the plan looks ahead.
    ServerRecord slowed = sentAgo(10);
    slowed.interval = 60 * kSecond;
    const struct {
        const char* what;
        std::vector<ServerRecord> records;
        std::vector<size_t> ask;
        int64_t waitSeconds;
    } cases[] = {
        {"all free", {{}, {}, {}}, {0, 1, 2}, 0},
        {"one free, one waiting", {sentAgo(5), {}}, {1}, 0},
        {"all waiting: the first free", {sentAgo(5), sentAgo(10), sentAgo(2)}, {1}, 5},
        {"two free at once", {sentAgo(10), sentAgo(10)}, {0, 1}, 5},
        {"blocked and slowed are skipped", {blocked, slowed, sentAgo(3)}, {2}, 12},
        {"nothing within 15 s", {blocked, slowed}, {}, 0},
    };
    // Trace of "all waiting": waits of 10, 5 and 13 s, so only address 1 is asked, after 5 s; in
    // "blocked and slowed", address 2 was sent 3 s ago and is asked after 12 s.
    for (const auto& c : cases) {
        const PolitePlan plan = PlanAsking(c.records, kNow);
        EXPECT_EQ(plan.ask, c.ask) << c.what;
        // An empty plan asks nobody, so its wait is left unchecked.
        if (!plan.ask.empty()) {
            EXPECT_EQ(plan.wait, c.waitSeconds * kSecond) << c.what;
        }
    }
}

// What one Horalink wrote, the next reads; a value of the wrong size is a
// new address, and nothing is created by reading.
TEST(ServerManners, RecordsOutliveTheProgram) {
    reg::MemoryRegistry store;
    // Reading an address that has no value yields a fresh record with lastSent 0.
    EXPECT_EQ(ReadRecord(store.OpenForRead().get(), "127.0.0.1:123").lastSent, 0);
    ServerRecord record;
    NoteSent(record, kNow);
    NoteKiss(record, "RATE", kNow);
    WriteRecord(*store.OpenForWrite(), "127.0.0.1:123", record);
    // The record is kept as one binary value under the address as its name.
    EXPECT_EQ(store.values.at("127.0.0.1:123").type, reg::ValueType::Binary);

    const ServerRecord read = ReadRecord(store.OpenForRead().get(), "127.0.0.1:123");
    EXPECT_EQ(read.lastSent, kNow);
    EXPECT_EQ(read.interval, 30 * kSecond);
    EXPECT_EQ(WaitBefore(read, kNow + 20 * kSecond), 10 * kSecond);
    // An unknown address reads back with the default 15 s interval.
    EXPECT_EQ(ReadRecord(store.OpenForRead().get(), "[::1]:123").interval, 15 * kSecond);

    // Values of 23 and of 25 bytes both read back as a new address with lastSent 0, whatever their
    // bytes hold.
    store.values["[::1]:123"] = {reg::ValueType::Binary, std::vector<uint8_t>(23, 0xFF)};
    EXPECT_EQ(ReadRecord(store.OpenForRead().get(), "[::1]:123").lastSent, 0);
    store.values["[::1]:123"] = {reg::ValueType::Binary, std::vector<uint8_t>(25, 0xFF)};
    EXPECT_EQ(ReadRecord(store.OpenForRead().get(), "[::1]:123").lastSent, 0);
}

}  // namespace
}  // namespace horalink
