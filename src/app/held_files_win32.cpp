// The saves of the settings and alarm files: whole while the clock's record
// is the file's, and otherwise through the file, read again with the user's
// kept changes put over it.
#include "app/held_files_win32.h"

#include "app/app_state.h"
#include "app/face_placement_win32.h"
#include "app/settings_change.h"
#include "app/window_rules.h"
#include "store/alarms.h"
#include "store/file_io.h"
#include "store/kept_changes.h"
#include "store/save_guard.h"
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
    const SettingsChangePlan plan = planSettingsChange(oldTaskTray, s.taskTray, s.hide, appState.tempHidden);
    applyTrayChange(plan.tray);
    if (plan.clearTempHidden) appState.tempHidden = false;
    setTempHideItem(plan.greyTempHide, !plan.uncheckTempHide && appState.tempHidden);
    applyWindowChange(window, plan.window);
    // A hidden clock is laid out when it shows again; it still goes to the
    // file's place now, or that place would pass for a drag away from it.
    if (plan.relayout) relayoutFace(window);
    else SetWindowPos(window, nullptr, s.x, s.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    appState.moved = false;
}

bool writeSettings(const ClockSettings& record, int attempts) {
    const bool wrote = saveSettings(appState.iniPath, record, attempts);
    if (wrote) forgetChanges(keptSettings);
    return wrote;
}

// Reads the file again and puts the kept changes over it; a file that still
// cannot be read is left alone. True when the file was read.
bool mergeSettings(HWND window, bool take, int attempts) {
    static ClockSettings merged;
    const LoadStatus status = loadSettings(appState.iniPath, merged, appState.layeredAvailable, attempts);
    if (status != LoadStatus::Loaded && status != LoadStatus::Created) return false;
    applySettingsChanges(merged, keptSettings);
    if (take) takeSettings(window, merged);
    if (hasChanges(keptSettings)) writeSettings(take ? liveSettings : merged, attempts);
    return true;
}

bool writeAlarms(const AlarmTable& table) {
    const bool wrote = saveAlarmTable(appState.alarmPath, table);
    if (wrote) forgetChanges(keptAlarms);
    return wrote;
}

bool mergeAlarms(bool take, int attempts) {
    static AlarmTable merged;
    const LoadStatus status = loadAlarmTable(appState.alarmPath, merged, attempts);
    if (status != LoadStatus::Loaded && status != LoadStatus::Created) return false;
    applyAlarmChanges(merged, keptAlarms);
    if (take) liveAlarms = merged;
    if (hasChanges(keptAlarms)) writeAlarms(merged);
    return true;
}

}  // namespace

bool savePositionAndSettings(HWND window, SaveReason reason, int attempts) {
    takeWindowPlace(window);
    const SavePlan plan = planSave(settingsGuard, reason, true, hasChanges(keptSettings), dialogOpen());
    bool recordIsFile = false;
    if (plan.route == SaveRoute::WriteWhole) recordIsFile = writeSettings(liveSettings, attempts);
    if (plan.route == SaveRoute::Merge) recordIsFile = mergeSettings(window, plan.take, attempts) && plan.take;
    if (plan.route != SaveRoute::Skip) noteSave(settingsGuard, reason, recordIsFile, hasChanges(keptSettings));
    return !hasChanges(keptSettings);
}

bool saveAlarms(SaveReason reason, int attempts) {
    const SavePlan plan = planSave(alarmsGuard, reason, false, hasChanges(keptAlarms), dialogOpen());
    bool recordIsFile = false;
    if (plan.route == SaveRoute::WriteWhole) recordIsFile = writeAlarms(liveAlarms);
    if (plan.route == SaveRoute::Merge) recordIsFile = mergeAlarms(plan.take, attempts) && plan.take;
    if (plan.route != SaveRoute::Skip) noteSave(alarmsGuard, reason, recordIsFile, hasChanges(keptAlarms));
    return !hasChanges(keptAlarms);
}

void rereadHeldSettings(HWND window) {
    if (mergeDue(settingsGuard)) savePositionAndSettings(window, SaveReason::Routine);
}

void rereadHeldAlarms() {
    if (mergeDue(alarmsGuard)) saveAlarms(SaveReason::Routine);
}

void catchUpHeldFiles(HWND window) {
    if (mergeDue(settingsGuard)) savePositionAndSettings(window, SaveReason::Routine, 1);
    if (mergeDue(alarmsGuard)) saveAlarms(SaveReason::Routine, 1);
}

void finishFiles(HWND window) {
    savePositionAndSettings(window, SaveReason::Final);
    saveAlarms(SaveReason::Final);
}

// Without a path there is no file to write them to, nor one to name.
bool settingsChangesWaiting() { return hasChanges(keptSettings) && hasPath(appState.iniPath); }

bool alarmChangesWaiting() { return hasChanges(keptAlarms) && hasPath(appState.alarmPath); }

void forgetKeptChanges() {
    forgetChanges(keptSettings);
    forgetChanges(keptAlarms);
}
