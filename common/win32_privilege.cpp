/*
 * Enables one named privilege in this process's token, doing nothing when the token cannot be
 * opened or the name has no LUID.
 */
#include "common/win32_privilege.h"

#include <windows.h>

#include "common/win32_handles.h"

namespace privilege {

void Enable(const char* name) {
    // Closed when it leaves scope, on every return path.
    win32::KernelHandle token;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY,
                          token.out())) {
        return;
    }
    TOKEN_PRIVILEGES privileges = {};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    if (LookupPrivilegeValueA(nullptr, name, &privileges.Privileges[0].Luid)) {
        AdjustTokenPrivileges(token.get(), FALSE, &privileges, 0, nullptr, nullptr);
    }
}

}  // namespace privilege
