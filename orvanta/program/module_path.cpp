/*
 * Builds the path of a file in the program's own folder from the module path, working only on
 * buffers.
 */
#include "program/module_path.h"

#include <cstring>

namespace orvanta {

bool PathBeside(const char* modulePath, size_t modulePathLength, const char* fileName, char* path,
                size_t pathSize) {
    if (modulePathLength == 0 || modulePathLength >= kModulePathSize) return false;
    size_t folderLength = 0;  // with its "\"
    for (size_t i = 0; i < modulePathLength; ++i) {
        if (modulePath[i] == '\\') folderLength = i + 1;
    }
    const size_t nameSize = std::strlen(fileName) + 1;
    // Example: for "C:\Apps\clock.exe" the last "\" is at index 7, so folderLength is 8. With
    // "help.txt", nameSize is 9, and the result needs 17 bytes.
    if (folderLength == 0 || folderLength + nameSize > pathSize) return false;
    std::memcpy(path, modulePath, folderLength);
    std::memcpy(path + folderLength, fileName, nameSize);
    return true;
}

}  // namespace orvanta
