// Horalink's texts in the two languages it speaks, and the choice between
// them: Chinese, the language it was made in, for a user whose Windows
// display language is Chinese; English for everyone else. Its dialog comes
// in the same two languages (resources/horalink.rc). Wide texts with the wide
// calls, so they show on any system.
#pragma once

#include <cstdint>

#include "horalink/logic/clock_offset.h"

namespace horalink {

// The caption in both languages.
constexpr wchar_t kCaption[] = L"Orvanta Pro Horalink";

enum class Language { Chinese, English };

struct Texts {
    const wchar_t* captionWhileSyncing;
    const wchar_t* needsOrvanta;
    const wchar_t* syncSucceeded;
    // No step: the clock was within %1 milliseconds of the server's time.
    const wchar_t* alreadyCorrect;
    const wchar_t* syncFailed;
    const wchar_t* serverUnavailable;
    const wchar_t* syncCancelled;
    const wchar_t* nothingToCancel;
    const wchar_t* serversDisagree;
    const wchar_t* serverRefused;
    const wchar_t* clockLeftAlone;
    // The question before a large step. %1 says which way (clockBehind or
    // clockAhead), %2 how far, %3 the PC's time and %4 the server's.
    const wchar_t* largeStepQuestion;
    const wchar_t* clockBehind;
    const wchar_t* clockAhead;
    DurationUnits durationUnits;
};

inline constexpr Texts kChineseTexts = {
    L"正在同步系统时间. . . . . . . . ",
    L"Horalink requires Orvanta Pro。\n请先启动 Orvanta Pro，然后再运行 Horalink。",
    L"系统时间已成功同步。",
    L"系统时间已经准确（误差在 %1 毫秒以内）。",
    L"同步系统时间未能成功。",
    L"该时间服务器出现故障，或暂时无法使用。",
    L"同步操作已取消。",
    L"似乎有操作被取消了。",
    L"各时间服务器给出的时间互不一致，系统时间未作更改。",
    L"时间服务器拒绝了本次请求，系统时间未作更改。请稍后再试，或选择其他时间服务器。",
    L"系统时间未作更改。",
    L"本机时钟比时间服务器%1 %2。\n\n"
    L"本机时间：%3\n服务器时间：%4\n\n"
    L"要将本机时钟设为服务器时间吗？",
    L"慢",
    L"快",
    {{L"天", L"天"}, {L"小时", L"小时"}, {L"分钟", L"分钟"}, {L"秒", L"秒"}},
};

inline constexpr Texts kEnglishTexts = {
    L"Synchronising the system time. . . . . . . . ",
    L"Horalink requires Orvanta Pro.\nStart Orvanta Pro first, then run Horalink.",
    L"The system time was synchronised.",
    L"The system time was already correct (within %1 ms).",
    L"The system time could not be synchronised.",
    L"The time server is failing or unavailable at this time.",
    L"The synchronisation was cancelled.",
    L"There was nothing to cancel.",
    L"The time servers gave times that disagree. The system time was not changed.",
    L"The time server refused the request. The system time was not changed. "
    L"Try again later, or choose another time server.",
    L"The system time was not changed.",
    L"This computer's clock is %2 %1 the time server.\n\n"
    L"This computer: %3\nTime server: %4\n\n"
    L"Set this computer's clock to the time server's time?",
    L"behind",
    L"ahead of",
    {{L"day", L"days"}, {L"hour", L"hours"}, {L"minute", L"minutes"}, {L"second", L"seconds"}},
};

// The language for a Windows display language (a LANGID, as
// GetUserDefaultUILanguage answers): Chinese for every Chinese sublanguage,
// simplified or traditional, English for any other.
constexpr Language LanguageOf(uint16_t displayLanguage) {
    constexpr uint16_t kPrimaryLanguageBits = 0x3FF;
    constexpr uint16_t kChinese = 0x04;  // LANG_CHINESE
    return (displayLanguage & kPrimaryLanguageBits) == kChinese ? Language::Chinese
                                                                : Language::English;
}

// The language of the dialog resource in that language (a LANGID).
constexpr uint16_t ResourceLanguageOf(Language language) {
    constexpr uint16_t kChineseSimplified = 0x0804;    // LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED
    constexpr uint16_t kEnglishUnitedStates = 0x0409;  // LANG_ENGLISH, SUBLANG_ENGLISH_US
    return language == Language::Chinese ? kChineseSimplified : kEnglishUnitedStates;
}

constexpr const Texts& TextsIn(Language language) {
    return language == Language::Chinese ? kChineseTexts : kEnglishTexts;
}

}  // namespace horalink
