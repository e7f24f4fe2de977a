// The course of one save of the settings or alarm file, and the reset of
// either. The user's real file must never be replaced by a record it was
// not read into, and values the user confirmed must not be lost to a file
// that was locked at the moment: while the record in memory is the file's,
// a save writes it whole; while it is not (the file could not be read at
// start-up, or a save of confirmed values failed), what the user confirms is
// kept as changes (store/kept_changes.h), and a save reads the file again,
// puts them over it, takes the result as the live record when the save may
// take it, and writes it when there are changes. How each save goes is
// decided first, without the file (planSave); the file's own read and write
// and the taking of a read record are the caller's, handed in as a small
// table of calls.
#pragma once
#include "store/alarms.h"
#include "store/kept_changes.h"
#include "store/settings.h"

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

// The platform's part of a save of the settings file; `context` goes to
// each call as it is.
struct SettingsFileCalls {
    void* context;
    // Reads the file into `record`, as readSettingsFile does: Loaded when it
    // was read, Missing when there is none (and none is made).
    LoadStatus (*load)(void* context, ClockSettings& record, int attempts);
    // Writes `record` as the file's 17 keys; false when the file is as it was.
    bool (*save)(void* context, const ClockSettings& record, int attempts);
    // Makes `read` (the file's record with the kept changes over it) the live
    // record, as a start would take it: corrected, with its look and place.
    void (*take)(void* context, const ClockSettings& read);
};

// The same for the alarm file.
struct AlarmFileCalls {
    void* context;
    LoadStatus (*load)(void* context, AlarmTable& table, int attempts);
    bool (*save)(void* context, const AlarmTable& table, int attempts);
    void (*take)(void* context, const AlarmTable& read);
};

// Saves the settings as `reason` asks (see planSave; the settings are
// written at every save), `live` being the record the clock runs on (the
// one `take` replaces: a merge that was taken is written as the take left
// it, corrections and all) and `kept` what the user confirmed that the file
// does not hold yet. A write forgets the kept changes; the guard notes how
// the save went. While a dialog is open nothing is taken. True when nothing
// the user confirmed is left unwritten.
bool saveGuardedSettings(const SettingsFileCalls& calls, const ClockSettings& live, SettingsChanges& kept,
                         SaveGuard& guard, SaveReason reason, bool dialogOpen, int attempts);

// Saves the alarm table likewise; it is written only with changes, or at a
// confirmed save.
bool saveGuardedAlarms(const AlarmFileCalls& calls, const AlarmTable& live, AlarmChanges& kept, SaveGuard& guard,
                       SaveReason reason, bool dialogOpen, int attempts);

// A reset, once its file has been deleted or could not be: every setting
// takes its in-memory default and is kept as a change (a reset changes
// everything), so that the save that follows writes them all, and a file
// that refuses them gets them later, as any confirmed change. Another
// program may hold the file so that it can still be read but not deleted;
// what it holds then is no longer what the user wants. The guard stays as
// it is: whether the file is read again first, every field goes over it.
void resetGuardedSettings(ClockSettings& live, SettingsChanges& kept, bool layeredAvailable);

// The same for the alarms: the cleared table.
void resetGuardedAlarms(AlarmTable& live, AlarmChanges& kept);
