// Winsock 2 must come before the <windows.h> that the dialog's header brings.
#include <winsock2.h>

#include "horalink/sync_dialog.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/dialog_shape.h"
#include "horalink/logic/horalink_settings.h"
#include "horalink/resources/horalink_ids.h"
#include "horalink/polite_servers.h"
#include "horalink/logic/server_list.h"
#include "common/shared_names.h"
#include "horalink/sync_attempt.h"
#include "horalink/system_clock.h"
#include "horalink/logic/texts.h"
#include "common/win32_monitors.h"
#include "common/win32_registry.h"
#include "common/win32_transparency.h"
#include "common/win32_window_look.h"

namespace horalink {
namespace {

static_assert(IDI_CLOCK == look::kProgramIconId, "the icon the dialog shows");

constexpr UINT_PTR kClockTimer = 1;
constexpr UINT kClockPeriodMs = 1000;
// Host names are at most this long, with their NUL.
constexpr int kHostNameSize = 128;
constexpr WORD kWinsockVersion = MAKEWORD(2, 2);
// The worker's result is ready, posted to the dialog so that the report and
// its message box belong to the dialog's thread.
constexpr UINT kSyncOutcomeMessage = WM_APP + 1;

void FillServerList(HWND dialog, int32_t selected) {
    for (const char* server : kServers) {
        SendDlgItemMessageA(dialog, IDC_SERVERS, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(server));
    }
    // An index outside the list selects nothing.
    SendDlgItemMessageA(dialog, IDC_SERVERS, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

void ShowTimeAndDate(HWND dialog) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    wchar_t text[128];
    if (GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &now, nullptr, text, 128)) {
        SetDlgItemTextW(dialog, IDC_TIME, text);
    }
    if (GetDateFormatW(LOCALE_USER_DEFAULT, 0, &now, nullptr, text, 128)) {
        SetDlgItemTextW(dialog, IDC_DATE, text);
    }
}

// The selected entry's text; empty when nothing is selected or the entry is
// too long to be a host name.
void SelectedServer(HWND dialog, char* host) {
    host[0] = '\0';
    const LRESULT index = SendDlgItemMessageA(dialog, IDC_SERVERS, CB_GETCURSEL, 0, 0);
    if (index == CB_ERR) return;
    const LRESULT length = SendDlgItemMessageA(dialog, IDC_SERVERS, CB_GETLBTEXTLEN, index, 0);
    if (length == CB_ERR || length >= kHostNameSize) return;
    SendDlgItemMessageA(dialog, IDC_SERVERS, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(host));
}

void FocusServerList(HWND dialog) {
    SetFocus(GetDlgItem(dialog, IDC_SERVERS));
}

void ReturnToIdle(HWND dialog) {
    SetWindowTextW(dialog, kCaption);
    EnableWindow(GetDlgItem(dialog, IDC_SYNC_NOW), TRUE);
}

// The status report: the dialog is idle again, and the box says why.
void StatusReport(HWND dialog, const wchar_t* text) {
    ReturnToIdle(dialog);
    MessageBoxW(dialog, text, kCaption, MB_ICONINFORMATION | MB_SYSTEMMODAL);
}

// The user's long date and time.
std::wstring TimeInWords(const SYSTEMTIME& time) {
    wchar_t date[128] = L"";
    wchar_t clock[128] = L"";
    GetDateFormatW(LOCALE_USER_DEFAULT, DATE_LONGDATE, &time, nullptr, date, 128);
    GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &time, nullptr, clock, 128);
    return std::wstring(date) + L" " + clock;
}

// The pattern with %1, %2, ... replaced by the inserts in turn; the pattern
// as it is where that fails.
std::wstring Formatted(const wchar_t* pattern, std::initializer_list<const wchar_t*> inserts) {
    std::vector<DWORD_PTR> arguments;
    for (const wchar_t* insert : inserts) arguments.push_back(reinterpret_cast<DWORD_PTR>(insert));
    wchar_t* text = nullptr;
    if (!FormatMessageW(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER |
                            FORMAT_MESSAGE_ARGUMENT_ARRAY,
                        pattern, 0, 0, reinterpret_cast<wchar_t*>(&text), 0,
                        reinterpret_cast<va_list*>(arguments.data()))) {
        return pattern;
    }
    std::wstring formatted(text);
    LocalFree(text);
    return formatted;
}

// Both times as they are now: the server's carried forward from its reply.
std::wstring LargeStepQuestion(const Texts& texts, const SyncResult& result) {
    const int64_t offset = result.sample.offset;
    const std::wstring distance = DurationInWords(offset, texts.durationUnits);
    const std::wstring pcTime = TimeInWords(LocalTimeAt(ClockNow()));
    const std::wstring serverTime = TimeInWords(LocalTimeAt(ServerTimeNow(result.anchor)));
    return Formatted(texts.largeStepQuestion,
                     {offset > 0 ? texts.clockBehind : texts.clockAhead, distance.c_str(),
                      pcTime.c_str(), serverTime.c_str()});
}

// A step this large is the user's to take: asked when the attempt has
// ended, it sets the server's time as it is when the user says yes, carried
// forward from the reply, however long the question stayed open and
// whatever moved the clock meanwhile.
void AskBeforeLargeStep(HWND dialog, const Texts& texts, const SyncResult& result) {
    ReturnToIdle(dialog);
    const int answer = MessageBoxW(dialog, LargeStepQuestion(texts, result).c_str(), kCaption,
                                   MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_SYSTEMMODAL);
    if (answer != IDYES) {
        StatusReport(dialog, texts.clockLeftAlone);
    } else {
        StatusReport(dialog, StepClockTo(result.anchor) ? texts.syncSucceeded : texts.syncFailed);
    }
}

void ReportAlreadyCorrect(HWND dialog, const Texts& texts, const ClockSample& sample) {
    const std::wstring bound = std::to_wstring(NoStepBoundMilliseconds(sample));
    StatusReport(dialog, Formatted(texts.alreadyCorrect, {bound.c_str()}).c_str());
}

void ReportResult(HWND dialog, const Texts& texts, const SyncResult& result) {
    switch (result.outcome) {
        case SyncOutcome::Synchronised:
            StatusReport(dialog, texts.syncSucceeded);
            break;
        case SyncOutcome::Failed:
            StatusReport(dialog, texts.syncFailed);
            break;
        case SyncOutcome::ServersDisagree:
            StatusReport(dialog, texts.serversDisagree);
            break;
        case SyncOutcome::Refused:
            StatusReport(dialog, texts.serverRefused);
            break;
        case SyncOutcome::Unavailable:
            StatusReport(dialog, texts.serverUnavailable);
            break;
        case SyncOutcome::LargeStep:
            AskBeforeLargeStep(dialog, texts, result);
            break;
        case SyncOutcome::AlreadyCorrect:
            ReportAlreadyCorrect(dialog, texts, result.sample);
            break;
    }
}

class SyncDialog {
  public:
    // "Cancel Sync" stops an attempt, not the dialog.
    static constexpr int kEscapeButton = dialog::kCloseBox;
    explicit SyncDialog(const Texts& texts) : texts_(texts) {}
    INT_PTR Handle(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

  private:
    void OnInitDialog(HWND dialog);
    void OnCommand(HWND dialog, int id);
    void OnSyncNow(HWND dialog);
    void StartAttempt(HWND dialog);
    void OnCancelSync(HWND dialog);
    void OnSyncOutcome(HWND dialog);
    void OnClose(HWND dialog);

    const Texts& texts_;
    reg::Win32Registry registry_{HKEY_CURRENT_USER, settings::kSettingsKeyPath, kSettingsKeyClass};
    HoralinkSettings settings_ = DefaultHoralinkSettings();
    // Every change stores the server index, Trans and Track together.
    transparency::PairStore store_ = HoralinkPairStore(registry_, settings_);
    transparency::DialogControls transparency_{store_, IDC_TRANSLUCENT, IDC_OPACITY};
    std::optional<WinsockSession> winsock_;  // from WM_INITDIALOG to WM_CLOSE
    const std::shared_ptr<PoliteServers> polite_ = std::make_shared<PoliteServers>();
    std::shared_ptr<SyncAttempt> attempt_;  // the latest; null until the first
    // Where the latest attempt leaves its result before it posts the message.
    std::shared_ptr<SyncResult> result_;
    bool outcomeDue_ = false;  // the latest attempt has yet to report
};

INT_PTR SyncDialog::Handle(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (transparency_.Handle(dialog, message, wParam, lParam)) return dialog::kHandled;
    switch (message) {
        case WM_INITDIALOG:
            OnInitDialog(dialog);
            return dialog::kKeepFocus;
        case WM_TIMER:
            ShowTimeAndDate(dialog);
            return dialog::kHandled;
        case WM_COMMAND:
            OnCommand(dialog, dialog::CommandOf(wParam).id);
            return dialog::kHandled;
        case kSyncOutcomeMessage:
            OnSyncOutcome(dialog);
            return dialog::kHandled;
        case WM_CLOSE:
            OnClose(dialog);
            return dialog::kHandled;
        default:
            return dialog::kNotHandled;
    }
}

void SyncDialog::OnInitDialog(HWND dialog) {
    // With no owner to be centred on, where the user works.
    placement::CentreOnWorkingMonitor(dialog);
    transparency_.Open(dialog);
    FillServerList(dialog, settings_.NISTidx);
    winsock_.emplace(kWinsockVersion);
    SetTimer(dialog, kClockTimer, kClockPeriodMs, nullptr);
    FocusServerList(dialog);
}

void SyncDialog::OnCommand(HWND dialog, int id) {
    switch (id) {
        case IDC_SYNC_NOW:
            OnSyncNow(dialog);
            break;
        case IDC_CANCEL_SYNC:
            OnCancelSync(dialog);
            break;
        case IDC_CLOSE:
            SendMessageW(dialog, WM_CLOSE, 0, 0);
            break;
    }
}

void SyncDialog::OnSyncNow(HWND dialog) {
    SetWindowTextW(dialog, texts_.captionWhileSyncing);
    EnableWindow(GetDlgItem(dialog, IDC_SYNC_NOW), FALSE);
    settings_.NISTidx =
        static_cast<int32_t>(SendDlgItemMessageA(dialog, IDC_SERVERS, CB_GETCURSEL, 0, 0));
    transparency::WritePair(store_);
    // Without Winsock no attempt can reach a server.
    if (winsock_ && winsock_->Started()) {
        StartAttempt(dialog);
    } else {
        StatusReport(dialog, texts_.syncFailed);
    }
    FocusServerList(dialog);
}

void SyncDialog::StartAttempt(HWND dialog) {
    char host[kHostNameSize];
    SelectedServer(dialog, host);
    const TimeServer server = TimeServerOf(host);
    outcomeDue_ = true;
    result_ = std::make_shared<SyncResult>();
    const auto report = [dialog, slot = result_](const SyncResult& result) {
        *slot = result;
        PostMessageW(dialog, kSyncOutcomeMessage, 0, 0);
    };
    if (server.protocol == TimeProtocol::Daytime) {
        attempt_ = SyncAttempt::Start(
            server.protocol, [server] { return ResolveServer(server); }, report);
        return;
    }
    // An NTP server is asked no more often than it allows, whichever copy
    // of Horalink asks: the wait for it is part of the attempt, which a
    // cancel ends like any other.
    attempt_ = SyncAttempt::Start(
        server.protocol,
        [server, polite = polite_] { return polite->Admit(ResolveServer(server)); }, report,
        PoliteServers::NoticesFor(polite_));
}

void SyncDialog::OnCancelSync(HWND dialog) {
    // Too late once the worker has its result: the clock may be set already,
    // and the worker's own report is on its way.
    const bool tooLate = outcomeDue_ && !attempt_->Cancel();
    if (!tooLate) {
        outcomeDue_ = false;
        // Said even when the last attempt had already ended.
        StatusReport(dialog, attempt_ ? texts_.syncCancelled : texts_.nothingToCancel);
    }
    FocusServerList(dialog);
}

void SyncDialog::OnSyncOutcome(HWND dialog) {
    outcomeDue_ = false;
    ReportResult(dialog, texts_, *result_);
}

void SyncDialog::OnClose(HWND dialog) {
    // A running worker must not report to a dialog that is gone.
    if (attempt_) attempt_->Cancel();
    attempt_.reset();
    winsock_.reset();
    KillTimer(dialog, kClockTimer);
    EndDialog(dialog, 0);
}

}  // namespace

INT_PTR RunSyncDialog(Language language) {
    SyncDialog state(TextsIn(language));
    return dialog::RunModal(L"HORALINK", ResourceLanguageOf(language), nullptr, state);
}

}  // namespace horalink
