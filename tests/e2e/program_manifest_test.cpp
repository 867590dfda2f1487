// What both programs tell Windows in their manifests: the versions of
// Windows they were made for, and that they measure every window at its
// monitor's DPI, so Windows neither stretches them nor shrinks their screen.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "program_driver.h"

namespace {

// The manifest embedded as resource type 24, id 1; empty when missing.
std::string EmbeddedManifest(const char* program) {
    const HMODULE module = LoadLibraryExA(driver::BesideThisProgram(program).c_str(), nullptr,
                                          LOAD_LIBRARY_AS_DATAFILE);
    if (!module) return "";
    std::string manifest;
    if (const HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24))) {
        const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
        manifest.assign(bytes, SizeofResource(module, found));
    }
    FreeLibrary(module);
    return manifest;
}

TEST(ProgramManifest, NamesTheSupportedWindowsAndDeclaresDpiAwareness) {
    const char* const entries[] = {
        "<supportedOS Id=\"{e2011457-1546-43c5-a5fe-008deee3d3f0}\"/>",  // Vista
        "<supportedOS Id=\"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}\"/>",  // 7
        "<supportedOS Id=\"{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}\"/>",  // 8
        "<supportedOS Id=\"{1f676c76-80e1-4239-95bb-83d0f6d0da78}\"/>",  // 8.1
        "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>",  // 10 and 11
        "<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true</dpiAware>",
        "<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
        "PerMonitorV2, System</dpiAwareness>",
    };
    for (const char* program : {"Orvanta.exe", "Horalink.exe"}) {
        const std::string manifest = EmbeddedManifest(program);
        ASSERT_FALSE(manifest.empty()) << program;
        for (const char* entry : entries) {
            EXPECT_NE(manifest.find(entry), std::string::npos) << program << " lacks " << entry;
        }
    }
}

}  // namespace
