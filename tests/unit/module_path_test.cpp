#include "program/module_path.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using orvanta::kModulePathSize;
using orvanta::PathBeside;

// The file takes the place of the program's own name, and only a path that
// was read whole and fits is made; otherwise nothing is written.
TEST(ModulePath, PathBesideReplacesTheProgramName) {
    const std::string longFolder = "C:\\" + std::string(115, 'f') + "\\";
    const struct {
        std::string module;
        size_t length;  // what GetModuleFileNameA returned
        size_t pathSize;
        const char* beside;  // null: nothing made
    } cases[] = {
        {"C:\\Orvanta Pro\\Orvanta.exe", 26, kModulePathSize, "C:\\Orvanta Pro\\Horalink.exe"},
        {"C:\\a\\b.c\\Orvanta.exe", 20, kModulePathSize, "C:\\a\\b.c\\Horalink.exe"},
        {"\\Orvanta.exe", 12, kModulePathSize, "\\Horalink.exe"},
        {"Orvanta.exe", 11, kModulePathSize, nullptr},  // no folder
        {"", 0, kModulePathSize, nullptr},              // the path could not be read
        // Filled the whole buffer: cut, so its last "\" may not end its folder.
        {longFolder + "Orvanta.e", kModulePathSize, kModulePathSize, nullptr},
        // Read whole, but the new name does not fit where the old one was.
        {longFolder + "Orv.exe", longFolder.size() + 7, kModulePathSize, nullptr},
        {"C:\\x\\O.exe", 10, sizeof "C:\\x\\Horalink.exe", "C:\\x\\Horalink.exe"},
        {"C:\\x\\O.exe", 10, sizeof "C:\\x\\Horalink.exe" - 1, nullptr},
    };
    for (const auto& c : cases) {
        char module[kModulePathSize] = {};
        c.module.copy(module, sizeof module);
        char path[kModulePathSize];
        std::string(sizeof path - 1, '#').copy(path, sizeof path);
        path[sizeof path - 1] = '\0';
        const bool made = PathBeside(module, c.length, "Horalink.exe", path, c.pathSize);
        const std::string untouched(sizeof path - 1, '#');
        EXPECT_EQ(made, c.beside != nullptr) << c.module;
        EXPECT_EQ(path, c.beside ? std::string(c.beside) : untouched) << c.module;
    }
}

}  // namespace
