// Where the programs' libraries come from. A library loaded by a bare name is
// looked for in the program's own folder first, and that folder may be one
// any program can write to (a downloads folder holding the unpacked zip): a
// file named like a system library dropped there would run inside the
// program, with Horalink's administrator rights too.
#pragma once

#include <windows.h>

namespace libraries {

// Makes the system folder the only place a library loaded by name, by these
// programs or by the system's own libraries on their behalf, is looked for.
// Called first thing at start. Windows without SetDefaultDllDirectories
// (Vista, and 7 without its update) keeps its search order and answers false.
bool SearchOnlySystemFolder();

// The named system library (such as "winmm.dll"), loaded by its full path in
// the system folder; null when it cannot be loaded.
HMODULE LoadSystemLibrary(const char* name);

}  // namespace libraries
