// What Horalink.exe carries: its manifest, the clock icon in both sizes, and
// the dialog template in Chinese and in English, with one caption, size and
// font, and the same controls in the same places.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "program_driver.h"
#include "horalink/resources/horalink_ids.h"

namespace {

class HoralinkResources : public ::testing::Test {
  protected:
    void SetUp() override {
        module_ = LoadLibraryExA(driver::BesideThisProgram("Horalink.exe").c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(module_, nullptr);
    }
    void TearDown() override { FreeLibrary(module_); }

    // The resource's bytes; empty when it is missing.
    std::string Resource(const wchar_t* type, const wchar_t* name, WORD language) {
        const HRSRC found = FindResourceExW(module_, type, name, language);
        if (!found) return "";
        const auto* data = static_cast<const char*>(LockResource(LoadResource(module_, found)));
        return std::string(data, SizeofResource(module_, found));
    }

    HMODULE module_ = nullptr;
};

TEST_F(HoralinkResources, ManifestAsksForAdministratorAndCommonControlsSix) {
    const std::string manifest =
        Resource(MAKEINTRESOURCEW(24) /* RT_MANIFEST */, MAKEINTRESOURCEW(1),
                 MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
    ASSERT_FALSE(manifest.empty());
    EXPECT_NE(manifest.find(R"(level="requireAdministrator")"), std::string::npos);
    EXPECT_NE(manifest.find("<description>Orvanta Pro Set Time Utility</description>"),
              std::string::npos);
    EXPECT_NE(manifest.find(R"(name="Microsoft.Windows.Common-Controls" version="6.0.0.0")"),
              std::string::npos);
}

// Reads a DLGTEMPLATEEX as the dialog manager does.
class TemplateReader {
  public:
    explicit TemplateReader(const std::string& bytes) : bytes_(bytes) {}
    template <class T>
    T Take() {
        T value{};
        if (at_ + sizeof value <= bytes_.size())
            std::memcpy(&value, bytes_.data() + at_, sizeof value);
        at_ += sizeof value;
        return value;
    }
    std::wstring Text() {
        std::wstring text;
        for (wchar_t c = Take<wchar_t>(); c != 0 && at_ <= bytes_.size(); c = Take<wchar_t>()) {
            text += c;
        }
        return text;
    }
    // A name or an ordinal, as menu, class and title are given; an ordinal
    // reads as "#N".
    std::wstring NameOrOrdinal() {
        const WORD first = Take<WORD>();
        if (first == 0xFFFF) return L"#" + std::to_wstring(Take<WORD>());
        if (first == 0) return {};
        return static_cast<wchar_t>(first) + Text();
    }
    // Each control starts on a DWORD boundary.
    void AlignToDword() { at_ = (at_ + 3) & ~size_t{3}; }
    void Skip(size_t bytes) { at_ += bytes; }

  private:
    const std::string& bytes_;
    size_t at_ = 0;
};

struct Control {
    DWORD style;
    short x, y, cx, cy;
    DWORD id;
    std::wstring className, text;
};

struct DialogShape {
    WORD version, signature;
    DWORD style;
    short cx, cy;
    std::wstring caption;
    WORD pointSize;
    std::wstring font;
    std::vector<Control> controls;
};

DialogShape ReadDialog(const std::string& bytes) {
    TemplateReader reader(bytes);
    DialogShape shape{};
    shape.version = reader.Take<WORD>();
    shape.signature = reader.Take<WORD>();
    reader.Take<DWORD>();  // help id
    reader.Take<DWORD>();  // extended style
    shape.style = reader.Take<DWORD>();
    const WORD count = reader.Take<WORD>();
    reader.Take<short>();  // x
    reader.Take<short>();  // y
    shape.cx = reader.Take<short>();
    shape.cy = reader.Take<short>();
    reader.NameOrOrdinal();  // menu
    reader.NameOrOrdinal();  // class
    shape.caption = reader.Text();
    shape.pointSize = reader.Take<WORD>();
    reader.Take<WORD>();  // weight
    reader.Take<BYTE>();  // italic
    reader.Take<BYTE>();  // character set
    shape.font = reader.Text();
    for (WORD i = 0; i < count; ++i) {
        reader.AlignToDword();
        Control control{};
        reader.Take<DWORD>();  // help id
        reader.Take<DWORD>();  // extended style
        control.style = reader.Take<DWORD>();
        control.x = reader.Take<short>();
        control.y = reader.Take<short>();
        control.cx = reader.Take<short>();
        control.cy = reader.Take<short>();
        control.id = reader.Take<DWORD>();
        control.className = reader.NameOrOrdinal();
        control.text = reader.NameOrOrdinal();
        reader.Skip(reader.Take<WORD>());  // creation data
        shape.controls.push_back(control);
    }
    return shape;
}

constexpr WORD kChinese = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);
constexpr WORD kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

TEST_F(HoralinkResources, DialogTemplateInBothLanguagesIsEightPointTahoma) {
    for (const WORD language : {kChinese, kEnglish}) {
        SCOPED_TRACE(language == kChinese ? "Chinese" : "English");
        const std::string bytes =
            Resource(MAKEINTRESOURCEW(5) /* RT_DIALOG */, L"HORALINK", language);
        ASSERT_FALSE(bytes.empty());
        const DialogShape dialog = ReadDialog(bytes);
        EXPECT_EQ(dialog.version, 1) << "DLGTEMPLATEEX";
        EXPECT_EQ(dialog.signature, 0xFFFF);
        const DWORD required = DS_MODALFRAME | DS_CENTER | DS_SETFOREGROUND | DS_SYSMODAL |
                               DS_SETFONT | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU;
        EXPECT_EQ(dialog.style & required, required);
        EXPECT_EQ(dialog.cx, 275);
        EXPECT_EQ(dialog.cy, 263);
        EXPECT_EQ(dialog.caption, L"Orvanta Pro Horalink");
        EXPECT_EQ(dialog.pointSize, 8);
        EXPECT_EQ(dialog.font, L"Tahoma");
    }
}

// The English dialog is the Chinese one with English words: the same
// controls, ids, places and styles, a control larger only where its English
// needs the room.
TEST_F(HoralinkResources, EnglishDialogHasTheChineseOnesControlsInTheirPlaces) {
    const DialogShape chinese =
        ReadDialog(Resource(MAKEINTRESOURCEW(5) /* RT_DIALOG */, L"HORALINK", kChinese));
    const DialogShape english =
        ReadDialog(Resource(MAKEINTRESOURCEW(5) /* RT_DIALOG */, L"HORALINK", kEnglish));
    ASSERT_EQ(english.controls.size(), chinese.controls.size());
    for (size_t i = 0; i < chinese.controls.size(); ++i) {
        const Control& zh = chinese.controls[i];
        const Control& en = english.controls[i];
        SCOPED_TRACE("control " + std::to_string(i) + ", id " + std::to_string(zh.id));
        EXPECT_EQ(en.id, zh.id);
        EXPECT_EQ(en.className, zh.className);
        EXPECT_EQ(en.style, zh.style);
        EXPECT_EQ(en.x, zh.x);
        EXPECT_EQ(en.y, zh.y);
        EXPECT_GE(en.cx, zh.cx);
        EXPECT_GE(en.cy, zh.cy);
    }
}

}  // namespace
