// How often a time server may be asked, kept per address across attempts,
// restarts and every running Horalink: at most once per interval (15 s at
// first, doubled by each "RATE" kiss-o'-death up to 1024 s), and not at all
// for a day after "DENY" or "RSTR". Times are the system clock's, in
// nanoseconds since 1970; a clock set back cannot make a wait longer than
// the address's interval.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/registry.h"

namespace horalink {

constexpr int64_t kFirstInterval = int64_t{15} * 1000000000;
constexpr int64_t kLongestInterval = int64_t{1024} * 1000000000;
constexpr int64_t kRefusalBlock = int64_t{86400} * 1000000000;
// Where the records are kept, one value an address.
constexpr char kServersKeyPath[] = "Software\\OrvPro\\Horalink\\Servers";

// A "Sync now" waits this long at most for an address to come free.
constexpr int64_t kLongestPoliteWait = int64_t{15} * 1000000000;

// What is kept of one address.
struct ServerRecord {
    int64_t lastSent = 0;  // when its last first request went out
    int64_t interval = kFirstInterval;
    int64_t blockedUntil = 0;
};

// How long until the address may be asked: 0 when it may be now.
int64_t WaitBefore(const ServerRecord& record, int64_t now);
bool Blocked(const ServerRecord& record, int64_t now);
// A request went out (its resend does not count).
void NoteSent(ServerRecord& record, int64_t now);
// A kiss-o'-death with its four-letter code: RATE doubles the interval,
// DENY and RSTR block the address; other codes change nothing.
void NoteKiss(ServerRecord& record, std::string_view code, int64_t now);

// Of the addresses' records, those to ask and how long to wait first: the
// addresses neither blocked nor further off than kLongestPoliteWait, and
// of them those free once the first of them is. Nothing to ask when none is
// left.
struct PolitePlan {
    std::vector<size_t> ask;  // indices into the records
    int64_t wait = 0;
};
PolitePlan PlanAsking(const std::vector<ServerRecord>& records, int64_t now);

// A record is stored as a REG_BINARY of 24 bytes under the address's name
// ("127.0.0.1:123", "[::1]:123"); a value of another size reads as a new
// address.
ServerRecord ReadRecord(reg::Key* key, const std::string& name);
void WriteRecord(reg::Key& key, const std::string& name, const ServerRecord& record);

}  // namespace horalink
