/*
 * Holds the dialog's server list and turns an entry into the protocol, host and port to ask. Pool
 * names, and entries written with the ntp: prefix, are asked by NTP; all the rest use daytime.
 * What follows the prefix is split by NtpServerOf, which checks any port through PortOf.
 */
#include "horalink/logic/server_list.h"

#include <algorithm>
#include <iterator>

namespace horalink {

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

// Entries from this index to the end of kServers (index 26 is pool.ntp.org) are the pool. Moving
// an entry across it changes how that entry is asked.
constexpr size_t kFirstPoolEntry = 26;
constexpr std::string_view kNtpPrefix = "ntp:";

bool IsPoolEntry(std::string_view entry) {
    return std::find(std::begin(kServers) + kFirstPoolEntry, std::end(kServers), entry) !=
           std::end(kServers);
}

constexpr uint32_t kLastPort = 65535;

// Digits only, 1 to 65535; 0 for anything else.
uint16_t PortOf(std::string_view digits) {
    // Refusing more than five digits keeps the sum within uint32_t, at most 99999.
    if (digits.empty() || digits.size() > 5) return 0;
    uint32_t port = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return 0;
        port = port * 10 + static_cast<uint32_t>(c - '0');
    }
    // 0 doubles as the failure value, so a port of 0 is refused just like a non-number.
    return port <= kLastPort ? static_cast<uint16_t>(port) : 0;
}

TimeServer NtpServerOf(std::string_view rest) {
    const TimeServer none = {TimeProtocol::Ntp, {}, 0};
    std::string_view host = rest;
    std::string_view port;
    // A bracketed host may hold colons, so only the text after the closing bracket can carry a
    // port.
    if (!rest.empty() && rest.front() == '[') {
        const size_t close = rest.find(']');
        if (close == std::string_view::npos) return none;
        host = rest.substr(1, close - 1);
        const std::string_view after = rest.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return none;
            port = after.substr(1);
            // An empty port after the colon, as in [::1]:, also fails here.
            if (PortOf(port) == 0) return none;
        }
    } else if (const size_t colon = rest.find(':');
               colon != std::string_view::npos &&
               rest.find(':', colon + 1) == std::string_view::npos) {
        // Only a single colon splits host from port. With two or more, the whole rest is the host
        // with port 0, as for an unbracketed IPv6 address.
        host = rest.substr(0, colon);
        port = rest.substr(colon + 1);
        if (PortOf(port) == 0) return none;
    }
    // With no port written, PortOf sees an empty view and gives 0, the protocol's own port.
    return {TimeProtocol::Ntp, std::string(host), PortOf(port)};
}

}  // namespace

TimeServer TimeServerOf(std::string_view entry) {
    // substr clamps its length, so an entry shorter than the prefix simply fails to match.
    if (entry.substr(0, kNtpPrefix.size()) == kNtpPrefix) {
        return NtpServerOf(entry.substr(kNtpPrefix.size()));
    }
    return {IsPoolEntry(entry) ? TimeProtocol::Ntp : TimeProtocol::Daytime, std::string(entry), 0};
}

}  // namespace horalink
