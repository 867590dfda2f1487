// Horalink's messages, in Chinese like its dialog, and its English captions.
// Wide texts with the wide calls, so they show on any system.
#pragma once

#include "horalink/clock_offset.h"

namespace horalink {

constexpr wchar_t kCaption[] = L"Orvanta Pro Horalink";
constexpr wchar_t kCaptionWhileSyncing[] = L"正在同步系统时间. . . . . . . . ";

constexpr wchar_t kNeedsOrvanta[] =
    L"Horalink requires Orvanta Pro。\n请先启动 Orvanta Pro，然后再运行 Horalink。";

constexpr wchar_t kSyncSucceeded[] = L"系统时间已成功同步。";
constexpr wchar_t kSyncFailed[] = L"同步系统时间未能成功。";
constexpr wchar_t kServerUnavailable[] = L"该时间服务器出现故障，或暂时无法使用。";
constexpr wchar_t kSyncCancelled[] = L"同步操作已取消。";
constexpr wchar_t kNothingToCancel[] = L"似乎有操作被取消了。";
constexpr wchar_t kServersDisagree[] = L"各时间服务器给出的时间互不一致，系统时间未作更改。";
constexpr wchar_t kServerRefused[] =
    L"时间服务器拒绝了本次请求，系统时间未作更改。请稍后再试，或选择其他时间服务器。";
constexpr wchar_t kClockLeftAlone[] = L"系统时间未作更改。";

// The question before a large step. %1 says which way (kClockBehind or
// kClockAhead), %2 how far, %3 the PC's time and %4 the server's.
constexpr wchar_t kLargeStepQuestion[] =
    L"本机时钟比时间服务器%1 %2。\n\n"
    L"本机时间：%3\n服务器时间：%4\n\n"
    L"要将本机时钟设为服务器时间吗？";
constexpr wchar_t kClockBehind[] = L"慢";
constexpr wchar_t kClockAhead[] = L"快";
constexpr DurationUnits kDurationUnits = {
    {L"天", L"天"}, {L"小时", L"小时"}, {L"分钟", L"分钟"}, {L"秒", L"秒"}};

}  // namespace horalink
