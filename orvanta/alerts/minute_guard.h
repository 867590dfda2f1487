// Once-a-minute gating. The alert scheduler and the speaking clock each own a
// guard: they set it when they have done their minute's work, and the tick
// clears both when the clock text engine reports that a new minute began.
#pragma once

#include <atomic>

namespace alerts {

class MinuteGuard {
  public:
    bool IsSet() const { return set_.load(); }
    void Set() { set_.store(true); }
    void Clear() { set_.store(false); }

  private:
    // Safe to look at from any thread, though the tick and the speaking
    // timer that use the guards both run on the main thread.
    std::atomic<bool> set_{false};
};

MinuteGuard& AlertMinuteGuard();
MinuteGuard& SpeakMinuteGuard();

inline void ClearMinuteGuards() {
    AlertMinuteGuard().Clear();
    SpeakMinuteGuard().Clear();
}

}  // namespace alerts
