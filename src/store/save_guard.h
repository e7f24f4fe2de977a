// Whether a save may replace a file that could not be read at start-up: the
// user's real file must never be overwritten with defaults behind their back,
// and values the user confirmed must not be lost to a file that was locked
// at the moment.
#pragma once
#include "store/settings.h"  // LoadStatus

// Routine: close, after a drag, end of session. Deliberate: a sheet
// confirmed, a reset, the quick alarm's OK.
enum class SaveReason { Routine, Deliberate };

enum class HoldState {
    Free,     // the record in memory is the file's (or the file is to take it)
    Held,     // the file exists but could not be read: memory holds defaults
    Pending,  // the user confirmed values that could not be written yet
};

struct SaveGuard {
    HoldState state;
};

extern SaveGuard settingsGuard;
extern SaveGuard alarmsGuard;

// Call with the result of every load of the guarded file that replaced the
// record in memory (the start, a reset).
void noteLoad(SaveGuard& guard, LoadStatus status);

// Whether the file is to be read again (at a minute change, before an
// editor opens): only while held; never once the user has confirmed values.
bool rereadDue(const SaveGuard& guard);
// Call with the result of such a read; one that read the file (or found it
// gone) ends the hold and its record replaces the one in memory, one that
// failed leaves everything as it was.
void noteReread(SaveGuard& guard, LoadStatus status);
bool rereadTakesRecord(LoadStatus status);

// Routine saves wait while the file is held; deliberate ones are tried, and
// so is every save of values the user confirmed but which are not written yet.
bool saveAllowed(const SaveGuard& guard, SaveReason reason);
// Call after every save that was allowed. A write ends the hold; a deliberate
// save that could not write leaves the values pending, to be written at a
// later minute (retryDue).
void noteSave(SaveGuard& guard, SaveReason reason, bool wrote);
bool retryDue(const SaveGuard& guard);
