// Installs, upgrades and removes a package with msiexec as a user would, and
// runs the programs from an unpacked zip. package_in_own_prefix.sh makes the
// packages and a Wine prefix of the test's own, and names them here:
//   ORVANTA_PACKAGE           the package under test (.msi)
//   ORVANTA_PACKAGE_BUILD     its build: win32 or win64
//   ORVANTA_NEWER_PACKAGE     the same build with a higher third version field
//   ORVANTA_PER_USER_PACKAGE  the earlier package that installed per user
//   ORVANTA_UNPACKED          the folder the zip was unpacked into
//   ORVANTA_START_PROGRAMS    "1" where this machine can run the package's programs
#include <windows.h>
#include <msi.h>
#include <msiquery.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "program/command_ids.h"
#include "program_driver.h"
#include "program_version.h"
#include "resources/resource.h"
#include "common/shared_names.h"

namespace {

constexpr DWORD kInstallTimeoutMs = 180000;
constexpr DWORD kShowTimeoutMs = 15000;
constexpr char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr char kRunValue[] = "ORV Pro";
constexpr wchar_t kHoralinkCaption[] = L"Orvanta Pro Horalink";
constexpr int kPhraseFiles = 34;
constexpr int kNoElevationNeeded = 8;
constexpr wchar_t kRefusal[] = L"An earlier Orvanta Pro is installed for this user only.";

std::string Given(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string KnownFolder(int csidl) {
    char path[MAX_PATH] = "";
    SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}

// Program Files for all users: the 32-bit package's folder is the one 32-bit
// programs get, "Program Files (x86)" on 64-bit Windows.
std::string InstallFolder() {
    const bool win32 = Given("ORVANTA_PACKAGE_BUILD") == "win32";
    return KnownFolder(win32 ? CSIDL_PROGRAM_FILESX86 : CSIDL_PROGRAM_FILES) + "\\Orvanta Pro";
}
// Windows Installer puts a per-machine package's shortcuts in the all-users
// Start menu. Wine's keeps the installing user's Start menu as the folder
// even when ALLUSERS is 1 (its log shows both), so under Wine they go there.
bool UnderWine() {
    return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
}
std::string MenuFolder() {
    return KnownFolder(UnderWine() ? CSIDL_PROGRAMS : CSIDL_COMMON_PROGRAMS) + "\\Orvanta Pro";
}
std::string PerUserFolder() {
    return KnownFolder(CSIDL_LOCAL_APPDATA) + "\\Orvanta Pro";
}

bool Exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

int CountFiles(const std::string& pattern) {
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    int count = 0;
    do {
        ++count;
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return count;
}

// A file's bytes; empty when it cannot be read.
std::string FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// msiexec's exit code, silent (/qn); ~0 when it did not start or finish.
DWORD RunMsiexec(const char* action, const std::string& package) {
    std::string commandLine = "msiexec " + std::string(action) + " \"" + package + "\" /qn";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &info)) {
        return ~0u;
    }
    CloseHandle(info.hThread);
    DWORD code = ~0u;
    if (WaitForSingleObject(info.hProcess, kInstallTimeoutMs) == WAIT_OBJECT_0) {
        GetExitCodeProcess(info.hProcess, &code);
    }
    CloseHandle(info.hProcess);
    return code;
}

// A value of the package's Property table, such as its version.
std::string PackageProperty(const std::string& package, const char* name) {
    MSIHANDLE database = 0;
    if (MsiOpenDatabaseA(package.c_str(), MSIDBOPEN_READONLY, &database) != ERROR_SUCCESS)
        return "";
    const std::string query =
        "SELECT `Value` FROM `Property` WHERE `Property` = '" + std::string(name) + "'";
    MSIHANDLE view = 0;
    MSIHANDLE record = 0;
    char value[256] = "";
    DWORD size = sizeof value;
    if (MsiDatabaseOpenViewA(database, query.c_str(), &view) == ERROR_SUCCESS &&
        MsiViewExecute(view, 0) == ERROR_SUCCESS && MsiViewFetch(view, &record) == ERROR_SUCCESS) {
        MsiRecordGetStringA(record, 1, value, &size);
    }
    MsiCloseHandle(record);
    MsiCloseHandle(view);
    MsiCloseHandle(database);
    return value;
}

// The versions of the installed products of the package's name. By name, not
// by upgrade code: Wine's installer loses the upgrade code's registration
// when an upgrade removes the older product.
std::vector<std::string> InstalledVersions(const std::string& package) {
    const std::string name = PackageProperty(package, "ProductName");
    std::vector<std::string> versions;
    char product[39];
    for (DWORD i = 0; MsiEnumProductsA(i, product) == ERROR_SUCCESS; ++i) {
        char installedName[256] = "";
        DWORD nameSize = sizeof installedName;
        char version[64] = "";
        DWORD versionSize = sizeof version;
        MsiGetProductInfoA(product, INSTALLPROPERTY_INSTALLEDPRODUCTNAME, installedName, &nameSize);
        MsiGetProductInfoA(product, INSTALLPROPERTY_VERSIONSTRING, version, &versionSize);
        if (name == installedName) versions.push_back(version);
    }
    return versions;
}

std::string FileVersion(const std::string& path) {
    DWORD ignored = 0;
    std::vector<BYTE> block(GetFileVersionInfoSizeA(path.c_str(), &ignored));
    VS_FIXEDFILEINFO* info = nullptr;
    UINT size = 0;
    if (block.empty() || !GetFileVersionInfoA(path.c_str(), 0, block.size(), block.data()) ||
        !VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&info), &size)) {
        return "";
    }
    return std::to_string(HIWORD(info->dwFileVersionMS)) + "." +
           std::to_string(LOWORD(info->dwFileVersionMS)) + "." +
           std::to_string(HIWORD(info->dwFileVersionLS));
}

// The package's "word count" summary: its bit 8 says it installs without
// administrator rights.
int SummaryWordCount(const std::string& package) {
    MSIHANDLE summary = 0;
    INT count = -1;
    if (MsiGetSummaryInformationA(0, package.c_str(), 0, &summary) == ERROR_SUCCESS) {
        UINT type = 0;
        MsiSummaryInfoGetPropertyA(summary, PIDSI_WORDCOUNT, &type, &count, nullptr, nullptr,
                                   nullptr);
        MsiCloseHandle(summary);
    }
    return count;
}

std::optional<std::string> RunValue() {
    char value[MAX_PATH];
    DWORD size = sizeof value;
    if (RegGetValueA(HKEY_CURRENT_USER, kRunKey, kRunValue, RRF_RT_REG_SZ, nullptr, value, &size) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::string(value);
}

bool SettingsKeyExists() {
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, settings::kSettingsKeyPath, 0, KEY_READ, &key) != 0) {
        return false;
    }
    RegCloseKey(key);
    return true;
}

bool StartPrograms() {
    return Given("ORVANTA_START_PROGRAMS") == "1";
}

// Starts Orvanta from this path; null when its main window does not appear.
HWND StartOrvanta(driver::Program& orvanta) {
    HWND main = nullptr;
    if (!orvanta.Started()) return nullptr;
    driver::WaitUntil([&] { return (main = FindWindowA(names::kOrvantaWindow, nullptr)); },
                      kShowTimeoutMs);
    return main;
}

void ExitOrvanta(driver::Program& orvanta, HWND main) {
    PostMessageA(main, WM_COMMAND, orvanta::kCmdExit, 0);
    EXPECT_TRUE(orvanta.WaitForExit(kShowTimeoutMs).has_value());
}

// The about box's version line, read from the running program.
std::wstring AboutVersionLine(driver::Program& orvanta, HWND main) {
    PostMessageA(main, WM_COMMAND, orvanta::kCmdAbout, 0);
    HWND about = nullptr;
    driver::WaitUntil(
        [&] {
            const auto dialogs = driver::ProcessDialogs(orvanta.Id(), nullptr);
            about = dialogs.empty() ? nullptr : dialogs.front();
            return about != nullptr;
        },
        kShowTimeoutMs);
    const std::wstring line = driver::WindowText(GetDlgItem(about, IDC_ABOUT_VERSION));
    SendMessageA(GetDlgItem(about, IDC_ABOUT_CLOSE), BM_CLICK, 0, 0);
    return line;
}

class Package : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(package_.empty()) << "ORVANTA_PACKAGE names no package";
        driver::DeleteSettingsKey();
        RegDeleteKeyValueA(HKEY_CURRENT_USER, kRunKey, kRunValue);
    }

    const std::string package_ = Given("ORVANTA_PACKAGE");
};

// The installed program, started as the user would from the Start menu's
// target, turns on "Start With Windows"; the uninstall then takes away the
// files, the shortcuts and that Run value, and leaves the settings.
TEST_F(Package, InstallsEverythingAndUninstallLeavesOnlyTheSettings) {
    ASSERT_EQ(RunMsiexec("/i", package_), 0u);
    const std::string folder = InstallFolder();
    EXPECT_TRUE(Exists(folder + "\\Orvanta.exe"));
    EXPECT_TRUE(Exists(folder + "\\Horalink.exe"));
    EXPECT_TRUE(Exists(folder + "\\README.txt"));
    // The user guide, which package_in_own_prefix.sh checked in the zip.
    EXPECT_EQ(FileBytes(folder + "\\README.txt"),
              FileBytes(Given("ORVANTA_UNPACKED") + "\\README.txt"))
        << "the installed README.txt is not the zip's";
    EXPECT_EQ(CountFiles(folder + "\\male\\*.wav") + CountFiles(folder + "\\female\\*.wav"),
              kPhraseFiles);
    EXPECT_TRUE(Exists(MenuFolder() + "\\Orvanta Pro.lnk"));
    EXPECT_TRUE(Exists(MenuFolder() + "\\Horalink.lnk"));
    EXPECT_EQ(PackageProperty(package_, "ProductVersion"), ORVANTA_VERSION_TEXT);
    EXPECT_EQ(PackageProperty(package_, "ALLUSERS"), "1");
    EXPECT_EQ(SummaryWordCount(package_) & kNoElevationNeeded, 0)
        << "it asks for administrator rights";
    EXPECT_EQ(InstalledVersions(package_), std::vector<std::string>{ORVANTA_VERSION_TEXT});
    EXPECT_EQ(FileVersion(folder + "\\Orvanta.exe"), ORVANTA_VERSION_TEXT);
    EXPECT_EQ(FileVersion(folder + "\\Horalink.exe"), ORVANTA_VERSION_TEXT);

    if (StartPrograms()) {
        driver::Program orvanta(folder + "\\Orvanta.exe");
        const HWND main = StartOrvanta(orvanta);
        ASSERT_NE(main, nullptr) << "the installed Orvanta.exe shows no main window";
        EXPECT_NE(AboutVersionLine(orvanta, main).find(L"version " ORVANTA_VERSION_TEXT L","),
                  std::wstring::npos);
        PostMessageA(main, WM_COMMAND, orvanta::kCmdStartWithWindows, 0);
        EXPECT_TRUE(driver::WaitUntil([] { return RunValue().has_value(); }, kShowTimeoutMs));
        EXPECT_EQ(RunValue().value_or(""), "\"" + folder + "\\Orvanta.exe\"");
        ExitOrvanta(orvanta, main);
    } else {
        // What "Start With Windows" and any setting would have written.
        ASSERT_EQ(RegSetKeyValueA(HKEY_CURRENT_USER, kRunKey, kRunValue, REG_SZ, "\"x\"", 4), 0);
        driver::SetDword("Trans", 1);
    }
    ASSERT_TRUE(SettingsKeyExists());

    ASSERT_EQ(RunMsiexec("/x", package_), 0u);
    EXPECT_FALSE(Exists(folder));
    EXPECT_FALSE(Exists(MenuFolder()));
    EXPECT_FALSE(RunValue().has_value());
    EXPECT_TRUE(SettingsKeyExists()) << "the settings stay for a later install";
    EXPECT_TRUE(InstalledVersions(package_).empty());
}

// Windows Installer compares three version fields: the newer package differs
// in the third and takes the older one's place.
TEST_F(Package, NewerVersionReplacesTheOlder) {
    const std::string newer = Given("ORVANTA_NEWER_PACKAGE");
    const std::string newerVersion = PackageProperty(newer, "ProductVersion");
    ASSERT_FALSE(newerVersion.empty()) << "ORVANTA_NEWER_PACKAGE names no package";
    ASSERT_NE(newerVersion, ORVANTA_VERSION_TEXT);

    ASSERT_EQ(RunMsiexec("/i", package_), 0u);
    ASSERT_EQ(RunMsiexec("/i", newer), 0u);
    EXPECT_EQ(InstalledVersions(package_), std::vector<std::string>{newerVersion});
    EXPECT_EQ(FileVersion(InstallFolder() + "\\Orvanta.exe"), newerVersion);
    EXPECT_TRUE(Exists(MenuFolder() + "\\Orvanta Pro.lnk"));

    ASSERT_EQ(RunMsiexec("/x", newer), 0u);
    EXPECT_TRUE(InstalledVersions(package_).empty());
    EXPECT_FALSE(Exists(InstallFolder()));
}

// The earlier package installed per user, into a folder every program the
// user runs can change. This one cannot take its place, so it refuses to go
// beside it and says how to remove it; once that is done it installs.
TEST_F(Package, RefusesBesideTheEarlierPerUserPackage) {
    const std::string perUser = Given("ORVANTA_PER_USER_PACKAGE");
    ASSERT_EQ(RunMsiexec("/i", perUser), 0u);
    ASSERT_TRUE(Exists(PerUserFolder() + "\\Horalink.exe"));
    // What "Start With Windows" wrote for the per-user copy.
    const std::string perUserProgram = "\"" + PerUserFolder() + "\\Orvanta.exe\"";
    ASSERT_EQ(RegSetKeyValueA(HKEY_CURRENT_USER, kRunKey, kRunValue, REG_SZ, perUserProgram.c_str(),
                              perUserProgram.size() + 1),
              0);

    // With the basic user interface, as from a double click, the refusal is
    // shown and the install fails.
    char system[MAX_PATH] = "";
    GetSystemDirectoryA(system, sizeof system);
    driver::Program msiexec(std::string(system) + "\\msiexec.exe", "/i \"" + package_ + "\" /qb");
    const HWND box = driver::WaitForMessageBox(msiexec.Id(), nullptr, kShowTimeoutMs);
    ASSERT_NE(box, nullptr) << "the refusal is not shown";
    EXPECT_NE(driver::MessageBoxText(box).find(kRefusal), std::wstring::npos);
    EXPECT_TRUE(driver::AnswerOk(box));
    EXPECT_NE(msiexec.WaitForExit(kInstallTimeoutMs).value_or(0), 0u);
    EXPECT_FALSE(Exists(InstallFolder()));
    EXPECT_EQ(InstalledVersions(package_).size(), 1u) << "only the per-user product";

    ASSERT_EQ(RunMsiexec("/x", perUser), 0u);
    EXPECT_FALSE(Exists(PerUserFolder()));
    EXPECT_FALSE(RunValue().has_value()) << "its removal takes the Run value with it";
    ASSERT_EQ(RunMsiexec("/i", package_), 0u);
    EXPECT_TRUE(Exists(InstallFolder() + "\\Horalink.exe"));
    ASSERT_EQ(RunMsiexec("/x", package_), 0u);
    EXPECT_TRUE(InstalledVersions(package_).empty());
}

// Both programs are ANSI and keep a 128-byte module path: Orvanta starts
// Horalink from it. The folder has spaces and letters of the ANSI code page
// beyond ASCII.
TEST_F(Package, UnpackedZipRunsFromAFolderWithAccentedLetters) {
    if (!StartPrograms()) GTEST_SKIP() << "this machine cannot run the package's programs";
    const std::wstring folder = L"C:\\Orvanta Pro 7.2 Caf\u00e9 M\u00fcller";
    const std::string unpacked = Given("ORVANTA_UNPACKED");
    ASSERT_TRUE(
        MoveFileExW(driver::Widen(unpacked).c_str(), folder.c_str(), MOVEFILE_REPLACE_EXISTING));
    const std::wstring wideProgram = folder + L"\\Orvanta.exe";
    char program[MAX_PATH] = "";
    BOOL lostLetters = FALSE;
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wideProgram.c_str(), -1, program,
                        sizeof program, nullptr, &lostLetters);
    ASSERT_FALSE(lostLetters) << "the ANSI code page " << GetACP() << " has no \u00e9 or \u00fc";
    ASSERT_LT(strlen(program), 128u);

    driver::Program orvanta(program);
    const HWND main = StartOrvanta(orvanta);
    ASSERT_NE(main, nullptr) << "Orvanta.exe did not start from " << program;
    PostMessageA(main, WM_COMMAND, orvanta::kCmdRunHoralink, 0);
    EXPECT_TRUE(driver::WaitUntil([] { return FindWindowW(nullptr, kHoralinkCaption) != nullptr; },
                                  kShowTimeoutMs))
        << "Orvanta did not start Horalink from its own folder";
    driver::Program horalink(driver::FindProcess("Horalink.exe"));
    ExitOrvanta(orvanta, main);
}

}  // namespace
