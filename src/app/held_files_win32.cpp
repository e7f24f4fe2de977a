// The saves of the settings and alarm files: their course is the store's
// guarded save; this layer hands it the real files, the window's place, the
// taking of a read record with its relayout and tray changes, and the notice
// of a confirmed save that could not write.
#include "app/held_files_win32.h"

#include "app/app_state.h"
#include "app/data_folder_win32.h"
#include "app/face_window_win32.h"
#include "app/notice_win32.h"
#include "app/path_message_win32.h"
#include "app/recovery_win32.h"
#include "app/save_failure.h"
#include "app/settings_change.h"
#include "app/tray_icon_win32.h"
#include "app/window_rules.h"
#include "store/alarms.h"
#include "store/file_io.h"
#include "store/guarded_save.h"
#include "store/kept_changes.h"
#include "store/save_cause.h"
#include "store/settings.h"

namespace {

// The file's settings take the place of the record the clock ran on, as a
// start-up would have taken them: corrected, with the start-up visibility
// rules, the face at the file's size, look and place. Nothing is asked; the
// quick alarm's countdown and "hide for now" are the run's own and stay,
// unless no tray icon is left to undo the hiding.
void takeSettings(HWND window, const ClockSettings& read) {
    ClockSettings& s = liveSettings;
    const int32_t oldTaskTray = s.taskTray;
    s = read;
    correctAgainstMonitors(s, appState.layeredAvailable);
    if (startupVisibility(s.taskTray, s.hide).clearHide) s.hide = 0;
    SettingsChangePlan plan = planSettingsChange(oldTaskTray, s.taskTray, s.hide, appState.tempHidden);
    applyTrayChange(plan.tray);
    // An icon the shell has not taken is no way back to a hidden clock.
    if (plan.window == WindowChange::Hide && !clockOutOfSight(s.taskTray, s.hide, false, appState.trayIconShown)) {
        plan.window = WindowChange::Show;
        plan.relayout = true;
    }
    if (plan.clearTempHidden) appState.tempHidden = false;
    setTempHideItem(plan.greyTempHide, !plan.uncheckTempHide && appState.tempHidden);
    // A take may come at a minute change, while the user works in another
    // program: it shows and places the clock without activating it.
    applyWindowChange(window, plan.window, SWP_NOACTIVATE);
    // A hidden clock is laid out when it shows again; it still goes to the
    // file's place now, or that place would pass for a drag away from it.
    if (plan.relayout) relayoutFace(window, Relayout::Quiet);
    else SetWindowPos(window, nullptr, s.x, s.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    appState.moved = false;
}

// The real files for the guarded saves; the settings' context is the clock
// window, which their take lays out. A read again never makes a missing
// file: the guarded save writes the clock's own record there.
LoadStatus loadSettingsFile(void*, ClockSettings& record, int attempts) {
    return readSettingsFile(appState.iniPath, record, appState.layeredAvailable, attempts);
}

// A folder that refuses the file: both files move to their own folder, and
// the save is made there.
bool saveSettingsFile(void*, const ClockSettings& record, int attempts) {
    if (saveSettings(appState.iniPath, record, attempts)) return true;
    return moveDataFilesAfterRefusal() && saveSettings(appState.iniPath, record, attempts);
}

void takeSettingsFile(void* window, const ClockSettings& read) { takeSettings(static_cast<HWND>(window), read); }

LoadStatus loadAlarmFile(void*, AlarmTable& table, int attempts) {
    return readAlarmFile(appState.alarmPath, table, attempts);
}

bool saveAlarmFile(void*, const AlarmTable& table, int) {
    if (saveAlarmTable(appState.alarmPath, table)) return true;
    return moveDataFilesAfterRefusal() && saveAlarmTable(appState.alarmPath, table);
}

void takeAlarmFile(void*, const AlarmTable& read) { liveAlarms = read; }

// A deliberate save that could not write says so, once; the changes stay and
// are written at a later minute.
void reportFailedSave(HWND window, SavedFile file) {
    const wchar_t* path = file == SavedFile::Settings ? appState.iniPath : appState.alarmPath;
    if (!hasPath(path)) return;  // the clock knows no file to name
    static PathMessage message;
    saveFailureMessage(file, lastSaveFailure(), message);
    static wchar_t text[PathMessageRoom];
    composePathMessage(message, appState.iniPath, appState.alarmPath, text, PathMessageRoom);
    tellUser(window, text);
}

}  // namespace

bool savePositionAndSettings(HWND window, SaveReason reason, int attempts) {
    takeWindowPlace(window);
    forgetSaveFailure();
    const SettingsFileCalls calls{window, loadSettingsFile, saveSettingsFile, takeSettingsFile};
    const bool written =
        saveGuardedSettings(calls, liveSettings, keptSettings, settingsGuard, reason, dialogOpen(), attempts);
    settleRecovery();
    return written;
}

bool saveAlarms(SaveReason reason, int attempts) {
    forgetSaveFailure();
    const AlarmFileCalls calls{nullptr, loadAlarmFile, saveAlarmFile, takeAlarmFile};
    const bool written = saveGuardedAlarms(calls, liveAlarms, keptAlarms, alarmsGuard, reason, dialogOpen(), attempts);
    settleRecovery();
    return written;
}

// A confirmed save that could not write: the recovery file goes with the
// changes before the message waits for the user.
void saveConfirmedSettings(HWND window) {
    if (!savePositionAndSettings(window, SaveReason::Deliberate)) {
        keepRecoveryInStep();
        reportFailedSave(window, SavedFile::Settings);
    }
    appState.moved = false;
    tellOfDataFileMove(window);
}

void saveConfirmedSettings(HWND window, const ClockSettings& shown, SettingsFields fields) {
    keepSettingsChanges(keptSettings, shown, liveSettings, fields);
    saveConfirmedSettings(window);
}

void saveConfirmedAlarms(HWND window) {
    if (!saveAlarms(SaveReason::Deliberate)) {
        keepRecoveryInStep();
        reportFailedSave(window, SavedFile::Alarms);
    }
    tellOfDataFileMove(window);
}

void saveConfirmedAlarms(HWND window, const AlarmTable& shown) {
    keepAlarmChanges(keptAlarms, shown, liveAlarms);
    saveConfirmedAlarms(window);
}

void rereadHeldSettings(HWND window) {
    if (mergeDue(settingsGuard)) savePositionAndSettings(window, SaveReason::Routine);
}

void rereadHeldAlarms() {
    if (mergeDue(alarmsGuard)) saveAlarms(SaveReason::Routine);
}

void catchUpHeldFiles(HWND window) {
    if (catchUpDue(settingsGuard, hasChanges(keptSettings))) savePositionAndSettings(window, SaveReason::Routine, 1);
    if (catchUpDue(alarmsGuard, hasChanges(keptAlarms))) saveAlarms(SaveReason::Routine, 1);
}

void finishFiles(HWND window) {
    savePositionAndSettings(window, SaveReason::Final);
    saveAlarms(SaveReason::Final);
}

void forgetKeptChanges() {
    forgetChanges(keptSettings);
    forgetChanges(keptAlarms);
}
