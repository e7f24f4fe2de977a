// The saves of the settings and alarm files. While the clock's record is the
// file's, a save writes it whole; while it is not (the file was held by
// another program when it was read, or confirmed values could not be
// written), what the user confirms is kept as changes, and each save reads
// the file again, puts the changes over it, takes the result and writes it.
#pragma once
#include <windows.h>

#include "store/alarms.h"
#include "store/guarded_save.h"
#include "store/kept_changes.h"
#include "store/settings.h"

// Takes the window's left and top edges into the live settings' X/Y (a drag
// counts as a change of them) and saves the settings as `reason` asks (see
// planSave). True when nothing the user confirmed is left unwritten. Leaves
// `moved` alone; callers that need it cleared clear it.
bool savePositionAndSettings(HWND window, SaveReason reason, int attempts = LoadAttempts);

// Saves the alarm table as `reason` asks, likewise.
bool saveAlarms(SaveReason reason, int attempts = LoadAttempts);

// The settings the user confirmed, saved on purpose with the window's place:
// they may replace a file that could not be read at start-up. A save that
// could not write says so, once; the changes stay and are written at a later
// minute; `moved` is cleared. This form saves what is kept already (a reset
// keeps every field).
void saveConfirmedSettings(HWND window);

// After a dialog of the settings wrote the live record: each field among
// `fields`, the dialog's own set, whose value differs from what the dialog
// showed (`shown`, taken before it opened) is kept until the file has it;
// then the settings are saved as above.
void saveConfirmedSettings(HWND window, const ClockSettings& shown, SettingsFields fields);

// The same for the alarm table: as it is kept (a reset), or with the rows'
// fields the alarm sheet changed against what it showed.
void saveConfirmedAlarms(HWND window);
void saveConfirmedAlarms(HWND window, const AlarmTable& shown);

// Right before 各種設定 or 簡易アラーム opens: the settings file, with the
// usual retries, while the record is not the file's. What is read takes
// effect silently, with the kept changes over it.
void rereadHeldSettings(HWND window);

// Right before アラーム設定 opens: the alarm file, likewise.
void rereadHeldAlarms();

// At a minute change, before its alarm scan: one attempt at each file whose
// record is not the file's (unless a dialog of the clock is open), and at
// each whose confirmed changes are not in it yet.
void catchUpHeldFiles(HWND window);

// The last attempt at both files as the clock ends: the settings are saved as
// at every close, the alarms only while confirmed changes wait; nothing is
// taken from the files. What is still not written tells
// settingsChangesWaiting and alarmChangesWaiting (app/app_state.h).
void finishFiles(HWND window);

// A new clock window starts with no changes kept.
void forgetKeptChanges();
