// Which of its two languages Horalink speaks, and that both say everything.
#include <gtest/gtest.h>

#include <string>

#include "horalink/logic/texts.h"

namespace {

using horalink::Language;
using horalink::LanguageOf;

TEST(HoralinkLanguage, EveryChineseDisplayLanguageAndNoOtherGetsChinese) {
    const struct {
        uint16_t displayLanguage;
        Language expected;
    } cases[] = {
        {0x0804, Language::Chinese},  // Chinese (PRC)
        {0x0404, Language::Chinese},  // Chinese (Taiwan)
        {0x0C04, Language::Chinese},  // Chinese (Hong Kong)
        {0x1004, Language::Chinese},  // Chinese (Singapore)
        {0x1404, Language::Chinese},  // Chinese (Macao)
        {0x7C04, Language::Chinese},  // Chinese, traditional
        {0x0004, Language::Chinese},  // Chinese, simplified
        {0x0409, Language::English},  // English (United States)
        {0x0809, Language::English},  // English (United Kingdom)
        {0x0407, Language::English},  // German
        {0x0411, Language::English},  // Japanese, which shares Chinese characters
        {0x0412, Language::English},  // Korean
        {0x0000, Language::English},  // neutral
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LanguageOf(c.displayLanguage), c.expected) << std::hex << c.displayLanguage;
    }
}

// A text left out, or a question that lost one of its four inserts, would
// show an empty box or a sentence with a hole in one language only.
TEST(HoralinkLanguage, BothLanguagesSayEverything) {
    for (const Language language : {Language::Chinese, Language::English}) {
        const horalink::Texts& texts = horalink::TextsIn(language);
        SCOPED_TRACE(language == Language::Chinese ? "Chinese" : "English");
        for (const wchar_t* text :
             {texts.captionWhileSyncing, texts.needsOrvanta, texts.syncSucceeded,
              texts.alreadyCorrect, texts.syncFailed, texts.serverUnavailable, texts.syncCancelled,
              texts.nothingToCancel, texts.serversDisagree, texts.serverRefused,
              texts.clockLeftAlone, texts.largeStepQuestion, texts.clockBehind, texts.clockAhead}) {
            ASSERT_NE(text, nullptr);
            EXPECT_NE(std::wstring(text), L"");
        }
        EXPECT_EQ(std::wstring(texts.needsOrvanta).rfind(L"Horalink requires Orvanta Pro", 0), 0u);
        EXPECT_NE(std::wstring(texts.alreadyCorrect).find(L"%1"), std::wstring::npos);
        for (const wchar_t* insert : {L"%1", L"%2", L"%3", L"%4"}) {
            EXPECT_NE(std::wstring(texts.largeStepQuestion).find(insert), std::wstring::npos)
                << "the question has " << std::string(insert, insert + 2);
        }
    }
    EXPECT_EQ(horalink::DurationInWords(int64_t{3 * 86400 + 2 * 3600} * 1000000000,
                                        horalink::kEnglishTexts.durationUnits),
              L"3 days 2 hours");
    EXPECT_EQ(horalink::DurationInWords(int64_t{86400 + 3600} * 1000000000,
                                        horalink::kEnglishTexts.durationUnits),
              L"1 day 1 hour");
}

}  // namespace
