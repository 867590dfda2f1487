// How long a user waits, end to end: from a click on "Sync now" in the real
// Horalink.exe (beside the real Orvanta.exe) to its report, against chronyd
// on 127.0.0.1:123 (run it with tests/support/with_chronyd.sh). The record
// of servers asked is deleted before each click, so no click waits for the
// last one's interval. Prints the median and the largest of 10 clicks.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "horalink/logic/server_list.h"
#include "horalink/logic/server_manners.h"
#include "horalink/logic/texts.h"
#include "horalink/resources/horalink_ids.h"
#include "program_driver.h"

namespace {

constexpr int kClicks = 10;
constexpr DWORD kTimeoutMs = 15000;
constexpr wchar_t kChronydEntry[] = L"ntp:127.0.0.1";

HWND HoralinkDialog(const driver::Program& horalink) {
    return driver::Settled(
        driver::WaitForProcessDialog(horalink.Id(), horalink::kCaption, kTimeoutMs));
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main() {
    driver::DeleteSettingsKey();
    driver::Orvanta orvanta;
    if (!orvanta.MainWindow()) {
        std::printf("sync_dialog_bench: Orvanta shows no main window\n");
        return 1;
    }
    driver::Program horalink(driver::BesideThisProgram("Horalink.exe"));
    const HWND dialog = HoralinkDialog(horalink);
    if (!dialog) {
        std::printf("sync_dialog_bench: Horalink shows no dialog\n");
        return 1;
    }
    const HWND servers = GetDlgItem(dialog, IDC_SERVERS);
    SendMessageW(servers, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kChronydEntry));
    SendMessageW(servers, CB_SETCURSEL, horalink::kServerCount, 0);
    std::vector<double> waits;
    for (int click = 0; click < kClicks; ++click) {
        RegDeleteTreeA(HKEY_CURRENT_USER, horalink::kServersKeyPath);
        const DWORD start = GetTickCount();
        driver::PostClick(GetDlgItem(dialog, IDC_SYNC_NOW));
        const HWND box = driver::WaitForMessageBox(horalink.Id(), dialog, kTimeoutMs);
        const DWORD waited = GetTickCount() - start;
        if (!box) {
            std::printf("sync_dialog_bench: click %d brought no report\n", click + 1);
            return 1;
        }
        waits.push_back(waited);
        driver::AnswerOk(box);
    }
    std::printf("%-34s median %8.0f ms, largest %8.0f ms (%d clicks)\n",
                "Sync now to the report, by NTP", Median(waits),
                *std::max_element(waits.begin(), waits.end()), kClicks);
    driver::DeleteSettingsKey();
    return 0;
}
