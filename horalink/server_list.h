// The time servers the dialog offers, in the order the list shows them;
// the stored server index refers to positions in this list.
#pragma once

#include <cstddef>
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
    std::string host;
};

// How an entry of the list is asked: the pool's names and any entry written
// "ntp:host" by NTP, every other entry by the daytime protocol.
TimeServer TimeServerOf(std::string_view entry);

}  // namespace horalink
