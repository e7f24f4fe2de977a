// The tray icon's addition, tried again while the shell refuses it, and its
// removal.
#include "app/tray_icon_win32.h"

#include "app/app_state.h"
#include "store/settings.h"

namespace {

void tryTrayIcon(HWND window) {
    if (addTrayIcon()) {
        // In by another way (the shell's restart) while a try was armed.
        KillTimer(window, TrayRetryTimerId);
        appState.trayRetriesLeft = 0;
        return;
    }
    if (appState.trayRetriesLeft <= 0) return;
    --appState.trayRetriesLeft;
    SetTimer(window, TrayRetryTimerId, TrayRetryMs, nullptr);
}

}  // namespace

bool addTrayIcon() {
    // A shell that has the icon already (its restart message came, but not
    // from a restart) refuses it as a duplicate, and takes a change of it.
    appState.trayIconShown = clockShell.shellNotifyIcon(NIM_ADD, trayRecord()) ||
                             clockShell.shellNotifyIcon(NIM_MODIFY, trayRecord());
    // A shell that does not know the version keeps the mouse messages alone.
    if (appState.trayIconShown) clockShell.shellNotifyIcon(NIM_SETVERSION, trayRecord());
    return appState.trayIconShown;
}

void putTrayIcon(HWND window) {
    appState.trayRetriesLeft = TrayRetries;
    tryTrayIcon(window);
}

void applyTrayChange(TrayChange change) {
    if (change == TrayChange::Add) putTrayIcon(appState.trayData.hWnd);
    if (change == TrayChange::Remove) {
        clockShell.shellNotifyIcon(NIM_DELETE, trayRecord());
        appState.trayIconShown = false;
    }
}

bool retryTrayIcon(HWND window) {
    KillTimer(window, TrayRetryTimerId);  // one try per arming
    // Turned off meanwhile, or put in by the shell's restart.
    if (!liveSettings.taskTray || appState.trayIconShown) return false;
    tryTrayIcon(window);
    return true;
}
