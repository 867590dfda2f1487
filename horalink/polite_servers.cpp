/*
 * Decides which time-server addresses a sync may ask now, and records requests and kiss-o'-death
 * replies for every copy of the program. The records live under the current user's registry key,
 * one value per address named by RecordNameOf. Admit builds a plan under the named mutex and
 * sleeps when the plan says to wait. Change reads, changes and writes a record under the same
 * mutex, and NoticesFor hands out callbacks that call Change. Each access opens the key anew, so
 * it sees what other processes wrote.
 */
#include "horalink/polite_servers.h"

#include <ws2tcpip.h>

#include "horalink/logic/horalink_settings.h"
#include "horalink/system_clock.h"

namespace horalink {
namespace {

// A named mutex, so every process that creates it with this name shares one lock.
constexpr wchar_t kMutexName[] = L"OrvantaHoralinkServers";
constexpr int64_t kNanosecondsPerMillisecond = 1000000;
// Another copy may ask an address while this one waits: the plan is made
// again after each wait, a few times at most.
constexpr int kPlansAtMost = 3;

// Held for as long as the object lives; a mutex its last holder left
// without releasing it is held all the same.
class MutexLock {
  public:
    explicit MutexLock(HANDLE mutex) : mutex_(mutex) {
        // Without a handle nothing is waited for and held_ stays false, so the destructor releases
        // nothing.
        const DWORD waited = mutex_ ? WaitForSingleObject(mutex_, INFINITE) : WAIT_FAILED;
        held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    }
    ~MutexLock() {
        if (held_) ReleaseMutex(mutex_);
    }
    MutexLock(const MutexLock&) = delete;
    MutexLock& operator=(const MutexLock&) = delete;

  private:
    HANDLE mutex_;
    bool held_ = false;
};

}  // namespace

std::string RecordNameOf(const ServerAddress& address) {
    char host[NI_MAXHOST] = {};
    char port[NI_MAXSERV] = {};
    // The numeric flags give the literal address and port with no name lookup. On failure the name
    // is empty, and Change then does nothing.
    if (getnameinfo(address.Get(), address.length, host, sizeof host, port, sizeof port,
                    NI_NUMERICHOST | NI_NUMERICSERV) != 0) {
        return {};
    }
    const std::string text(host);
    // Brackets keep an IPv6 address's colons apart from the port's colon.
    return (address.Family() == AF_INET6 ? "[" + text + "]" : text) + ":" + port;
}

PoliteServers::PoliteServers()
    : mutex_(CreateMutexW(nullptr, FALSE, kMutexName)),
      registry_(HKEY_CURRENT_USER, kServersKeyPath, kSettingsKeyClass) {}

std::vector<ServerAddress> PoliteServers::Admit(const std::vector<ServerAddress>& addresses) {
    for (int plans = 0; plans < kPlansAtMost; ++plans) {
        const PolitePlan plan = Plan(addresses);
        if (plan.ask.empty()) return {};
        if (plan.wait == 0) {
            std::vector<ServerAddress> admitted;
            for (const size_t i : plan.ask) admitted.push_back(addresses[i]);
            return admitted;
        }
        // Rounds up to whole milliseconds: 1,500,000 ns sleeps 2 ms, and 1 ns sleeps 1 ms rather
        // than 0, so the next plan finds the address free.
        Sleep(static_cast<DWORD>((plan.wait + kNanosecondsPerMillisecond - 1) /
                                 kNanosecondsPerMillisecond));
    }
    return {};
}

PolitePlan PoliteServers::Plan(const std::vector<ServerAddress>& addresses) {
    // The records are read and judged under the lock, so a Change in another thread or process
    // cannot interleave with them.
    const MutexLock lock(mutex_.get());
    // The key may be null; ReadRecord then gives default records, so every address counts as new.
    const std::unique_ptr<reg::Key> key = registry_.OpenForRead();
    std::vector<ServerRecord> records;
    for (const ServerAddress& address : addresses) {
        records.push_back(ReadRecord(key.get(), RecordNameOf(address)));
    }
    return PlanAsking(records, ClockNow());
}

void PoliteServers::Change(const ServerAddress& address,
                           const std::function<void(ServerRecord&, int64_t now)>& change) {
    const std::string name = RecordNameOf(address);
    if (name.empty()) return;
    const MutexLock lock(mutex_.get());
    const std::unique_ptr<reg::Key> key = registry_.OpenForWrite();
    // Without a writable key the notice is not recorded.
    if (!key) return;
    ServerRecord record = ReadRecord(key.get(), name);
    change(record, ClockNow());
    WriteRecord(*key, name, record);
}

NtpNotices PoliteServers::NoticesFor(const std::shared_ptr<PoliteServers>& servers) {
    NtpNotices notices;
    // Each callback holds a copy of the shared pointer, which keeps the object alive as long as
    // the notices are.
    notices.requestSent = [servers](const ServerAddress& address) {
        servers->Change(address, NoteSent);
    };
    notices.kissed = [servers](const ServerAddress& address, const std::string& code) {
        servers->Change(
            address, [&code](ServerRecord& record, int64_t now) { NoteKiss(record, code, now); });
    };
    return notices;
}

}  // namespace horalink
