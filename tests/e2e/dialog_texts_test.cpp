// Every dialog of both programs shows the whole of every text its template
// gives, and no two of its controls answer the same Alt+letter: each dialog
// resource, in each of its languages, is made by the dialog manager in this
// process, at the DPI Wine draws at (the tests run at 96 and at 144); each
// static text, button, check box and radio button is measured in its own
// font against its own size, and its underlined letter read.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cwctype>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "program_driver.h"

namespace {

// Wine's substitute fonts only approximate Windows' own: a text may reach
// this far past its control, in pixels at 96 DPI.
constexpr int kSlack = 2;
// A push button's frame and the room the system keeps inside it.
constexpr int kButtonPadding = 6;
// The gap between a check box's or radio button's box and its text.
constexpr int kBoxGap = 4;
// A group box's text starts this far in and keeps as much to its right.
constexpr int kGroupTextInset = 8;

struct Template {
    std::string program;
    std::wstring name;
    WORD language;
};

BOOL CALLBACK CollectLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR found) {
    reinterpret_cast<std::vector<WORD>*>(found)->push_back(language);
    return TRUE;
}

BOOL CALLBACK CollectName(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR found) {
    auto* templates = reinterpret_cast<std::vector<Template>*>(found);
    const std::wstring named = IS_INTRESOURCE(name)
                                   ? L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(name))
                                   : std::wstring(name);
    std::vector<WORD> languages;
    EnumResourceLanguagesW(module, type, name, CollectLanguage,
                           reinterpret_cast<LONG_PTR>(&languages));
    for (const WORD language : languages) templates->push_back({"", named, language});
    return TRUE;
}

std::vector<Template> DialogTemplates(const std::string& program) {
    std::vector<Template> templates;
    const HMODULE module =
        LoadLibraryExA(driver::BesideThisProgram(program.c_str()).c_str(), nullptr,
                       LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module) return templates;
    EnumResourceNamesW(module, reinterpret_cast<LPCWSTR>(RT_DIALOG), CollectName,
                       reinterpret_cast<LONG_PTR>(&templates));
    FreeLibrary(module);
    for (Template& t : templates) t.program = program;
    return templates;
}

INT_PTR CALLBACK Untouched(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 63);
    return name;
}

// The text's extent in the control's font: one line, or wrapped into the
// given width.
SIZE TextExtent(HWND control, const std::wstring& text, int wrapWidth, UINT prefixFlag) {
    const HDC dc = GetDC(control);
    const HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    RECT box = {0, 0, wrapWidth, 0};
    const UINT wrap = wrapWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
              DT_CALCRECT | wrap | prefixFlag);
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    return {box.right - box.left, box.bottom - box.top};
}

// What of the control's text does not show, in words; empty when it all does.
std::string Overflow(HWND control, int slack) {
    // Spaces at the end show nothing.
    std::wstring text = driver::WindowText(control);
    text.erase(text.find_last_not_of(L' ') + 1);
    if (text.empty()) return "";
    RECT size;
    GetClientRect(control, &size);
    const int width = size.right;
    const int height = size.bottom;
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    const std::wstring kind = ClassOf(control);
    int room = width;
    SIZE extent = {};
    if (kind == L"Static") {
        const LONG type = style & SS_TYPEMASK;
        const UINT prefix = style & SS_NOPREFIX ? DT_NOPREFIX : 0;
        if (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT) {
            // A word longer than the width runs past it; the lines, below it.
            extent = TextExtent(control, text, width, prefix);
            if (extent.cy > height + slack) {
                return "wraps to " + std::to_string(extent.cy) + " pixels in " +
                       std::to_string(height);
            }
        } else if (type == SS_LEFTNOWORDWRAP || type == SS_SIMPLE) {
            extent = TextExtent(control, text, 0, prefix);
        } else {
            return "";
        }
    } else if (kind == L"Button") {
        const LONG type = style & BS_TYPEMASK;
        const bool box =
            !(style & BS_PUSHLIKE) &&
            (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
             type == BS_AUTO3STATE || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON);
        if (type == BS_GROUPBOX) {
            room = width - 2 * kGroupTextInset;
        } else if (box) {
            room = width - GetSystemMetrics(SM_CXMENUCHECK) - kBoxGap;
        } else if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || (style & BS_PUSHLIKE)) {
            room = width - kButtonPadding;
        } else {
            return "";
        }
        if (style & BS_MULTILINE) {
            extent = TextExtent(control, text, room, 0);
            if (extent.cy > height + slack) {
                return "wraps to " + std::to_string(extent.cy) + " pixels in " +
                       std::to_string(height);
            }
        } else {
            extent = TextExtent(control, text, 0, 0);
        }
    } else {
        return "";
    }
    if (extent.cx > room + slack) {
        return std::to_string(extent.cx) + " pixels wide in " + std::to_string(room);
    }
    return "";
}

std::string Described(const Template& t) {
    std::ostringstream out;
    out << t.program << " " << driver::Narrow(t.name) << " language 0x" << std::hex << t.language;
    return out.str();
}

// Makes every dialog template of both programs, hidden, and hands each to
// the check with the template it came from.
void ForEveryTemplate(const std::function<void(const Template&, HWND dialog)>& check) {
    INITCOMMONCONTROLSEX classes = {sizeof classes, 0xFFFF};
    InitCommonControlsEx(&classes);
    std::vector<Template> templates = DialogTemplates("Orvanta.exe");
    const std::vector<Template> horalink = DialogTemplates("Horalink.exe");
    templates.insert(templates.end(), horalink.begin(), horalink.end());
    ASSERT_GE(templates.size(), 19u)
        << "every dialog of both programs, Horalink's in two languages";

    for (const Template& t : templates) {
        const HMODULE module =
            LoadLibraryExA(driver::BesideThisProgram(t.program.c_str()).c_str(), nullptr,
                           LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(module, nullptr);
        const wchar_t* name =
            t.name[0] == L'#' ? MAKEINTRESOURCEW(std::stoi(t.name.substr(1))) : t.name.c_str();
        const HRSRC found =
            FindResourceExW(module, reinterpret_cast<LPCWSTR>(RT_DIALOG), name, t.language);
        const auto* shape =
            found ? static_cast<const DLGTEMPLATE*>(LockResource(LoadResource(module, found)))
                  : nullptr;
        ASSERT_NE(shape, nullptr);
        // Made hidden: the template's own WS_VISIBLE is taken away.
        const HWND dialog =
            CreateDialogIndirectParamW(GetModuleHandleW(nullptr), shape, nullptr, Untouched, 0);
        ASSERT_NE(dialog, nullptr) << driver::Narrow(t.name);
        ShowWindow(dialog, SW_HIDE);
        check(t, dialog);
        DestroyWindow(dialog);
        FreeLibrary(module);
    }
}

TEST(DialogTexts, EveryTemplateTextFitsItsControl) {
    const HDC screen = GetDC(nullptr);
    const int dots = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    const int slack = MulDiv(kSlack, dots, 96);

    ForEveryTemplate([&](const Template& t, HWND dialog) {
        for (HWND control = GetWindow(dialog, GW_CHILD); control;
             control = GetWindow(control, GW_HWNDNEXT)) {
            const std::string overflow = Overflow(control, slack);
            EXPECT_EQ(overflow, "")
                << Described(t) << ", control " << GetDlgCtrlID(control) << " \""
                << driver::Narrow(driver::WindowText(control)) << "\" at " << dots << " DPI";
        }
    });
}

// The letter after a single "&" ("&&" shows an "&"), in lower case; none for
// a control that shows its text without underlining one.
std::optional<wchar_t> Mnemonic(HWND control) {
    const std::wstring kind = ClassOf(control);
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    if (kind != L"Button" && kind != L"Static") return std::nullopt;
    if (kind == L"Static" && (style & SS_NOPREFIX)) return std::nullopt;
    const std::wstring text = driver::WindowText(control);
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != L'&') continue;
        if (text[i + 1] != L'&') return static_cast<wchar_t>(std::towlower(text[i + 1]));
        ++i;
    }
    return std::nullopt;
}

// Alt with a letter that two controls share would reach only the first: the
// user could never press the other with it.
TEST(DialogTexts, NoTwoControlsOfADialogShareAnUnderlinedLetter) {
    ForEveryTemplate([](const Template& t, HWND dialog) {
        std::map<wchar_t, std::vector<std::string>> owners;
        for (HWND control = GetWindow(dialog, GW_CHILD); control;
             control = GetWindow(control, GW_HWNDNEXT)) {
            if (const auto letter = Mnemonic(control)) {
                owners[*letter].push_back(driver::Narrow(driver::WindowText(control)));
            }
        }
        for (const auto& [letter, texts] : owners) {
            std::string named;
            for (const std::string& text : texts) named += " \"" + text + "\"";
            EXPECT_EQ(texts.size(), 1u)
                << Described(t) << ": Alt+" << driver::Narrow(std::wstring(1, letter)) << " on"
                << named;
        }
    });
}

}  // namespace
