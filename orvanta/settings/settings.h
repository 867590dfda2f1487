// Orvanta's settings block: one field per value of the settings key, named as
// the value is named. Every field starts at its default; the load at start
// and the group readers fill them, and each owner stores its group through
// WriteGroup as soon as it changes something.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "common/registry.h"
#include "common/settings_table.h"
#include "common/shared_names.h"
#include "common/transparency.h"

namespace settings {

// The class string the key is created with.
inline constexpr auto& kSettingsKeyClass = names::kOrvantaWindow;

enum Group : GroupMask {
    kFormat = 1u << 0,
    kGeneral = 1u << 1,
    kAlert = 1u << 2,
    kShutdown = 1u << 3,
    kPosition = 1u << 4,
    kTransparency = 1u << 5,
    kDesktopClock = 1u << 6,
    kDisallow = 1u << 7,
};

// What the main window loads when it is created; the desktop clock and the
// transparency pair are read by their own readers.
constexpr GroupMask kLoadAtStart = kFormat | kGeneral | kAlert | kShutdown | kPosition | kDisallow;

// Text fields are one byte longer than their read limit (see RowFitsField).
constexpr int kLayoutSize = 135;
constexpr int kPathSize = 129;

struct Settings {
    // Format group
    uint32_t DriveNum;
    uint32_t HFormat;
    uint32_t LZero;
    uint32_t DMShort;
    uint32_t ShortD;
    uint32_t Bspacer;
    char TSpacer;
    uint32_t AmPmCase;
    uint32_t NoCase;
    uint32_t SecFlag;
    char Layout[kLayoutSize];

    // General group
    uint32_t Shadval;
    uint32_t CFlag;
    uint32_t SetNew;
    uint32_t BColor;
    uint32_t TColor;
    uint32_t Maximize;
    uint32_t Center;
    uint32_t Language;
    uint32_t SpeakS;
    uint32_t QCtype;
    uint32_t AutoRun;
    uint32_t Wframe;
    uint8_t FtItalic;
    uint32_t FtWeight;
    char FtFace[33];
    uint32_t SpeakT;
    uint32_t VistaAero;

    // Alert group (IBflag is shared with the shutdown group)
    uint32_t AFlag;
    uint32_t AType;
    uint32_t Visual;
    uint32_t Audible;
    uint32_t DTPick;
    uint32_t IBflag;
    char TAlert[11];
    char ANote[502];
    char WName[kPathSize];
    char BName[kPathSize];
    char AName[kPathSize];
    char YName[kPathSize];
    char DString[21];

    // Shutdown group
    uint32_t SDown;
    char STime[11];
    char SFired[18];  // the date and minute the shutdown time last came

    // Clock position group
    int32_t XPlace;
    int32_t YPlace;

    // Dialog transparency, shared with Horalink
    transparency::Pair transparency;

    // Desktop clock group
    uint32_t DTCflag;
    uint32_t DTPlace;
    uint32_t DTColor;
    uint32_t DTFtsize;
    int32_t DTCpos;
    uint32_t DTCtype;
    uint32_t DTCtrans;
    char DTCmon[33];  // the device name of its monitor; empty: the primary

    // Disallow list
    char AppName1[kPathSize];
    char AppName2[kPathSize];
    char AppName3[kPathSize];
    char AppName4[kPathSize];
};

// Named values of the settings that choose a behaviour. What is stored is a
// plain number that may be anything; each reader says what other numbers do.
enum HFormatValue : uint32_t { kTwelveHourClock = 0, kTwentyFourHourClock = 1 };
enum AmPmCaseValue : uint32_t { kAmPmShown = 1, kAmPmHidden = 2 };
enum DMShortValue : uint32_t { kFullNames = 0, kShortNames = 1 };
enum ShortDValue : uint32_t {
    kDateWithNames = 0,
    kDateWithSlashes = 1,
    kDateWithDots = 2,
    kDateWithDashes = 3,
};
enum ShadvalValue : uint32_t { kDarkShadow = 0, kLightShadow = 1, kNoShadow = 2 };
// What a double click on the tray icon does.
enum QCtypeValue : uint32_t {
    kClickDoesNothing = 0,
    kClickOpensCalendar = 1,
    kClickOpensAlertSettings = 2,
    kClickOpensColorSettings = 3,
    kClickOpensFormatSettings = 4,
    kClickHidesDesktop = 5,
    kClickCopiesTime = 6,
    kClickAsksToShutDown = 7,
    kClickTestsAlert = 8,
};
// When alerts come.
enum ATypeValue : uint32_t {
    kAlertAtSetTimes = 1,
    kAlertEachHour = 2,
    kAlertEachHalfHour = 3,
    kAlertEachQuarterHour = 4,
};
enum DTPickValue : uint32_t { kSingleDailyTime = 0, kDateList = 1 };
// The speaking clock's voice; 0 is off.
enum SpeakTValue : uint32_t { kSpeakingOff = 0, kMaleVoice = 1, kFemaleVoice = 2 };
// How often the speaking clock speaks.
enum SpeakSValue : uint32_t {
    kSpeakEachHour = 0,
    kSpeakEachHalfHour = 1,
    kSpeakEachQuarterHour = 2,
};
// What an alert does: at most one of the two is other than 0.
enum VisualValue : uint32_t {
    kNoVisualAlert = 0,
    kPopupMessage = 1,
    kPicture = 2,
    kVideo = 3,
    kProgram = 4,
};
enum AudibleValue : uint32_t { kNoAudibleAlert = 0, kRepeatingTone = 1, kSoundFile = 2 };
// The AM/PM choice of the alert and shutdown dialogs.
enum IBflagValue : uint32_t { kAmChosen = 0, kPmChosen = 1 };
enum VistaAeroValue : uint32_t { kClockPainted = 0, kClockInTitle = 1 };

// The schema: every value of the settings block with its registry type,
// sizes, groups and default.
SettingTable OrvantaSettingTable();

// A block holding every default.
Settings DefaultSettings();

// Read: the load at start (kLoadAtStart), the desktop clock reader
// (kDesktopClock) and the transparency reader (kTransparency).
// Write: the writer of each group, and of the disallow list.
void Read(reg::Registry& registry, Settings& block, GroupMask groups);
void Write(reg::Registry& registry, const Settings& block, GroupMask groups);

// Puts the text into a text field, cut to leave room for its NUL. The whole
// field is rewritten, so no older, longer text lingers after the new one.
template <size_t N>
void CopyText(char (&field)[N], std::string_view text) {
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), text.size() < N ? text.size() : N - 1);
}

}  // namespace settings
