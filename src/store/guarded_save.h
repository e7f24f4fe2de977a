// One save of the settings or alarm file, step by step, and the reset of
// either: whole while the record in memory is the file's; otherwise through
// the file, read again with the user's kept changes put over it, taken as
// the live record when the save may take it, and written when there are
// changes. The file's own read and write and the taking of a read record
// are the caller's, handed in as a small table of calls.
#pragma once
#include "store/alarms.h"
#include "store/kept_changes.h"
#include "store/save_guard.h"
#include "store/settings.h"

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
