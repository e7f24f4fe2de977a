// The tray icon's addition, tried again while the shell refuses it, and the
// clock's visibility that follows from the icon.
#include "app/tray_icon_win32.h"

#include "app/app_state.h"
#include "app/commands_win32.h"
#include "app/face_placement_win32.h"
#include "app/tick_win32.h"
#include "app/window_rules.h"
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

void putTrayIcon(HWND window) {
    appState.trayRetriesLeft = TrayRetries;
    tryTrayIcon(window);
}

bool onTrayRetryTimer(HWND window, WPARAM timer) {
    if (timer != TrayRetryTimerId) return false;
    KillTimer(window, TrayRetryTimerId);  // one try per arming
    // Turned off meanwhile, or put in by the shell's restart.
    if (!liveSettings.taskTray || appState.trayIconShown) return true;
    tryTrayIcon(window);
    followTrayIcon(window);
    return true;
}

void followTrayIcon(HWND window) {
    const ClockSettings& s = liveSettings;
    const bool outOfSight = clockOutOfSight(s.taskTray, s.hide, appState.tempHidden, appState.trayIconShown);
    if (outOfSight == !IsWindowVisible(window)) return;
    if (outOfSight) {
        showClockWindow(window, false);
        return;
    }
    if (appState.tempHidden) {
        endTempHide(window);
        return;
    }
    // Hidden by its setting: while hidden its face was not drawn.
    takeWindowPlace(window);
    showClockWindow(window, true);
    relayoutFace(window);
    onTimer(window);
}
