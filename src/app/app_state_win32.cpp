// The clock's runtime state, the saves of its two files, and the count of
// its open dialogs.
#include "app/app_state.h"

#include "res/resource.h"
#include "store/alarms.h"
#include "store/settings.h"

AppState appState;

const ClockShellCalls clockShellDefaults = {Shell_NotifyIconA, GetModuleFileNameA};
ClockShellCalls clockShell = clockShellDefaults;

void showClockWindow(HWND window, bool show) {
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
}

void applyTrayChange(TrayChange change) {
    if (change == TrayChange::Add) clockShell.shellNotifyIcon(NIM_ADD, trayRecord());
    if (change == TrayChange::Remove) clockShell.shellNotifyIcon(NIM_DELETE, trayRecord());
}

void applyWindowChange(HWND window, WindowChange change) {
    if (change != WindowChange::Keep) showClockWindow(window, change == WindowChange::Show);
}

void setTempHideItem(bool grey, bool check) {
    if (!appState.menuHandle) return;
    EnableMenuItem(appState.menuHandle, IDC_CMD_TEMP_HIDE, MF_BYCOMMAND | (grey ? MF_GRAYED : MF_ENABLED));
    CheckMenuItem(appState.menuHandle, IDC_CMD_TEMP_HIDE, MF_BYCOMMAND | (check ? MF_CHECKED : MF_UNCHECKED));
}

void takeWindowPlace(HWND window) {
    RECT r;
    if (GetWindowRect(window, &r)) {
        liveSettings.x = r.left;
        liveSettings.y = r.top;
    }
}

bool savePositionAndSettings(HWND window, SaveReason reason) {
    takeWindowPlace(window);
    if (!saveAllowed(settingsGuard, reason)) return false;
    const bool wrote = saveSettings(appState.iniPath, liveSettings);
    noteSave(settingsGuard, reason, wrote);
    return wrote;
}

bool saveAlarms(SaveReason reason) {
    if (!saveAllowed(alarmsGuard, reason)) return false;
    const bool wrote = saveAlarmTable(appState.alarmPath, liveAlarms);
    noteSave(alarmsGuard, reason, wrote);
    return wrote;
}

void beginDialog() { ++appState.openDialogs; }

void endDialog(HWND window) {
    if (appState.openDialogs > 0) --appState.openDialogs;
    if (appState.openDialogs == 0 && appState.closePending) {
        appState.closePending = false;
        PostMessageA(window, WM_CLOSE, 0, 0);
    }
}
