// How a save treats a file that could not be read at start-up, or whose
// save of confirmed values failed: the user's real file must never be
// replaced by a record it was not read into, and values the user confirmed
// must not be lost to a file that was locked at the moment. While the record
// in memory is not the file's, what the user confirms is kept as changes
// (store/kept_changes.h), and a save reads the file and puts them over it.
#pragma once
#include "store/settings.h"  // LoadStatus

// Routine: a minute change, a drag, the re-read before an editor opens.
// Deliberate: a sheet confirmed, a reset, the quick alarm's OK. Final: the
// last attempt as the clock ends (a close, the end of the session).
enum class SaveReason { Routine, Deliberate, Final };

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

// Whether the record in memory is not known to be the file's, so that a save
// reads the file and puts the kept changes over it.
bool mergeDue(const SaveGuard& guard);

// Whether a minute change tries the file again: its record is not the
// file's, or confirmed changes are not in it yet (a free file that was held
// when a drag's minute saved it), until the file has them.
bool catchUpDue(const SaveGuard& guard, bool changesKept);

enum class SaveRoute {
    Skip,        // nothing is read or written
    WriteWhole,  // the record in memory replaces the file's values
    Merge,       // the file is read, the kept changes put over it, and written if there are any
};

struct SavePlan {
    SaveRoute route;
    bool take;  // a merged record becomes the live one, as a start would take it
};

// How a save goes. `everySave`: the file is written at every save, changed
// or not (the settings, at each close and after a drag); otherwise only with
// changes (the alarms). `changesKept`: confirmed changes are not in the file
// yet. While a dialog of the clock is open nothing is taken from the file, since
// the dialog works on the record in memory; the last attempt takes nothing
// either, as nothing is left to show it.
SavePlan planSave(const SaveGuard& guard, SaveReason reason, bool everySave, bool changesKept, bool dialogOpen);

// Call after every save that was not skipped. `recordIsFile`: the record in
// memory is now what the file holds (a whole write, or a merge that was
// taken). `changesUnwritten`: confirmed changes are still not in the file.
void noteSave(SaveGuard& guard, SaveReason reason, bool recordIsFile, bool changesUnwritten);
