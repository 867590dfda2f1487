/*
 * Decides, from one local-time snapshot and the settings, whether an alert or a shutdown is due,
 * and whether a typed time can ever match. Each test renders the minute through MinuteText and
 * compares it with stored text. TAlert is matched by prefix, date list entries by a "time;date"
 * key, and STime by equality with AM or PM added. SFired keeps the minute a shutdown fired, so a
 * repeat within that minute is caught. The CanCome checks run the same tests over every minute of
 * one fixed day.
 */
#include "alerts/alert_rules.h"

#include <cstdio>
#include <cstring>

#include "alerts/minute_text.h"

namespace alerts {
namespace {

// Only this many leading bytes of STime are examined; the extra byte in wanted stays NUL after
// them.
constexpr size_t kShutdownTimeExamined = 10;

std::string MinuteTextOf(const settings::Settings& s, const clocktext::LocalTime& now) {
    char text[kMinuteTextSize];
    MinuteText(now.hour, now.minute, s.HFormat, text);
    return text;
}

// With the 12-hour clock the compared times carry AM or PM.
std::string TimeWithSuffix(const settings::Settings& s, const clocktext::LocalTime& now) {
    std::string text = MinuteTextOf(s, now);
    // The suffix follows AmPmCase alone; HFormat only changes the hour digits that MinuteText
    // writes.
    if (s.AmPmCase != settings::kAmPmHidden) text += AmPmSuffix(now.hour);
    return text;
}

// Whether some minute of a day satisfies the test.
template <typename Test>
bool SomeMinuteOfTheDay(Test matches) {
    for (uint16_t hour = 0; hour < 24; ++hour) {
        for (uint16_t minute = 0; minute < 60; ++minute) {
            // The date fields are fixed because the tests passed in read only the hour and minute;
            // at most 1440 minutes are tried.
            if (matches(clocktext::LocalTime{2000, 1, 6, 1, hour, minute, 0, 0})) return true;
        }
    }
    return false;
}

std::string DatePart(unsigned value, bool leadingZero) {
    char text[8];
    // value % 100000 keeps at most five digits, which with the NUL fits text; month 3 gives "03"
    // or "3", year 2014 gives "2014".
    std::snprintf(text, sizeof text, leadingZero ? "%02u" : "%u", value % 100000);
    return text;
}

}  // namespace

bool ClaimAlertTest(const settings::Settings& s, MinuteGuard& guard) {
    // AFlag must be exactly 1; once set, the guard keeps later ticks of the same minute out until
    // it is cleared.
    if (s.AFlag != 1 || guard.IsSet()) return false;
    guard.Set();
    return true;
}

bool UsesDateList(const settings::Settings& s) {
    return s.AType == settings::kAlertAtSetTimes && s.DTPick == settings::kDateList;
}

bool TimedAlertDue(const settings::Settings& s, const clocktext::LocalTime& now) {
    const unsigned minute = now.minute;
    switch (s.AType) {
        case settings::kAlertAtSetTimes: {
            if (s.DTPick != settings::kSingleDailyTime) return false;
            // Only as many characters as the minute text has are compared,
            // so a date or AM/PM typed after the time takes no part.
            const std::string text = MinuteTextOf(s, now);
            // Example: TAlert "7:30pm" against "7:30" compares 4 characters and matches; on the
            // 12-hour clock 19:30 also renders "7:30", so it matches then too.
            return std::strncmp(s.TAlert, text.c_str(), text.size()) == 0;
        }
        case settings::kAlertEachHour:
            return minute == 0;
        case settings::kAlertEachHalfHour:
            return minute % 30 == 0;
        case settings::kAlertEachQuarterHour:
            return minute % 15 == 0;
        default:
            return false;
    }
}

std::optional<std::string> AlertKey(const settings::Settings& s, const clocktext::LocalTime& now,
                                    const LocaleDate& locale) {
    const std::string month = DatePart(now.month, locale.monthLeadingZero);
    const std::string day = DatePart(now.day, locale.dayLeadingZero);
    std::string year = DatePart(now.year, false);
    // A two-digit year keeps the last two characters: "2014" becomes "14".
    if (!locale.fullYear && year.size() > 2) year = year.substr(year.size() - 2);
    const std::string sep(1, locale.separator);
    std::string date;
    switch (locale.order) {
        case '0':
            date = month + sep + day + sep + year;
            break;
        case '1':
            date = day + sep + month + sep + year;
            break;
        case '2':
            date = year + sep + month + sep + day;
            break;
        default:
            return std::nullopt;
    }
    // Example: 17:00 on 25 December 2014, 12-hour clock, order '0', separator '/', full year,
    // suffix shown, gives "5:00PM;12/25/2014".
    return TimeWithSuffix(s, now) + ";" + date;
}

bool DateListHasKey(const char* list, size_t size, bool truncated, const std::string& key) {
    const char* nul = static_cast<const char*>(std::memchr(list, '\0', size));
    if (nul) {
        size = static_cast<size_t>(nul - list);
    } else if (truncated) {
        // The entry the buffer cut off is not an entry.
        while (size > 0 && list[size - 1] != '~') --size;
    }
    for (size_t start = 0; start < size;) {
        // Each entry is compared from its start over the key's length only, so an entry with more
        // text after the key still matches.
        if (size - start >= key.size() && std::memcmp(list + start, key.data(), key.size()) == 0) {
            return true;
        }
        const void* tilde = std::memchr(list + start, '~', size - start);
        if (!tilde) break;
        start = static_cast<size_t>(static_cast<const char*>(tilde) - list) + 1;
    }
    return false;
}

bool ShutdownDue(const settings::Settings& s, const clocktext::LocalTime& now) {
    char wanted[kShutdownTimeExamined + 1] = {};
    std::memcpy(wanted, s.STime, kShutdownTimeExamined);
    // Only the first blank cuts the text, so "5:00PM extra" is compared as "5:00PM".
    if (char* blank = std::strchr(wanted, ' ')) *blank = '\0';
    return TimeWithSuffix(s, now) == wanted;
}

std::string ShutdownMinuteStamp(const clocktext::LocalTime& now) {
    char stamp[sizeof settings::Settings::SFired];
    // Each field is reduced modulo its printed width, and snprintf cuts the text at SFired's size,
    // so the stamp always fits when copied back.
    std::snprintf(stamp, sizeof stamp, "%04u-%02u-%02u %u:%02u", now.year % 10000u,
                  now.month % 100u, now.day % 100u, now.hour % 100u, now.minute % 100u);
    return stamp;
}

bool ShutdownFiredAt(const settings::Settings& s, const clocktext::LocalTime& now) {
    return ShutdownMinuteStamp(now) == s.SFired;
}

void MarkShutdownFired(settings::Settings& s, const clocktext::LocalTime& now) {
    settings::CopyText(s.SFired, ShutdownMinuteStamp(now));
}

bool AlertTimeCanCome(const settings::Settings& s, const std::string& time) {
    // A copy forced into the single-daily-time mode lets TimedAlertDue judge the typed time by its
    // prefix rule, without touching the caller's settings.
    settings::Settings single = s;
    single.AType = settings::kAlertAtSetTimes;
    single.DTPick = settings::kSingleDailyTime;
    // A time that would not fit TAlert with its NUL is refused before it is copied.
    if (time.size() >= sizeof single.TAlert) return false;
    settings::CopyText(single.TAlert, time);
    return SomeMinuteOfTheDay(
        [&](const clocktext::LocalTime& now) { return TimedAlertDue(single, now); });
}

bool DateListEntryTimeCanCome(const settings::Settings& s, const std::string& entry) {
    return SomeMinuteOfTheDay([&](const clocktext::LocalTime& now) {
        const std::string keyTime = TimeWithSuffix(s, now) + ";";
        // Ending the compared text with ";" makes "5:00PM;..." match while "5:00PMx" or "5:00P"
        // does not.
        return entry.compare(0, keyTime.size(), keyTime) == 0;
    });
}

bool ShutdownTimeCanCome(const settings::Settings& s, const std::string& time) {
    settings::Settings shutdown = s;
    // As with TAlert, a time too long for STime with its NUL can never come.
    if (time.size() >= sizeof shutdown.STime) return false;
    settings::CopyText(shutdown.STime, time);
    return SomeMinuteOfTheDay(
        [&](const clocktext::LocalTime& now) { return ShutdownDue(shutdown, now); });
}

}  // namespace alerts
