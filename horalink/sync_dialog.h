// Horalink's one dialog: the server list, the current time and date, sync
// now, cancel sync, close, and the transparency controls.
#pragma once

#include <windows.h>

namespace horalink {

// Runs the dialog `HORALINK` modally without an owner; returns its result.
INT_PTR RunSyncDialog();

}  // namespace horalink
