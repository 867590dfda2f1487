#include "alerts/speaking_clock.h"

#include <memory>
#include <utility>
#include <vector>

#include "alerts/minute_guard.h"
#include "alerts/speaking_rules.h"
#include "program/on_demand_libraries.h"
#include "program/program_state.h"
#include "common/win32_handles.h"

namespace alerts {
namespace {

constexpr UINT_PTR kSpeakingTimer = 55;
constexpr UINT kSpeakingPeriodMs = 1000;

struct PhrasePath {
    char text[kPhrasePathSize];
};

// The full paths one speaking thread plays. The thread gets its own copy, so
// it reads nothing that the main thread changes meanwhile, and all its words
// belong to the one moment the timer saw.
using Announcement = std::vector<PhrasePath>;

// Every phrase but the last is played to its end; the last plays on while
// the thread ends. The names go without SND_FILENAME and SND_NODEFAULT: a
// name is first looked up as a sound alias, and a missing file plays the
// system's default sound.
DWORD WINAPI SpeakingThread(LPVOID parameter) {
    const std::unique_ptr<Announcement> announcement(static_cast<Announcement*>(parameter));
    for (size_t i = 0; i < announcement->size(); ++i) {
        const bool last = i + 1 == announcement->size();
        ondemand::PlaySoundA((*announcement)[i].text, nullptr, last ? SND_ASYNC : 0);
    }
    return 0;
}

// Nothing when the minute is not announced, or when the program's own path
// was too long to find the phrases beside it.
std::unique_ptr<Announcement> AnnouncementOf(const clocktext::LocalTime& now) {
    const settings::Settings& s = orvanta::g_settings;
    auto announcement = std::make_unique<Announcement>();
    for (const char* phrase : AnnouncementPhrases({now.hour, now.minute}, s.SpeakS, s.SpeakT)) {
        PhrasePath path;
        if (!BuildPhrasePath(orvanta::g_modulePath, orvanta::g_modulePathLength, phrase,
                             path.text)) {
            return nullptr;
        }
        announcement->push_back(path);
    }
    if (announcement->empty()) return nullptr;
    return announcement;
}

// The thread owns the announcement once it has started; nothing waits for
// it. A thread that cannot start leaves that minute silent.
void StartSpeakingThread(std::unique_ptr<Announcement> announcement) {
    const win32::KernelHandle thread(
        CreateThread(nullptr, 0, SpeakingThread, announcement.get(), 0, nullptr));
    if (thread) announcement.release();
}

// Every second; acts once a minute, after the tick has cleared the guard for
// the new minute, on the snapshot that tick took.
void CALLBACK OnSpeakingTimer(HWND, UINT message, UINT_PTR, DWORD) {
    if (message != WM_TIMER || orvanta::g_settings.SpeakT == settings::kSpeakingOff) return;
    if (SpeakMinuteGuard().IsSet()) return;
    SpeakMinuteGuard().Set();
    if (auto announcement = AnnouncementOf(orvanta::g_clockText.Snapshot())) {
        StartSpeakingThread(std::move(announcement));
    }
}

}  // namespace

void StartSpeakingTimer(HWND mainWindow) {
    SetTimer(mainWindow, kSpeakingTimer, kSpeakingPeriodMs, OnSpeakingTimer);
}

void StopSpeakingTimer(HWND mainWindow) {
    KillTimer(mainWindow, kSpeakingTimer);
}

}  // namespace alerts
