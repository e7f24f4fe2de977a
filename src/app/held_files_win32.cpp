// Files held since start-up, read again; confirmed values written late.
#include "app/held_files_win32.h"

#include "app/app_state.h"
#include "app/face_placement_win32.h"
#include "app/settings_change.h"
#include "app/window_rules.h"
#include "store/alarms.h"
#include "store/file_io.h"
#include "store/save_guard.h"
#include "store/settings.h"

namespace {

// The file's settings take the place of the defaults the clock ran on, as a
// start-up would have taken them: corrected, with the start-up visibility
// rules, the face at the file's size, look and place. Nothing is saved and
// nothing is asked; the quick alarm's countdown and "hide for now" are the
// run's own and stay, unless no tray icon is left to undo the hiding.
void takeSettings(HWND window, const ClockSettings& read) {
    ClockSettings& s = liveSettings;
    const int32_t oldTaskTray = s.taskTray;
    s = read;
    correctAgainstMonitors(s, appState.layeredAvailable);
    if (startupVisibility(s.taskTray, s.hide).clearHide) s.hide = 0;
    const SettingsChangePlan plan = planSettingsChange(oldTaskTray, s.taskTray, s.hide, appState.tempHidden);
    applyTrayChange(plan.tray);
    if (plan.clearTempHidden) appState.tempHidden = false;
    setTempHideItem(plan.greyTempHide, !plan.uncheckTempHide && appState.tempHidden);
    applyWindowChange(window, plan.window);
    if (plan.relayout) relayoutFace(window);
    appState.moved = false;
}

void rereadSettings(HWND window, int attempts) {
    if (!rereadDue(settingsGuard)) return;
    static ClockSettings read;
    const LoadStatus status = loadSettings(appState.iniPath, read, appState.layeredAvailable, attempts);
    noteReread(settingsGuard, status);
    // A file found gone has just been written with the defaults the clock
    // already runs on.
    if (status == LoadStatus::Loaded) takeSettings(window, read);
}

void rereadAlarms(int attempts) {
    if (!rereadDue(alarmsGuard)) return;
    static AlarmTable read;
    const LoadStatus status = loadAlarmTable(appState.alarmPath, read, attempts);
    noteReread(alarmsGuard, status);
    if (rereadTakesRecord(status)) liveAlarms = read;
}

}  // namespace

void rereadHeldSettings(HWND window) { rereadSettings(window, LoadAttempts); }

void rereadHeldAlarms() { rereadAlarms(LoadAttempts); }

void catchUpHeldFiles(HWND window) {
    if (!dialogOpen()) {
        rereadSettings(window, 1);
        rereadAlarms(1);
    }
    if (retryDue(settingsGuard)) savePositionAndSettings(window, SaveReason::Routine);
    if (retryDue(alarmsGuard)) saveAlarms(SaveReason::Routine);
}
