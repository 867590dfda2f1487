#include "common/system_libraries.h"

#include <cstring>

namespace libraries {
namespace {

using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);

// Looked up at run time: it is missing where the update that brought it is.
SetDefaultDllDirectoriesFunction FindSetDefaultDllDirectories() {
    return reinterpret_cast<SetDefaultDllDirectoriesFunction>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("kernel32.dll"), "SetDefaultDllDirectories")));
}

}  // namespace

bool SearchOnlySystemFolder() {
    const SetDefaultDllDirectoriesFunction setDirectories = FindSetDefaultDllDirectories();
    return setDirectories && setDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

HMODULE LoadSystemLibrary(const char* name) {
    char path[MAX_PATH];
    const size_t folderLength = GetSystemDirectoryA(path, MAX_PATH);
    const size_t nameLength = std::strlen(name);
    if (folderLength == 0 || folderLength + 1 + nameLength >= MAX_PATH) return nullptr;
    path[folderLength] = '\\';
    std::memcpy(path + folderLength + 1, name, nameLength + 1);
    // The libraries it needs in turn come from the system folder as well:
    // through the restricted search where there is one, else by starting the
    // search in the folder the library itself was loaded from.
    const DWORD search = FindSetDefaultDllDirectories() ? LOAD_LIBRARY_SEARCH_SYSTEM32
                                                        : LOAD_WITH_ALTERED_SEARCH_PATH;
    return LoadLibraryExA(path, nullptr, search);
}

}  // namespace libraries
