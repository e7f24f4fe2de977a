// The context menu, the commands, the tray icon's callbacks and the
// re-application of changed settings, on the clock window.
#include "app/commands_win32.h"

#include <mmsystem.h>

#include "alerts/quick_alarm_win32.h"
#include "alerts/sound_win32.h"
#include "app/app_state.h"
#include "app/clock_window_win32.h"
#include "app/command_texts.h"
#include "app/scale_win32.h"
#include "app/settings_change.h"
#include "app/tick_win32.h"
#include "app/window_rules.h"
#include "desktop/launchers_win32.h"
#include "desktop/layered_win32.h"
#include "face/face_layout.h"
#include "face/face_win32.h"
#include "res/resource.h"
#include "settings_ui/alarm_sheet_win32.h"
#include "settings_ui/dialog_helpers_win32.h"
#include "settings_ui/dialog_texts.h"
#include "settings_ui/settings_sheet_win32.h"
#include "store/alarms.h"
#include "store/file_io.h"
#include "store/save_guard.h"
#include "store/settings.h"

namespace {

const UINT HideFlags = SWP_HIDEWINDOW | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE;
const UINT ShowFlags = SWP_SHOWWINDOW | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE;

void stopSound() { stop(appState.waveDevices, appState.midiDevices); }

PNOTIFYICONDATAA trayRecord() { return reinterpret_cast<PNOTIFYICONDATAA>(&appState.trayData); }

void setTempHideItem(bool grey, bool check) {
    if (!appState.menuHandle) return;
    EnableMenuItem(appState.menuHandle, IDC_CMD_TEMP_HIDE, MF_BYCOMMAND | (grey ? MF_GRAYED : MF_ENABLED));
    CheckMenuItem(appState.menuHandle, IDC_CMD_TEMP_HIDE, MF_BYCOMMAND | (check ? MF_CHECKED : MF_UNCHECKED));
}

void resetSettings(HWND window) {
    if (!askYesNo(window, ResetSettingsQuestion)) return;
    const int32_t oldTaskTray = liveSettings.taskTray;
    if (hasPath(appState.iniPath)) DeleteFileA(appState.iniPath);
    // With the file gone the load takes the defaults and writes them.
    noteLoad(settingsGuard, loadSettings(appState.iniPath, liveSettings, appState.layeredAvailable));
    applySettingsChange(window, oldTaskTray);
}

void resetAlarms(HWND window) {
    if (!askYesNo(window, ResetAlarmsQuestion)) return;
    if (hasPath(appState.alarmPath)) DeleteFileA(appState.alarmPath);
    noteLoad(alarmsGuard, loadAlarmTable(appState.alarmPath, liveAlarms));
}

void startScreenSaver(HWND window) {
    BOOL active = FALSE;
    if (SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &active, 0) && active)
        SendMessageA(window, WM_SYSCOMMAND, SC_SCREENSAVE, 0);
}

void openSettingsSheet(HWND window) {
    const int32_t oldTaskTray = liveSettings.taskTray;
    if (runSettingsSheet(window, appState.instance) > 0) applySettingsChange(window, oldTaskTray);
}

void openAlarmSheet(HWND window) {
    if (runAlarmSheet(window, appState.instance) > 0 && saveAllowed(alarmsGuard, SaveReason::Deliberate))
        saveAlarmTable(appState.alarmPath, liveAlarms);
}

void toggleScreenSaverSuppression() {
    // Not written to the user profile: it lasts only while the clock runs.
    appState.ssvSuppressed = !appState.ssvSuppressed;
    SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, appState.ssvSuppressed ? FALSE : TRUE, nullptr, 0);
    if (appState.menuHandle)
        CheckMenuItem(appState.menuHandle, IDC_CMD_SSV_SUPPRESS,
                      MF_BYCOMMAND | (appState.ssvSuppressed ? MF_CHECKED : MF_UNCHECKED));
}

void toggleTempHide(HWND window) {
    // Without the icon there would be no way back to a hidden clock.
    if (!liveSettings.taskTray) return;
    appState.tempHidden = !appState.tempHidden;
    if (appState.tempHidden) {
        SetWindowPos(window, nullptr, 0, 0, 0, 0, HideFlags);
        setTempHideItem(false, true);
        return;
    }
    SetWindowPos(window, nullptr, 0, 0, 0, 0, ShowFlags);
    setTempHideItem(false, false);
    SetForegroundWindow(window);
    relayoutFace(window);
    // What the hidden minutes missed (the tip, a moved position) catches up now.
    onTimer(window);
}

void openQuickAlarm(HWND window) {
    INT_PTR result = runQuickAlarmDialog(window, appState.instance, appState.quickRemainingMs, appState.quickLastTick);
    if (result == IDOK) {
        savePositionAndSettings(window, SaveReason::Deliberate);
        appState.moved = false;
    }
    // The countdown may have been armed, re-armed or stopped: the next tick
    // comes when it is due rather than at the minute's end.
    onTimer(window);
}

}  // namespace

void openContextMenu(HWND window) {
    stopSound();  // a right-click silences a ringing alarm
    POINT at{0, 0};
    GetCursorPos(&at);
    SetForegroundWindow(window);
    TrackPopupMenu(appState.popupMenu, 0, at.x, at.y, 0, window, nullptr);
    // A menu opened for a tray icon stays up after a click elsewhere unless
    // its owner gets a message of its own right after.
    PostMessageA(window, WM_NULL, 0, 0);
}

void onTrayCallback(HWND window, LPARAM mouseMessage) {
    switch (mouseMessage) {
    case WM_LBUTTONDOWN: SetForegroundWindow(window); stopSound(); break;
    case WM_LBUTTONDBLCLK: launchDateTimeSettings(); break;
    case WM_RBUTTONDOWN: SendMessageA(window, WM_NCRBUTTONDOWN, HTNOWHERE, 0); break;
    }
}

void onCommand(HWND window, UINT command) {
    switch (command) {
    case IDC_CMD_EXIT: SendMessageA(window, WM_CLOSE, 0, 0); break;
    case IDC_CMD_RESET_SETTINGS: resetSettings(window); break;
    case IDC_CMD_SETTINGS: openSettingsSheet(window); break;
    case IDC_CMD_SSV_START: startScreenSaver(window); break;
    case IDC_CMD_ALARM_SETTINGS: openAlarmSheet(window); break;
    case IDC_CMD_RESET_ALARMS: resetAlarms(window); break;
    case IDC_CMD_SSV_SUPPRESS: toggleScreenSaverSuppression(); break;
    case IDC_CMD_TEMP_HIDE: toggleTempHide(window); break;
    case IDC_CMD_DATE_TIME: launchDateTimeSettings(); break;
    case IDC_CMD_NOTEPAD: launchNotepad(); break;
    case IDC_CMD_QUICK_ALARM: openQuickAlarm(window); break;
    }
}

void onMciNotify(WPARAM code, LPARAM device) {
    if (endsCurrentPiece(code, device)) stopSound();
}

void applySettingsChange(HWND window, int32_t oldTaskTray) {
    // The user set these values on purpose: they may replace a file that
    // could not be read at start-up.
    savePositionAndSettings(window, SaveReason::Deliberate);
    appState.moved = false;
    ClockSettings& s = liveSettings;
    const SettingsChangePlan plan = planSettingsChange(oldTaskTray, s.taskTray, s.hide, appState.tempHidden);
    if (plan.tray == TrayChange::Add) clockShell.shellNotifyIcon(NIM_ADD, trayRecord());
    if (plan.tray == TrayChange::Remove) clockShell.shellNotifyIcon(NIM_DELETE, trayRecord());
    if (plan.warnBothHidden) MessageBoxA(window, BothHiddenWarning, MessageBoxCaption, MB_OK | MB_ICONEXCLAMATION);
    setTempHideItem(plan.greyTempHide, !plan.uncheckTempHide && appState.tempHidden);
    const bool wasShown = IsWindowVisible(window) != FALSE;
    if (plan.window == WindowChange::Show) SetWindowPos(window, nullptr, 0, 0, 0, 0, ShowFlags);
    if (plan.window == WindowChange::Hide) SetWindowPos(window, nullptr, 0, 0, 0, 0, HideFlags);
    if (plan.foreground) SetForegroundWindow(window);
    // After the save: the file holds these corrections from the next save on.
    if (plan.clearHide) s.hide = 0;
    if (plan.clearTempHidden) appState.tempHidden = false;
    if (!plan.relayout) return;
    relayoutFace(window);
    if (!wasShown) onTimer(window);
}

void relayoutFace(HWND window) {
    AppState& a = appState;
    const ClockSettings& s = liveSettings;
    if (a.baseRegion) DeleteObject(a.baseRegion);
    const int unit = faceUnit(window);
    a.baseRegion = buildBaseRegion(a.faceSurface, unit, s.transparent);
    SetWindowPos(window, HWND_TOP, s.x, s.y, faceWidth(unit), faceHeight(unit), 0);
    layeredApply(window, 0, windowAlphaFor(s.transparent, s.alpha), LWA_ALPHA);
    redrawClockFace(window, readLocalTime());
    InvalidateRect(window, nullptr, FALSE);
    SetWindowPos(window, s.top ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}
