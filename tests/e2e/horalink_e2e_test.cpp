// The real Horalink.exe, driven as Windows would: started beside (or without)
// the real Orvanta.exe, or by Orvanta's own menu command, its controls
// clicked, its texts read across processes, its settings read from the
// registry.
#include <winsock2.h>
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fake_daytime_server.h"
#include "fake_ntp_server.h"
#include "fresh_settings_test.h"
#include "program/command_ids.h"
#include "program_driver.h"
#include "horalink/resources/horalink_ids.h"
#include "horalink/logic/server_list.h"
#include "horalink/logic/server_manners.h"
#include "horalink/sync_attempt.h"
#include "horalink/logic/texts.h"
#include "common/win32_handles.h"

namespace {

using horalink::kCaption;

// Horalink speaks the display language Wine takes from LANG, which CTest
// sets for each run of this program: Chinese, whose texts most tests check,
// and for the tests of the display language each locale of the table below
// in turn (e2e_horalink_in_<locale>).
const horalink::Texts& kChinese = horalink::kChineseTexts;

// Wine sets no clock more than half a second from its own; Windows would
// set it. A test answers Yes to a large step only where it runs under Wine.
bool RunsUnderWine() {
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Forgets when each NTP server was last asked, so that the next attempt asks
// at once: the tests that sync back to back call it before each attempt.
void ForgetAskedServers() {
    RegDeleteTreeA(HKEY_CURRENT_USER, horalink::kServersKeyPath);
}

// The report's text, a %1 in it standing for a whole number.
bool SaysReport(const std::wstring& said, const std::wstring& report) {
    const size_t insert = report.find(L"%1");
    if (insert == std::wstring::npos) return said == report;
    const std::wstring before = report.substr(0, insert);
    const std::wstring after = report.substr(insert + 2);
    if (said.size() <= before.size() + after.size() || said.rfind(before, 0) != 0 ||
        said.compare(said.size() - after.size(), after.size(), after) != 0) {
        return false;
    }
    const std::wstring number =
        said.substr(before.size(), said.size() - before.size() - after.size());
    return number.find_first_not_of(L"0123456789") == std::wstring::npos;
}
const horalink::Texts& kEnglish = horalink::kEnglishTexts;

// The languages Horalink is started in, and what it must then speak.
struct DisplayCase {
    const char* locale;
    const horalink::Texts& texts;
    const wchar_t* syncNow;
    const wchar_t* cancelSync;
    const wchar_t* close;
};
const DisplayCase kDisplayCases[] = {
    {"zh_CN.UTF-8", kChinese, L"立即同步", L"取消同步", L"关闭(&C)"},
    {"en_US.UTF-8", kEnglish, L"Sync now", L"Cancel sync", L"&Close"},
    {"de_DE.UTF-8", kEnglish, L"Sync now", L"Cancel sync", L"&Close"},
};

// The case of the locale this run was started in; null for any other.
const DisplayCase* ThisDisplayCase() {
    const char* locale = std::getenv("LANG");
    for (const DisplayCase& c : kDisplayCases) {
        if (locale && std::string(locale) == c.locale) return &c;
    }
    return nullptr;
}

constexpr char kHoralink[] = "Horalink.exe";
constexpr DWORD kMessageTimeoutMs = 10000;
constexpr int kAttemptsForAFreshLine = 5;
constexpr DWORD kThreadsEndTimeoutMs = 10000;
// A dialog that waited for the server would not answer for the whole attempt
// (an NTP reply is waited for 3 s): 2 s leaves a busy machine room to show a
// message box, and still tells the two apart.
constexpr DWORD kAnswersWithinMs = 2000;
constexpr int kTriesForAHeldThread = 3;

std::string HoralinkPath() {
    return driver::BesideThisProgram(kHoralink);
}

// Horalink's dialog, found by its wide caption among the process's windows.
HWND WaitForDialog(const driver::Program& horalink) {
    return driver::Settled(
        driver::WaitForProcessDialog(horalink.Id(), kCaption, kMessageTimeoutMs));
}

class HoralinkWithoutOrvanta : public FreshSettingsTest {};

TEST_F(HoralinkWithoutOrvanta, ShowsTheStartupMessageAndNoDialogAndExitsWithZero) {
    ASSERT_EQ(FindWindowA(names::kOrvantaWindow, nullptr), nullptr) << "no Orvanta is running";
    driver::Program horalink(HoralinkPath());
    ASSERT_TRUE(horalink.Started());
    const HWND box = driver::WaitForMessageBox(horalink.Id(), nullptr, kMessageTimeoutMs);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(driver::MessageBoxText(box).rfind(L"Horalink requires Orvanta Pro", 0), 0u)
        << "the message begins with these words";
    EXPECT_EQ(driver::MessageBoxText(box), kChinese.needsOrvanta);
    EXPECT_NE(driver::WindowText(box), kCaption) << "the system's default caption";
    EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr);
    EXPECT_EQ(driver::ProcessWindows(horalink.Id()), std::vector<HWND>{box}) << "no dialog";
    driver::AnswerOk(box);
    EXPECT_EQ(horalink.WaitForExit(kMessageTimeoutMs), 0u);
    EXPECT_FALSE(driver::GetDword("NISTidx").has_value()) << "nothing was stored";
}

TEST_F(HoralinkWithoutOrvanta, StartupMessageSpeaksTheDisplayLanguage) {
    const DisplayCase* c = ThisDisplayCase();
    ASSERT_NE(c, nullptr) << "started in a locale the table does not name";
    driver::Program horalink(HoralinkPath());
    const HWND box = driver::WaitForMessageBox(horalink.Id(), nullptr, kMessageTimeoutMs);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(driver::MessageBoxText(box), c->texts.needsOrvanta);
    driver::AnswerOk(box);
    EXPECT_EQ(horalink.WaitForExit(kMessageTimeoutMs), 0u);
}

// The real Orvanta runs throughout, started on a clean settings key.
class HoralinkBesideOrvanta : public RunningOrvantaTest {
  protected:
    void SetUp() override {
        ForgetAskedServers();
        RunningOrvantaTest::SetUp();
    }

    HWND Control(HWND dialog, int id) { return GetDlgItem(dialog, id); }
    LRESULT Send(HWND dialog, int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessageW(Control(dialog, id), message, wParam, lParam);
    }
    // Selects the entry, added at the end of the list if it is not there.
    void Select(HWND dialog, const wchar_t* entry) {
        LRESULT index = Send(dialog, IDC_SERVERS, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                             reinterpret_cast<LPARAM>(entry));
        if (index == CB_ERR) {
            index = Send(dialog, IDC_SERVERS, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
            EXPECT_GE(index, static_cast<LRESULT>(horalink::kServerCount)) << "after the list";
        }
        Send(dialog, IDC_SERVERS, CB_SETCURSEL, index);
    }

    std::wstring ServerEntry(HWND dialog, int index) {
        wchar_t text[256] = {};
        Send(dialog, IDC_SERVERS, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
        return text;
    }
    // Clicks a button whose handler opens a message box and returns the box.
    HWND ClickForMessage(const driver::Program& horalink, HWND dialog, int id) {
        driver::PostClick(Control(dialog, id));
        return driver::WaitForMessageBox(horalink.Id(), dialog, kMessageTimeoutMs);
    }
    // Wine ignores alpha on screen; the window's attributes show it.
    void ExpectLayered(HWND window, BYTE alpha, DWORD flags) {
        COLORREF key = 0;
        BYTE actualAlpha = 0;
        DWORD actualFlags = 0;
        ASSERT_TRUE(GetLayeredWindowAttributes(window, &key, &actualAlpha, &actualFlags));
        EXPECT_EQ(key, RGB(1, 0, 0));
        EXPECT_EQ(actualAlpha, alpha);
        EXPECT_EQ(actualFlags, flags);
    }
    // The box says the text, where a %1 stands for a whole number (the
    // milliseconds of "already correct"); it goes, and the dialog is idle
    // again.
    void ExpectReportedAndIdle(HWND dialog, HWND box, const wchar_t* text) {
        ASSERT_NE(box, nullptr);
        const std::wstring said = driver::MessageBoxText(box);
        EXPECT_TRUE(SaysReport(said, text)) << driver::Narrow(said);
        EXPECT_EQ(driver::WindowText(box), kCaption);
        EXPECT_EQ(GetWindow(box, GW_OWNER), dialog);
        EXPECT_EQ(GetWindowThreadProcessId(box, nullptr), GetWindowThreadProcessId(dialog, nullptr))
            << "shown by the dialog's own thread, also for the worker's outcome";
        EXPECT_EQ(driver::WindowText(dialog), kCaption);
        EXPECT_TRUE(IsWindowEnabled(Control(dialog, IDC_SYNC_NOW)));
        EXPECT_TRUE(driver::AnswerOk(box));
    }
};

// A Chinese display gets the Chinese dialog and messages, any other display
// the English ones; the dialog and its messages never disagree.
TEST_F(HoralinkBesideOrvanta, DialogAndMessagesSpeakTheDisplayLanguage) {
    const DisplayCase* c = ThisDisplayCase();
    ASSERT_NE(c, nullptr) << "started in a locale the table does not name";
    driver::Program horalink(HoralinkPath());
    const HWND dialog = WaitForDialog(horalink);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(driver::WindowText(Control(dialog, IDC_SYNC_NOW)), c->syncNow);
    EXPECT_EQ(driver::WindowText(Control(dialog, IDC_CANCEL_SYNC)), c->cancelSync);
    EXPECT_EQ(driver::WindowText(Control(dialog, IDC_CLOSE)), c->close);
    ExpectReportedAndIdle(dialog, ClickForMessage(horalink, dialog, IDC_CANCEL_SYNC),
                          c->texts.nothingToCancel);
}

TEST_F(HoralinkBesideOrvanta, OpensWithItsServersTheStoredSelectionAndTheTime) {
    const struct {
        const char* what;
        std::optional<DWORD> stored;
        LRESULT selected;
    } cases[] = {
        {"nothing stored", std::nullopt, 0},
        {"a stored server", 5, 5},
        {"an index past the list selects nothing", 40, CB_ERR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        driver::DeleteSettingsKey();
        if (c.stored) driver::SetDword("NISTidx", *c.stored);
        driver::Program horalink(HoralinkPath());
        const HWND dialog = WaitForDialog(horalink);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Send(dialog, IDC_SERVERS, CB_GETCOUNT), 32);
        EXPECT_EQ(Send(dialog, IDC_SERVERS, CB_GETCURSEL), c.selected);
        EXPECT_EQ(ServerEntry(dialog, 0), L"time.nist.gov");
        EXPECT_EQ(ServerEntry(dialog, 31), L"south-america.pool.ntp.org");
        EXPECT_TRUE(driver::WaitUntil(
            [&] {
                return !driver::WindowText(Control(dialog, IDC_TIME)).empty() &&
                       !driver::WindowText(Control(dialog, IDC_DATE)).empty();
            },
            2000))
            << "the time and date show within two seconds";

        driver::PostClick(Control(dialog, IDC_CLOSE));
        EXPECT_EQ(horalink.WaitForExit(kMessageTimeoutMs), 0u);
    }
}

// The dialog's controls, their identifiers and styles, as the template has them.
TEST_F(HoralinkBesideOrvanta, HasEveryControlOfTheDialog) {
    const struct {
        int id;
        const wchar_t* className;
        LONG style;  // these bits must be set
    } controls[] = {
        {IDC_TIME, L"Edit", ES_READONLY},
        {IDC_DATE, L"Edit", ES_READONLY},
        {IDC_SERVERS, L"ComboBox", CBS_SIMPLE},
        {IDC_SYNC_NOW, L"Button", BS_PUSHBUTTON},
        {IDC_CANCEL_SYNC, L"Button", BS_PUSHBUTTON},
        {IDC_TRANSLUCENT, L"Button", BS_AUTOCHECKBOX | BS_PUSHLIKE},
        {IDC_OPACITY, L"msctls_trackbar32", TBS_VERT},
        {IDC_CLOSE, L"Button", BS_DEFPUSHBUTTON},
    };
    driver::Program horalink(HoralinkPath());
    const HWND dialog = WaitForDialog(horalink);
    ASSERT_NE(dialog, nullptr);
    for (const auto& c : controls) {
        const HWND control = Control(dialog, c.id);
        ASSERT_NE(control, nullptr) << c.id;
        EXPECT_EQ(driver::ClassName(control), c.className) << c.id;
        EXPECT_EQ(GetWindowLongW(control, GWL_STYLE) & c.style, c.style) << c.id;
    }
    EXPECT_EQ(GetWindowLongW(Control(dialog, IDC_SERVERS), GWL_STYLE) & CBS_SORT, 0)
        << "not sorted";
    for (int edit : {IDC_TIME, IDC_DATE}) {
        // Dialogs draw an edit's border as a client edge.
        EXPECT_TRUE(GetWindowLongW(Control(dialog, edit), GWL_EXSTYLE) & WS_EX_CLIENTEDGE) << edit;
    }
    EXPECT_EQ(driver::WindowText(Control(dialog, IDC_TRANSLUCENT)), L"t");
    EXPECT_EQ(driver::WindowText(Control(dialog, IDC_CLOSE)), L"关闭(&C)");
}

TEST_F(HoralinkBesideOrvanta, CancelBeforeAnyAttemptSaysSomethingSeemsCancelled) {
    driver::Program horalink(HoralinkPath());
    const HWND dialog = WaitForDialog(horalink);
    ASSERT_NE(dialog, nullptr);
    const HWND box = ClickForMessage(horalink, dialog, IDC_CANCEL_SYNC);
    ExpectReportedAndIdle(dialog, box, kChinese.nothingToCancel);
}

// The keyboard ends the dialog as its close box does, with keys sent as a
// person types them to the dialog in front: Escape (Horalink has no
// "Cancel": "Cancel sync" stops an attempt), and Alt with "Close"'s letter,
// which is C in both languages.
TEST_F(HoralinkBesideOrvanta, EscapeOrAltCClosesTheDialog) {
    const struct {
        const char* keys;
        std::vector<WORD> pressed;
    } cases[] = {{"Escape", {VK_ESCAPE}}, {"Alt+C", {VK_MENU, 'C'}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        driver::Program horalink(HoralinkPath());
        const HWND dialog = WaitForDialog(horalink);
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(driver::BringToFront(dialog));
        driver::PressKeys(c.pressed);
        EXPECT_EQ(horalink.WaitForExit(kMessageTimeoutMs), 0u);
    }
}

// Every change of the transparency controls stores all three values.
TEST_F(HoralinkBesideOrvanta, TransparencyControlsStoreTheirValues) {
    driver::Program horalink(HoralinkPath());
    const HWND dialog = WaitForDialog(horalink);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Send(dialog, IDC_OPACITY, TBM_GETPOS), 255) << "Horalink's default opacity";

    Send(dialog, IDC_TRANSLUCENT, BM_CLICK);
    EXPECT_EQ(driver::GetDword("Trans"), 1u);
    EXPECT_EQ(driver::GetDword("Track"), 255u);
    EXPECT_EQ(driver::GetDword("NISTidx"), 0u);
    ExpectLayered(dialog, 255, LWA_COLORKEY | LWA_ALPHA);

    // Page Up on the trackbar moves the thumb towards transparent.
    driver::DeleteValue("NISTidx");
    Send(dialog, IDC_OPACITY, WM_KEYDOWN, VK_PRIOR);
    Send(dialog, IDC_OPACITY, WM_KEYUP, VK_PRIOR);
    const LRESULT position = Send(dialog, IDC_OPACITY, TBM_GETPOS);
    EXPECT_LT(position, 255);
    EXPECT_GE(position, 175);
    EXPECT_EQ(driver::GetDword("Track"), static_cast<DWORD>(position));
    EXPECT_EQ(driver::GetDword("Trans"), 1u);
    EXPECT_EQ(driver::GetDword("NISTidx"), 0u) << "stored again with the opacity";
    ExpectLayered(dialog, static_cast<BYTE>(position), LWA_COLORKEY | LWA_ALPHA);

    // The next start opens with what was stored.
    driver::PostClick(Control(dialog, IDC_CLOSE));
    ASSERT_EQ(horalink.WaitForExit(kMessageTimeoutMs), 0u);
    driver::Program again(HoralinkPath());
    const HWND reopened = WaitForDialog(again);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(Send(reopened, IDC_OPACITY, TBM_GETPOS), position);
    EXPECT_EQ(Send(reopened, IDC_TRANSLUCENT, BM_GETCHECK), BST_CHECKED);
}

// With nothing selected there is no host to look up.
TEST_F(HoralinkBesideOrvanta, SyncWithNothingSelectedSaysTheServerIsUnavailable) {
    driver::SetDword("NISTidx", 40);
    driver::Program horalink(HoralinkPath());
    const HWND dialog = WaitForDialog(horalink);
    ASSERT_NE(dialog, nullptr);
    const HWND box = ClickForMessage(horalink, dialog, IDC_SYNC_NOW);
    ExpectReportedAndIdle(dialog, box, kChinese.serverUnavailable);
    EXPECT_EQ(driver::GetDword("NISTidx"), 0xFFFFFFFFu) << "the empty selection, -1";
}

// Orvanta's "Run Horalink" starts the Horalink beside it, which finds
// Orvanta's window and opens its dialog.
TEST_F(HoralinkBesideOrvanta, OrvantasRunHoralinkCommandOpensTheDialog) {
    ASSERT_EQ(driver::FindProcess(kHoralink), 0u) << "no Horalink before the command";
    PostMessageW(MainWindow(), WM_COMMAND, orvanta::kCmdRunHoralink, 0);
    DWORD started = 0;
    ASSERT_TRUE(driver::WaitUntil([&] { return (started = driver::FindProcess(kHoralink)) != 0; },
                                  kMessageTimeoutMs));
    driver::Program horalink(started);
    ASSERT_TRUE(horalink.Started());
    const HWND dialog = WaitForDialog(horalink);
    ASSERT_NE(dialog, nullptr) << "the dialog, not the message that Orvanta is missing";
    EXPECT_EQ(driver::ClassName(dialog), L"#32770");
    EXPECT_TRUE(IsWindowVisible(dialog));
    driver::PostClick(Control(dialog, IDC_CLOSE));
    EXPECT_EQ(horalink.WaitForExit(kMessageTimeoutMs), 0u);
}

// Horalink beside Orvanta with a fake daytime server on 127.0.0.1:13 and a
// fake NTP server on 127.0.0.1:123, the ports Horalink asks.
class HoralinkSyncing : public HoralinkBesideOrvanta {
  protected:
    void SetUp() override {
        ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &winsock_), 0);
        server_.emplace(horalink::kDaytimePort);
        ntp_.emplace("127.0.0.1", horalink::kNtpPort);
        if (!server_->Listening() || !ntp_->Listening()) {
            GTEST_SKIP() << "cannot listen on the daytime port 13 and the NTP port 123 that "
                            "Horalink asks: on Linux only root may bind them (or another program "
                            "holds them)";
        }
        HoralinkBesideOrvanta::SetUp();
    }
    void TearDown() override {
        HoralinkBesideOrvanta::TearDown();
        server_.reset();
        ntp_.reset();
        WSACleanup();
    }

    // Starts Horalink and selects the fake daytime server, added at the end
    // of the list: its dialog, null when none shows.
    HWND OpenWithLocalServer(const driver::Program& horalink) {
        const HWND dialog = WaitForDialog(horalink);
        if (dialog) Select(dialog, L"127.0.0.1");
        return dialog;
    }

    static constexpr wchar_t kFakeNtpEntry[] = L"ntp:127.0.0.1";

    WSADATA winsock_;
    std::optional<FakeDaytimeServer> server_;
    std::optional<FakeNtpServer> ntp_;
};

// A server added to the list and selected; the fake server on the daytime
// port serves the true current time, which Wine accepts as a new clock.
TEST_F(HoralinkSyncing, SyncWithALocalServerSucceedsAndStoresTheChoice) {
    server_->Serve(FakeDaytimeServer::Behaviour::CurrentTime);

    driver::Program horalink(HoralinkPath());
    const HWND dialog = OpenWithLocalServer(horalink);
    ASSERT_NE(dialog, nullptr);

    HWND box = ClickForMessage(horalink, dialog, IDC_SYNC_NOW);
    ExpectReportedAndIdle(dialog, box, kChinese.syncSucceeded);
    EXPECT_EQ(driver::GetDword("NISTidx"), 32u);
    EXPECT_EQ(driver::GetDword("Track"), 255u) << "stored with the server";

    // Cancelling after the attempt ended still says it was cancelled.
    box = ClickForMessage(horalink, dialog, IDC_CANCEL_SYNC);
    ExpectReportedAndIdle(dialog, box, kChinese.syncCancelled);
}

// Daytime peers that misbehave, each met through the real dialog: the dialog
// keeps answering while the attempt runs, and every attempt ends in the one
// clear report, success only where the whole time arrived.
TEST_F(HoralinkSyncing, MisbehavingServersEndInOneClearReport) {
    using Behaviour = FakeDaytimeServer::Behaviour;
    const std::string line = FakeDaytimeServer::CurrentTimeLine();
    const std::string half = line.substr(0, line.size() / 2);
    const struct {
        const char* what;
        Behaviour behaviour;
        std::string text;
        size_t splitAt;
        const wchar_t* report;
    } cases[] = {
        {"one byte at a time", Behaviour::CurrentTimeByteByByte, "", 0, kChinese.syncSucceeded},
        {"split inside the time", Behaviour::CurrentTimeSplit, "", 20, kChinese.syncSucceeded},
        {"closes after half a line", Behaviour::Text, half, 0, kChinese.syncFailed},
        {"closes without sending", Behaviour::CloseAtOnce, "", 0, kChinese.syncFailed},
        {"sends more than is read", Behaviour::Text, std::string(4096, '7'), 0,
         kChinese.syncFailed},
        {"stalls past the time-out", Behaviour::TextThenHang, half, 0, kChinese.syncFailed},
        {"resets the connection", Behaviour::TextThenReset, half, 0, kChinese.syncFailed},
    };

    driver::Program horalink(HoralinkPath());
    const HWND dialog = OpenWithLocalServer(horalink);
    ASSERT_NE(dialog, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server_->Serve(c.behaviour, c.text, c.splitAt);
        // A line of the current time that left the server too late to be
        // true (a busy machine stretches a slow sending) says nothing about
        // the reader: that attempt is made again, a few times.
        HWND box = nullptr;
        for (int attempt = 0; attempt < kAttemptsForAFreshLine; ++attempt) {
            if (box) {
                ASSERT_TRUE(driver::AnswerOk(box));
            }
            driver::PostClick(Control(dialog, IDC_SYNC_NOW));
            ASSERT_TRUE(server_->WaitForClient(kMessageTimeoutMs));
            EXPECT_TRUE(driver::Responds(dialog, kAnswersWithinMs))
                << "the dialog answers during the attempt";
            box = driver::WaitForMessageBox(horalink.Id(), dialog, kMessageTimeoutMs);
            if (c.report != kChinese.syncSucceeded || server_->LastLineWasFresh()) break;
        }
        ExpectReportedAndIdle(dialog, box, c.report);
    }
}

// NTP servers met through the real dialog: each outcome ends in its own
// report, and the dialog answers while it waits for a server that never
// does. The true time is one Wine accepts as a new clock.
TEST_F(HoralinkSyncing, NtpServersEndInOneClearReport) {
    FakeNtpServer::Answer refusing;
    refusing.stratum = 0;
    refusing.kissCode = "RATE";
    FakeNtpServer::Answer silent;
    silent.silent = true;
    // Within the half second in which Wine takes a new time and leaves its
    // clock as it is.
    FakeNtpServer::Answer ahead;
    ahead.offsetMs = 100;
    const struct {
        const char* what;
        FakeNtpServer::Answer answer;
        const wchar_t* report;
        int requests;  // the request, and its resend where none answered
    } cases[] = {
        {"the true time", {}, kChinese.alreadyCorrect, 1},
        // Stepped under Wine only, which leaves its clock as it is.
        {"100 ms ahead", ahead, kChinese.syncSucceeded, 1},
        {"kiss-o'-death", refusing, kChinese.serverRefused, 1},
        {"never answers", silent, kChinese.syncFailed, 2},
    };

    driver::Program horalink(HoralinkPath());
    const HWND dialog = WaitForDialog(horalink);
    ASSERT_NE(dialog, nullptr);
    Select(dialog, kFakeNtpEntry);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.answer.offsetMs != 0 && !RunsUnderWine()) continue;
        ntp_->Serve(c.answer);
        ForgetAskedServers();
        const int asked = ntp_->Requests();
        driver::PostClick(Control(dialog, IDC_SYNC_NOW));
        ASSERT_TRUE(driver::WaitUntil([&] { return ntp_->Requests() > asked; }, kMessageTimeoutMs));
        EXPECT_TRUE(driver::Responds(dialog, kAnswersWithinMs))
            << "the dialog answers during the attempt";
        const HWND box = driver::WaitForMessageBox(horalink.Id(), dialog, kMessageTimeoutMs);
        ExpectReportedAndIdle(dialog, box, c.report);
        EXPECT_EQ(ntp_->Requests(), asked + c.requests);
    }
}

// A server 3 days and 2 hours ahead, by either protocol: before anything is
// set the dialog asks, with the distance in words. No sets nothing and says
// so. Yes sets the clock from the offset; Wine refuses a clock this far
// from its own, so there Yes ends in the failure report, which shows that
// the clock was asked to change and that its refusal is not hidden.
//
// The daytime line is written once, here, and read when Horalink asks, so
// the server is half a minute further ahead: the distance still reads as
// 3 days 2 hours however long a busy machine takes to start Horalink.
TEST_F(HoralinkSyncing, ALargeStepIsAskedFirst) {
    constexpr int64_t kAheadMs = ((3 * 24 + 2) * 3600 + 30) * int64_t{1000};
    server_->Serve(FakeDaytimeServer::Behaviour::Text,
                   FakeDaytimeServer::CurrentTimeLine(0, kAheadMs));
    FakeNtpServer::Answer ahead;
    ahead.offsetMs = kAheadMs;
    ntp_->Serve(ahead);
    const struct {
        const char* what;
        const wchar_t* entry;
        int answer;
        const wchar_t* report;
    } cases[] = {
        {"daytime, no", L"127.0.0.1", IDNO, kChinese.clockLeftAlone},
        {"NTP, no", kFakeNtpEntry, IDNO, kChinese.clockLeftAlone},
        {"NTP, yes", kFakeNtpEntry, IDYES, kChinese.syncFailed},
    };

    driver::Program horalink(HoralinkPath());
    const HWND dialog = WaitForDialog(horalink);
    ASSERT_NE(dialog, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.answer == IDYES && !RunsUnderWine()) {
            std::printf("skipped \"%s\": Yes would set this computer's clock 3 days ahead\n",
                        c.what);
            continue;
        }
        Select(dialog, c.entry);
        ForgetAskedServers();
        const HWND question = ClickForMessage(horalink, dialog, IDC_SYNC_NOW);
        ASSERT_NE(question, nullptr);
        EXPECT_NE(driver::MessageBoxText(question).find(L"3 天 2 小时"), std::wstring::npos)
            << "the distance in words";
        EXPECT_NE(GetDlgItem(question, IDYES), nullptr);
        EXPECT_NE(GetDlgItem(question, IDNO), nullptr);
        EXPECT_EQ(GetWindow(question, GW_OWNER), dialog);
        ASSERT_TRUE(driver::Answer(question, c.answer));
        const HWND box = driver::WaitForMessageBox(horalink.Id(), dialog, kMessageTimeoutMs);
        ExpectReportedAndIdle(dialog, box, c.report);
    }
}

// An NTP server is asked at most once in 15 s, also by the next Horalink: a
// second "Sync now" waits for the interval in the state of a running
// attempt, and then asks. The record of the address stays in the registry.
TEST_F(HoralinkSyncing, AnNtpServerIsAskedAtMostOnceIn15Seconds) {
    constexpr DWORD kInterval = 15000;
    // How late the test may see a request arrive, each time it looks.
    constexpr DWORD kLookSlack = 500;
    constexpr DWORD kWaitForRequest = kInterval + 20000;
    DWORD lastArrival = 0;
    const auto syncAndTimeTheRequest = [&](const driver::Program& horalink, HWND dialog) {
        const int asked = ntp_->Requests();
        driver::PostClick(Control(dialog, IDC_SYNC_NOW));
        ASSERT_TRUE(driver::WaitUntil([&] { return ntp_->Requests() > asked; }, kWaitForRequest));
        const DWORD arrival = GetTickCount();
        if (lastArrival != 0) {
            EXPECT_GE(arrival - lastArrival, kInterval - kLookSlack) << "asked too soon";
        }
        lastArrival = arrival;
        const HWND box = driver::WaitForMessageBox(horalink.Id(), dialog, kMessageTimeoutMs);
        ExpectReportedAndIdle(dialog, box, kChinese.alreadyCorrect);
    };
    {
        driver::Program horalink(HoralinkPath());
        const HWND dialog = WaitForDialog(horalink);
        ASSERT_NE(dialog, nullptr);
        Select(dialog, kFakeNtpEntry);
        syncAndTimeTheRequest(horalink, dialog);
        // The second waits as an attempt runs: caption, buttons, Cancel.
        driver::PostClick(Control(dialog, IDC_SYNC_NOW));
        EXPECT_TRUE(driver::WaitUntil(
            [&] { return driver::WindowText(dialog) == kChinese.captionWhileSyncing; },
            kMessageTimeoutMs));
        EXPECT_FALSE(IsWindowEnabled(Control(dialog, IDC_SYNC_NOW)));
        const HWND cancelled = ClickForMessage(horalink, dialog, IDC_CANCEL_SYNC);
        ExpectReportedAndIdle(dialog, cancelled, kChinese.syncCancelled);
        syncAndTimeTheRequest(horalink, dialog);
        driver::PostClick(Control(dialog, IDC_CLOSE));
        ASSERT_EQ(horalink.WaitForExit(kMessageTimeoutMs), 0u);
    }
    DWORD type = 0;
    DWORD size = 0;
    EXPECT_EQ(RegGetValueA(HKEY_CURRENT_USER, horalink::kServersKeyPath, "127.0.0.1:123",
                           RRF_RT_ANY, &type, nullptr, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(size, 24u);

    driver::Program again(HoralinkPath());
    const HWND dialog = WaitForDialog(again);
    ASSERT_NE(dialog, nullptr);
    Select(dialog, kFakeNtpEntry);
    syncAndTimeTheRequest(again, dialog);
}

// A real NTP server, chronyd on 127.0.0.1:123, which
// tests/support/with_chronyd.sh runs around this test, asked through the
// dialog.
class HoralinkWithChronyd : public HoralinkBesideOrvanta {};

TEST_F(HoralinkWithChronyd, SyncsFromARealNtpServer) {
    if (!std::getenv("ORVANTA_CHRONYD")) GTEST_SKIP() << "no chronyd runs around this test";
    driver::Program horalink(HoralinkPath());
    const HWND dialog = WaitForDialog(horalink);
    ASSERT_NE(dialog, nullptr);
    Select(dialog, L"ntp:127.0.0.1");
    // chronyd reads the same clock: the offset is within half the round trip.
    const HWND box = ClickForMessage(horalink, dialog, IDC_SYNC_NOW);
    ExpectReportedAndIdle(dialog, box, kChinese.alreadyCorrect);
    EXPECT_EQ(driver::GetDword("NISTidx"), horalink::kServerCount);
}

// chronyd on a clock 3000 s ahead (with_chronyd.sh runs it under
// faketime): the dialog asks before it steps, with the distance in words,
// and No leaves the clock alone.
TEST_F(HoralinkWithChronyd, AServerFarAheadIsAskedAboutFirst) {
    const char* servers = std::getenv("ORVANTA_SHIFTED_CHRONYDS");
    if (!servers || std::string(servers).find("11127:+3000") == std::string::npos) {
        GTEST_SKIP() << "no chronyd 3000 s ahead runs around this test";
    }
    driver::Program horalink(HoralinkPath());
    const HWND dialog = WaitForDialog(horalink);
    ASSERT_NE(dialog, nullptr);
    Select(dialog, L"ntp:127.0.0.1:11127");
    const HWND question = ClickForMessage(horalink, dialog, IDC_SYNC_NOW);
    ASSERT_NE(question, nullptr);
    EXPECT_NE(driver::MessageBoxText(question).find(L"慢 50 分钟"), std::wstring::npos)
        << driver::Narrow(driver::MessageBoxText(question));
    ASSERT_TRUE(driver::Answer(question, IDNO));
    const HWND box = driver::WaitForMessageBox(horalink.Id(), dialog, kMessageTimeoutMs);
    ExpectReportedAndIdle(dialog, box, kChinese.clockLeftAlone);
}

// While an attempt runs the caption says so and sync now is disabled; cancel
// ends it at once, and the attempt never reports, not even after its receive
// would have timed out.
TEST_F(HoralinkSyncing, CancelEndsARunningAttemptSilently) {
    server_->Serve(FakeDaytimeServer::Behaviour::Hang);

    driver::Program horalink(HoralinkPath());
    const HWND dialog = OpenWithLocalServer(horalink);
    ASSERT_NE(dialog, nullptr);
    driver::PostClick(Control(dialog, IDC_SYNC_NOW));
    ASSERT_TRUE(server_->WaitForClient(kMessageTimeoutMs));
    EXPECT_EQ(driver::WindowText(dialog), kChinese.captionWhileSyncing);
    EXPECT_FALSE(IsWindowEnabled(Control(dialog, IDC_SYNC_NOW)));

    const HWND box = ClickForMessage(horalink, dialog, IDC_CANCEL_SYNC);
    EXPECT_TRUE(server_->WaitForClientToClose(kMessageTimeoutMs)) << "its socket was closed";
    ExpectReportedAndIdle(dialog, box, kChinese.syncCancelled);
    EXPECT_EQ(driver::WaitForMessageBox(horalink.Id(), dialog, horalink::kReceiveTimeoutMs + 2000),
              nullptr)
        << "no report from the cancelled attempt";
}

// The ids of the process's threads.
std::set<DWORD> ThreadsOf(DWORD processId) {
    std::set<DWORD> ids;
    const win32::KernelHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot.get(), &entry); more;
         more = Thread32Next(snapshot.get(), &entry)) {
        if (entry.th32OwnerProcessID == processId) ids.insert(entry.th32ThreadID);
    }
    return ids;
}

// The threads of the process that were not among `before`, to wait on.
std::vector<win32::KernelHandle> ThreadsStartedSince(DWORD processId,
                                                     const std::set<DWORD>& before) {
    std::vector<win32::KernelHandle> started;
    for (DWORD id : ThreadsOf(processId)) {
        if (!before.count(id)) started.emplace_back(OpenThread(SYNCHRONIZE, FALSE, id));
    }
    return started;
}

bool AllEnded(const std::vector<win32::KernelHandle>& threads, DWORD timeoutMs) {
    return std::all_of(threads.begin(), threads.end(), [&](const win32::KernelHandle& thread) {
        return WaitForSingleObject(thread.get(), timeoutMs) == WAIT_OBJECT_0;
    });
}

// Keeps a window's thread from running for one scope, as a thread busy with
// something else would be: what is posted to its windows meanwhile waits.
class HeldThread {
  public:
    explicit HeldThread(HWND window)
        : thread_(
              OpenThread(THREAD_SUSPEND_RESUME, FALSE, GetWindowThreadProcessId(window, nullptr))) {
        // Held between messages, not in the middle of one.
        SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kMessageTimeoutMs, nullptr);
        held_ = thread_ && SuspendThread(thread_.get()) != static_cast<DWORD>(-1);
    }
    ~HeldThread() {
        if (held_) ResumeThread(thread_.get());
    }
    HeldThread(const HeldThread&) = delete;
    HeldThread& operator=(const HeldThread&) = delete;
    bool Held() const { return held_; }

  private:
    win32::KernelHandle thread_;
    bool held_ = false;
};

// The click on cancel sync waits while the dialog's thread is held, and the
// worker ends its attempt meanwhile: the cancel reaches the dialog after the
// worker has claimed its result, too late to cancel anything. It says nothing,
// and the worker's own report follows.
//
// SuspendThread stops the dialog's thread wherever it is, now and then (once
// in seven loaded runs of the whole suite) inside a lock of the system's that
// the worker needs too: then the worker, the one thread the click starts,
// cannot end while the thread is held, whatever the program does. Such a try
// proves nothing and is made again; a worker that waits for the dialog's
// thread fails every try.
TEST_F(HoralinkSyncing, CancelAfterTheWorkerHasItsResultLetsTheReportFollow) {
    for (int attempt = 1;; ++attempt) {
        SCOPED_TRACE("try " + std::to_string(attempt));
        if (attempt > 1) server_.emplace(horalink::kDaytimePort);
        ASSERT_TRUE(server_->Listening());
        server_->Serve(FakeDaytimeServer::Behaviour::Hang);

        driver::Program horalink(HoralinkPath());
        const HWND dialog = OpenWithLocalServer(horalink);
        ASSERT_NE(dialog, nullptr);
        const std::set<DWORD> idle = ThreadsOf(horalink.Id());
        driver::PostClick(Control(dialog, IDC_SYNC_NOW));
        ASSERT_TRUE(server_->WaitForClient(kMessageTimeoutMs));
        const std::vector<win32::KernelHandle> started = ThreadsStartedSince(horalink.Id(), idle);
        ASSERT_FALSE(started.empty());
        bool ended = false;
        {
            HeldThread held(dialog);
            ASSERT_TRUE(held.Held());
            driver::PostClick(Control(dialog, IDC_CANCEL_SYNC));
            // The connection closes without a time: the attempt fails.
            server_.reset();
            ended = AllEnded(started, kThreadsEndTimeoutMs);
        }
        if (!ended && attempt < kTriesForAHeldThread) continue;
        ASSERT_TRUE(ended) << "the worker ends without waiting for the dialog's thread";
        const HWND box = driver::WaitForMessageBox(horalink.Id(), dialog, kMessageTimeoutMs);
        ExpectReportedAndIdle(dialog, box, kChinese.syncFailed);
        EXPECT_EQ(driver::WaitForMessageBox(horalink.Id(), dialog, 1000), nullptr)
            << "no message that the attempt was cancelled";
        return;
    }
}

}  // namespace
