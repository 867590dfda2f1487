// The program's own full path, read once at start, and the files that lie
// beside it. No system calls.
#pragma once

#include <cstddef>
#include <cstdint>

namespace orvanta {

// The buffer GetModuleFileNameA fills; a path that fills it whole was cut.
constexpr uint32_t kModulePathSize = 128;

// The full path of fileName in the program's folder: the module path up to
// and with its last "\", then fileName. modulePathLength is what
// GetModuleFileNameA returned. False, with nothing written, when that path
// was cut, has no "\", or the result with its NUL needs more than pathSize
// bytes: no file is better than a wrong one.
bool PathBeside(const char* modulePath, size_t modulePathLength, const char* fileName, char* path,
                size_t pathSize);

}  // namespace orvanta
