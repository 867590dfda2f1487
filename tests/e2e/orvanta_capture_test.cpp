// Screen capture to JPEG of the real Orvanta.exe: the hotkey and the menu
// command, with the save dialog answered as a user would.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "picture_files.h"
#include "fresh_settings_test.h"
#include "program/command_ids.h"
#include "program_driver.h"

namespace {

using driver::TestWindow;

constexpr wchar_t kSaveTitle[] = L"Save captured screen as";
constexpr wchar_t kSaved[] = L"Screen capture file successfully created!";
constexpr wchar_t kFailed[] = L"An error occured saving screen to file.";
constexpr int kFileNameControl = 1148;
// The one-second wait before the capture, and the dialog opening.
constexpr DWORD kDialogTimeoutMs = 20000;
// Encoding the screen as JPEG, and the message that follows.
constexpr DWORD kSaveTimeoutMs = 10000;
// Longer than the save takes: a message that has not come by then does not.
constexpr DWORD kNothingHappensMs = 1500;

bool FileExists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void WriteText(const std::string& path, const std::string& text) {
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

class OrvantaCapture : public RunningOrvantaTest {
  protected:
    void TearDown() override {
        RunningOrvantaTest::TearDown();
        for (const std::string& path : files_) DeleteFileA(path.c_str());
    }

    // A path in the temporary folder, deleted after the test.
    std::string File(const char* name) {
        files_.push_back(driver::TempPath(name));
        DeleteFileA(files_.back().c_str());
        return files_.back();
    }

    std::vector<HWND> SaveDialogs() { return driver::ProcessDialogs(orvanta().Id(), kSaveTitle); }

    HWND WaitForSaveDialog() {
        HWND dialog = nullptr;
        driver::WaitUntil(
            [&] {
                const std::vector<HWND> open = SaveDialogs();
                dialog = open.empty() ? nullptr : open.front();
                return dialog != nullptr;
            },
            kDialogTimeoutMs);
        return dialog;
    }

    // Types the path into the file name box and presses Save.
    static void Answer(HWND dialog, const std::string& path) {
        SendMessageA(GetDlgItem(dialog, kFileNameControl), WM_SETTEXT, 0,
                     reinterpret_cast<LPARAM>(path.c_str()));
        SendMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    }

    // Waits for the message, then closes it.
    bool MessageShownAndClosed(const wchar_t* text) {
        HWND box = nullptr;
        return driver::WaitUntil(
                   [&] { return (box = driver::FindMessageBox(orvanta().Id(), text)) != nullptr; },
                   kSaveTimeoutMs) &&
               driver::AnswerOk(box);
    }

    void PressF8() { driver::PostHotkey(MainWindow(), VK_F8); }

    GdiplusSession gdiplus_;
    std::vector<std::string> files_;
};

// The picture shows the screen a second after the key, before the dialog
// opens: a red window brought to the front just after the key shows in it.
TEST_F(OrvantaCapture, HotkeyCaptureSavesTheScreenAsJpeg) {
    RegisterRedClass();
    TestWindow red(L"Red", WS_OVERLAPPEDWINDOW, kRedWindowClass);
    const POINT centre = ClientCentre(red.Handle());
    const std::string path = File("orvanta-capture.jpg");

    PressF8();
    // The capture waits a second on the main thread, which answers nothing
    // meanwhile: the key has arrived.
    ASSERT_TRUE(
        driver::WaitUntil([&] { return !driver::Responds(MainWindow(), 50); }, kDialogTimeoutMs));
    red.BringToFront();
    const HWND dialog = WaitForSaveDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), MainWindow()) << "the hotkey owns the dialog";
    Answer(dialog, path);
    EXPECT_TRUE(MessageShownAndClosed(kSaved));

    const std::optional<Picture> picture = ReadPicture(path, {centre});
    ASSERT_TRUE(picture) << "no picture at " << path;
    EXPECT_TRUE(picture->isJpeg);
    EXPECT_EQ(picture->width, static_cast<UINT>(GetSystemMetrics(SM_CXSCREEN)));
    EXPECT_EQ(picture->height, static_cast<UINT>(GetSystemMetrics(SM_CYSCREEN)));
    EXPECT_TRUE(IsRed(picture->pixels[0])) << std::hex << "pixel 0x" << picture->pixels[0];
}

TEST_F(OrvantaCapture, CancellingTheDialogWritesNothingAndSaysNothing) {
    const std::string path = File("orvanta-cancelled.jpg");
    PressF8();
    const HWND dialog = WaitForSaveDialog();
    ASSERT_NE(dialog, nullptr);
    SendMessageA(GetDlgItem(dialog, kFileNameControl), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>(path.c_str()));
    SendMessageA(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
    ASSERT_TRUE(driver::WaitUntil([&] { return !IsWindow(dialog); }, kDialogTimeoutMs));

    driver::PumpFor(kNothingHappensMs);  // a message would show within it
    EXPECT_EQ(driver::ProcessWindows(orvanta().Id()), std::vector<HWND>{});
    EXPECT_FALSE(FileExists(path));
}

// No extension is added to a name typed without one. The next capture
// proposes the whole path chosen last: Save alone replaces that file,
// without asking.
TEST_F(OrvantaCapture, NextCaptureProposesThePathChosenLast) {
    const std::string path = File("orvanta-capture-plain");
    File("orvanta-capture-plain.jpg");
    PressF8();
    HWND dialog = WaitForSaveDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(driver::WindowText(GetDlgItem(dialog, kFileNameControl)), L"Captured.jpg");
    Answer(dialog, path);
    ASSERT_TRUE(MessageShownAndClosed(kSaved));
    EXPECT_TRUE(FileExists(path));
    EXPECT_FALSE(FileExists(path + ".jpg"));

    WriteText(path, "not a picture");
    PressF8();
    dialog = WaitForSaveDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(driver::WindowText(GetDlgItem(dialog, kFileNameControl)), L"orvanta-capture-plain");
    SendMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    ASSERT_TRUE(MessageShownAndClosed(kSaved));
    const std::optional<Picture> picture = ReadPicture(path, {{0, 0}});
    ASSERT_TRUE(picture) << "the file was not replaced";
    EXPECT_TRUE(picture->isJpeg);
}

// A file held open without sharing cannot be replaced: the save fails.
TEST_F(OrvantaCapture, FailedSaveShowsTheErrorMessage) {
    const std::string path = File("orvanta-locked.jpg");
    const HANDLE locked = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    PressF8();
    const HWND dialog = WaitForSaveDialog();
    ASSERT_NE(dialog, nullptr);
    Answer(dialog, path);
    EXPECT_TRUE(MessageShownAndClosed(kFailed));
    CloseHandle(locked);
}

// From the menu each capture runs on a thread of its own, with no owner:
// a second capture started while the first one's dialog is open gets its
// own dialog, the program keeps answering, and each capture saves to the
// file chosen in its own dialog.
TEST_F(OrvantaCapture, MenuCapturesRunBesideTheProgramAndApart) {
    const std::string paths[] = {File("orvanta-menu-1.jpg"), File("orvanta-menu-2.jpg")};
    PostMessageA(MainWindow(), WM_COMMAND, orvanta::kCmdCaptureScreen, 0);
    ASSERT_NE(WaitForSaveDialog(), nullptr);
    PostMessageA(MainWindow(), WM_COMMAND, orvanta::kCmdCaptureScreen, 0);
    ASSERT_TRUE(driver::WaitUntil([&] { return SaveDialogs().size() == 2; }, kDialogTimeoutMs));

    EXPECT_TRUE(driver::Responds(MainWindow(), 1000)) << "the main thread is free";
    const std::vector<HWND> dialogs = SaveDialogs();
    const DWORD mainThread = GetWindowThreadProcessId(MainWindow(), nullptr);
    const DWORD dialogThreads[] = {GetWindowThreadProcessId(dialogs[0], nullptr),
                                   GetWindowThreadProcessId(dialogs[1], nullptr)};
    EXPECT_NE(dialogThreads[0], mainThread);
    EXPECT_NE(dialogThreads[1], mainThread);
    EXPECT_NE(dialogThreads[0], dialogThreads[1]);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(GetWindow(dialogs[i], GW_OWNER), nullptr);
        Answer(dialogs[i], paths[i]);
        EXPECT_TRUE(MessageShownAndClosed(kSaved));
    }
    for (const std::string& path : paths) {
        const std::optional<Picture> picture = ReadPicture(path, {{0, 0}});
        ASSERT_TRUE(picture) << "no picture at " << path;
        EXPECT_TRUE(picture->isJpeg);
        EXPECT_EQ(picture->width, static_cast<UINT>(GetSystemMetrics(SM_CXSCREEN)));
    }
}

}  // namespace
