// The one report a synchronisation attempt makes, collected for a test.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <optional>
#include <vector>

#include "common/win32_handles.h"
#include "horalink/sync_attempt.h"

// Wine sets no clock more than half a second from its own and leaves it as
// it is within that; Windows would set it. The tests whose servers are off
// by a fraction of a second run only under Wine.
inline bool RunsUnderWine() {
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// An attempt's lookup that gives these addresses at once.
inline horalink::AddressLookup Given(std::vector<horalink::ServerAddress> addresses) {
    return [addresses] { return addresses; };
}

// Collects the one report an attempt makes. A held box keeps the worker
// inside its report, as a slow one would, until it is let go.
class ReportBox {
  public:
    void Put(const horalink::SyncResult& result) {
        SetEvent(reporting_.get());
        if (held_) WaitForSingleObject(letGo_.get(), INFINITE);
        result_ = result;
        ++count_;
        SetEvent(arrived_.get());
    }
    std::optional<horalink::SyncOutcome> Wait(DWORD timeoutMs) {
        if (WaitForSingleObject(arrived_.get(), timeoutMs) != WAIT_OBJECT_0) return std::nullopt;
        return result_.outcome;
    }
    // What the report said, once Wait has seen it come.
    const horalink::SyncResult& Result() const { return result_; }
    int Count() const { return count_; }

    void Hold() { held_ = true; }
    bool WaitUntilReporting(DWORD timeoutMs) {
        return WaitForSingleObject(reporting_.get(), timeoutMs) == WAIT_OBJECT_0;
    }
    void LetGo() { SetEvent(letGo_.get()); }

  private:
    static win32::KernelHandle NewEvent() {
        return win32::KernelHandle(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    }

    win32::KernelHandle arrived_ = NewEvent();
    win32::KernelHandle reporting_ = NewEvent();
    win32::KernelHandle letGo_ = NewEvent();
    bool held_ = false;
    horalink::SyncResult result_;
    int count_ = 0;
};
