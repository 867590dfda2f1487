/*
 * Turns a dialog list entry into the protocol and host used to ask it. An "ntp:" prefix is
 * stripped and means NTP. Otherwise an entry equal to one of the last six list names is asked by
 * NTP, and any other entry by the daytime protocol.
 */
#include "horalink/server_list.h"

#include <algorithm>
#include <iterator>

namespace horalink {

// Sized by kServerCount, so the declaration and the definition agree on 32 entries. Reordering
// them changes what a stored index means and where kFirstPoolEntry points.
const char* const kServers[kServerCount] = {
    "time.nist.gov",
    "time-a-g.nist.gov",
    "time-b-g.nist.gov",
    "time-c-g.nist.gov",
    "time-d-g.nist.gov",
    "time-e-g.nist.gov",
    "time-a-wwv.nist.gov",
    "time-b-wwv.nist.gov",
    "time-c-wwv.nist.gov",
    "time-d-wwv.nist.gov",
    "time-e-wwv.nist.gov",
    "time-a-b.nist.gov",
    "time-b-b.nist.gov",
    "time-c-b.nist.gov",
    "time-d-b.nist.gov",
    "time-e-b.nist.gov",
    "utcnist.colorado.edu",
    "utcnist2.colorado.edu",
    "time-a.timefreq.bldrdoc.gov",
    "time-b.timefreq.bldrdoc.gov",
    "time-c.timefreq.bldrdoc.gov",
    "time-nw.nist.gov",
    "wwv.nist.gov",
    "nist1-lnk.binary.net",
    "nist-time-server.eoni.com",
    "wolfnisttime.com",
    "pool.ntp.org",
    "asia.pool.ntp.org",
    "europe.pool.ntp.org",
    "north-america.pool.ntp.org",
    "oceania.pool.ntp.org",
    "south-america.pool.ntp.org",
};

namespace {

// Index of the first of the last six entries; every entry before it is asked by daytime.
constexpr size_t kFirstPoolEntry = 26;
constexpr std::string_view kNtpPrefix = "ntp:";

// Compares text, so a typed entry equal to one of those names is asked by NTP too.
bool IsPoolEntry(std::string_view entry) {
    return std::find(std::begin(kServers) + kFirstPoolEntry, std::end(kServers), entry) !=
           std::end(kServers);
}

}  // namespace

TimeServer TimeServerOf(std::string_view entry) {
    // An entry of just "ntp:" gives an empty host.
    if (entry.substr(0, kNtpPrefix.size()) == kNtpPrefix) {
        return {TimeProtocol::Ntp, std::string(entry.substr(kNtpPrefix.size()))};
    }
    return {IsPoolEntry(entry) ? TimeProtocol::Ntp : TimeProtocol::Daytime, std::string(entry)};
}

}  // namespace horalink
