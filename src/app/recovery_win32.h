// Recovery files: what a close that cannot ask the user (a close from
// another program, the end of the session) leaves of the changes its files
// still refused, one file for each in "%LOCALAPPDATA%\Mirvane\" (see
// store/recovery.h), and how the next start takes them up. The files' paths
// are those the clock runs with (appState.iniPath, appState.alarmPath).
#pragma once

#include <cstddef>

// For each file whose confirmed changes still wait, its recovery file, now:
// after a close's last attempt (finishFiles), or as the session is about to
// end.
void keepWaitingChanges();

// Right after the file's load at start: its recovery file, when there is
// one that names this very file. The running record takes its values at
// once and they are kept as this run's own changes, put over the file as
// soon as it can be read and written. A damaged one is deleted; one that
// names another file is left for its own clock.
void takeRecoveredSettings();
void takeRecoveredAlarms();

// After a save: the recovery file of a file whose changes are all in it now
// is deleted.
void settleRecovery();

// After a confirmed save that could not write: a recovery file this run
// took or wrote is written again with every change kept now, so that a
// clock ended without a close (killed, the power cut) leaves the newest
// values, not older ones, for the next start.
void keepRecoveryInStep();

// 終了's はい: the user gives the changes up, and with them the recovery
// files this run read or wrote.
void dropRecovery();

// Where the recovery file of the file at `filePath` lies (its folder is not
// made). False, with `out` empty, when there is no such path.
bool recoveryFileFor(const wchar_t* filePath, wchar_t* out, size_t outCount);
