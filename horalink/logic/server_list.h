// The time servers the dialog offers, in the order the list shows them;
// the stored server index refers to positions in this list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace horalink {

constexpr size_t kServerCount = 32;

// Servers that answer the daytime protocol in the NIST layout, the national
// service's own name first, then the public NTP pool, which answers NTP
// only: global, Asia, Europe, North America, Oceania, South America.
extern const char* const kServers[kServerCount];

enum class TimeProtocol { Daytime, Ntp };

struct TimeServer {
    TimeProtocol protocol;
    std::string host;   // a name, an IPv4 address or an IPv6 one without brackets
    uint16_t port = 0;  // 0: the protocol's own
};

// How an entry of the list is asked: the pool's names and any entry written
// "ntp:" and a host by NTP, every other entry by the daytime protocol. After
// "ntp:" come host, host:port, [IPv6 address] or [IPv6 address]:port; an
// address of several colons without brackets is a host alone. A port that
// is not a number from 1 to 65535, or a bracket left open, leaves no host.
TimeServer TimeServerOf(std::string_view entry);

}  // namespace horalink
