// The record of how often each time server was asked, shared by every
// running Horalink: in the registry, read and changed under a named mutex,
// so that two copies clicked at once still ask an address once per
// interval.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/win32_handles.h"
#include "common/win32_registry.h"
#include "horalink/logic/server_manners.h"
#include "horalink/sync_attempt.h"

namespace horalink {

// The name an address's record is stored under: "127.0.0.1:123",
// "[::1]:123".
std::string RecordNameOf(const ServerAddress& address);

class PoliteServers {
  public:
    PoliteServers();

    // Of the addresses, those to ask now. Where none is free, it first
    // waits for the first to come free if that is at most 15 s away; none
    // when every address is blocked or further off.
    std::vector<ServerAddress> Admit(const std::vector<ServerAddress>& addresses);

    // What an attempt tells of its requests and refusals, kept here; the
    // notices hold the record so it outlives whoever made it.
    static NtpNotices NoticesFor(const std::shared_ptr<PoliteServers>& servers);

  private:
    PolitePlan Plan(const std::vector<ServerAddress>& addresses);
    // Reads the address's record, changes it as of now and stores it back.
    void Change(const ServerAddress& address,
                const std::function<void(ServerRecord&, int64_t now)>& change);

    win32::KernelHandle mutex_;
    reg::Win32Registry registry_;
};

}  // namespace horalink
