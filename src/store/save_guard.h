// Whether a save may replace a file that could not be read at start-up: the
// user's real file must never be overwritten with defaults behind their back.
#pragma once
#include "store/settings.h"  // LoadStatus

// Routine: close, after a drag, end of session. Deliberate: a sheet
// confirmed, a reset, the quick alarm's OK.
enum class SaveReason { Routine, Deliberate };

struct SaveGuard {
    bool held;  // the file existed but could not be read at load
};

extern SaveGuard settingsGuard;
extern SaveGuard alarmsGuard;

// Call with the result of every load of the guarded file.
void noteLoad(SaveGuard& guard, LoadStatus status);

// Deliberate: the user has set the values on purpose, so the file may take
// them; the hold ends. Routine: only while nothing is held.
bool saveAllowed(SaveGuard& guard, SaveReason reason);
