// "Start With Windows": an entry in the user's Run key.
#pragma once

namespace utilities {

// Writes the Run entry (on) or deletes it (off). False when the Run key
// could not be opened, so nothing changed.
bool SetStartWithWindows(bool on);

}  // namespace utilities
