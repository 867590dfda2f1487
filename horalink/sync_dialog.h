// Horalink's one dialog: the server list, the current time and date, sync
// now, cancel sync, close, and the transparency controls.
#pragma once

#include <windows.h>

#include "horalink/logic/texts.h"

namespace horalink {

// Runs the dialog `HORALINK` of the language modally without an owner, with
// the messages of the same language; returns its result.
INT_PTR RunSyncDialog(Language language);

}  // namespace horalink
