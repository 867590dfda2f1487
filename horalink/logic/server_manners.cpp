/*
 * Decides how often each time-server address may be asked. WaitBefore and Blocked judge one
 * ServerRecord against the current time, and NoteSent and NoteKiss change it. PlanAsking turns
 * many records into the addresses to ask and how long to wait first. ReadRecord and WriteRecord
 * store a record as 24 little-endian bytes. Records are plain values: a caller reads one, changes
 * it and writes it back.
 */
#include "horalink/logic/server_manners.h"

#include <algorithm>

namespace horalink {
namespace {

// Three 8-byte fields: lastSent at offset 0, interval at 8, blockedUntil at 16.
constexpr uint32_t kRecordSize = 24;

// Little-endian: byte i holds bits 8i to 8i+7, so 1 is stored as 01 followed by seven zero bytes,
// and a negative value keeps its two's-complement bits.
void Put64(uint8_t* at, int64_t value) {
    const auto bits = static_cast<uint64_t>(value);
    for (int i = 0; i < 8; ++i) at[i] = static_cast<uint8_t>(bits >> (8 * i));
}

// Reads from the last byte down, shifting the earlier bits up, so Get64 of what Put64 wrote gives
// back the same value.
int64_t Get64(const uint8_t* at) {
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = bits << 8 | at[i];
    return static_cast<int64_t>(bits);
}

}  // namespace

int64_t WaitBefore(const ServerRecord& record, int64_t now) {
    // A stored interval from a damaged or foreign value still gives a wait between 15 s and 1024
    // s.
    const int64_t interval = std::clamp(record.interval, kFirstInterval, kLongestInterval);
    const int64_t since = now - record.lastSent;
    if (since < 0) return interval;  // the clock was set back: one interval from now
    // With a 15 s interval, a request 10 s ago means a 5 s wait; one 20 s ago means 0.
    return since >= interval ? 0 : interval - since;
}

bool Blocked(const ServerRecord& record, int64_t now) {
    // Strict comparison: at exactly blockedUntil the address is free again, and the default 0
    // blocks nothing at a positive time.
    return record.blockedUntil > now;
}

void NoteSent(ServerRecord& record, int64_t now) {
    record.lastSent = now;
}

void NoteKiss(ServerRecord& record, std::string_view code, int64_t now) {
    if (code == "RATE") {
        // The max lifts an interval below the first back to 15 s before doubling: 15, 30, 60 and
        // so on to 960, then 1920 is capped at 1024.
        record.interval = std::min(std::max(record.interval, kFirstInterval) * 2, kLongestInterval);
    } else if (code == "DENY" || code == "RSTR") {
        // A further refusal restarts the full block from now.
        record.blockedUntil = now + kRefusalBlock;
    }
}

PolitePlan PlanAsking(const std::vector<ServerRecord>& records, int64_t now) {
    PolitePlan plan;
    // Starts one past the limit, so when every record is blocked or further off, or there are no
    // records, the check below returns an empty plan.
    plan.wait = kLongestPoliteWait + 1;
    for (const ServerRecord& record : records) {
        if (!Blocked(record, now)) plan.wait = std::min(plan.wait, WaitBefore(record, now));
    }
    if (plan.wait > kLongestPoliteWait) return {};
    for (size_t i = 0; i < records.size(); ++i) {
        // Takes every unblocked address that is free by the smallest wait. Waits of 0, 0 and 7 s
        // give ask {0, 1} with wait 0.
        if (!Blocked(records[i], now) && WaitBefore(records[i], now) <= plan.wait) {
            plan.ask.push_back(i);
        }
    }
    return plan;
}

ServerRecord ReadRecord(reg::Key* key, const std::string& name) {
    uint8_t bytes[kRecordSize] = {};
    uint32_t size = sizeof bytes;
    // A missing key, a failed query or a value of another length gives a default record: never
    // sent, first interval, not blocked.
    if (!key || key->Query(name.c_str(), bytes, &size) != reg::QueryResult::Ok ||
        size != kRecordSize) {
        return {};
    }
    return {Get64(bytes), Get64(bytes + 8), Get64(bytes + 16)};
}

void WriteRecord(reg::Key& key, const std::string& name, const ServerRecord& record) {
    uint8_t bytes[kRecordSize];
    Put64(bytes, record.lastSent);
    Put64(bytes + 8, record.interval);
    Put64(bytes + 16, record.blockedUntil);
    key.Set(name.c_str(), reg::ValueType::Binary, bytes, kRecordSize);
}

}  // namespace horalink
