// The context menu, the commands, the tray icon's callbacks and the
// re-application of changed settings, on the clock window.
#include "app/commands_win32.h"

#include <mmsystem.h>

#include "alerts/popup_win32.h"
#include "alerts/quick_alarm.h"
#include "alerts/quick_alarm_win32.h"
#include "alerts/sound_win32.h"
#include "app/app_state.h"
#include "app/command_texts.h"
#include "app/dialog_rules.h"
#include "app/face_window_win32.h"
#include "app/held_files_win32.h"
#include "app/notice_win32.h"
#include "app/path_message_win32.h"
#include "app/recovery_win32.h"
#include "app/save_failure.h"
#include "app/settings_change.h"
#include "app/show_request.h"
#include "app/tick.h"
#include "app/tick_win32.h"
#include "app/tray_callback.h"
#include "app/tray_icon_win32.h"
#include "app/window_rules.h"
#include "common/system_dlls_win32.h"
#include "common/text_win32.h"
#include "desktop/launchers_win32.h"
#include "dialogs/dialog_helpers_win32.h"
#include "dialogs/dialog_texts.h"
#include "res/resource.h"
#include "settings_ui/alarm_sheet_win32.h"
#include "settings_ui/settings_sheet.h"
#include "settings_ui/settings_sheet_win32.h"
#include "store/alarms.h"
#include "store/file_io.h"
#include "store/guarded_save.h"
#include "store/kept_changes.h"
#include "store/settings.h"

namespace {

void followSettingsChange(HWND window, int32_t oldTaskTray);

// Room for the caption "Mirvane" of the clock's message boxes.
enum { CaptionRoom = 32 };

bool askFirst(HWND window, const char* question) {
    beginDialog();
    const bool yes = askYesNo(window, question);
    endDialog(window);
    return yes;
}

// A reset takes the defaults whatever the deletion did: another program may
// hold the file so that it can still be read but not deleted, and what it
// holds is no longer what the user wants. They are saved as any confirmed
// change, and wait as changes should the file refuse them.
void resetSettings(HWND window) {
    if (!askFirst(window, ResetSettingsQuestion)) return;
    const int32_t oldTaskTray = liveSettings.taskTray;
    if (hasPath(appState.iniPath)) DeleteFileW(appState.iniPath);
    resetGuardedSettings(liveSettings, keptSettings, appState.layeredAvailable);
    applySettingsChange(window, oldTaskTray);
}

void resetAlarms(HWND window) {
    if (!askFirst(window, ResetAlarmsQuestion)) return;
    if (hasPath(appState.alarmPath)) DeleteFileW(appState.alarmPath);
    resetGuardedAlarms(liveAlarms, keptAlarms);
    saveConfirmedAlarms(window);
}

void startScreenSaver(HWND window) {
    BOOL active = FALSE;
    if (SystemParametersInfoW(SPI_GETSCREENSAVEACTIVE, 0, &active, 0) && active)
        SendMessageW(window, WM_SYSCOMMAND, SC_SCREENSAVE, 0);
}

// The dialogs edit the live records; what they showed, taken before they
// open, tells which fields the user changed.
void openSettingsSheet(HWND window) {
    rereadHeldSettings(window);
    const int32_t oldTaskTray = liveSettings.taskTray;
    static ClockSettings shown;
    shown = liveSettings;
    beginDialog();
    const int result = runSettingsSheet(window, appState.instance);
    endDialog(window);
    if (result <= 0) return;
    saveConfirmedSettings(window, shown, SettingsSheetFields);
    followSettingsChange(window, oldTaskTray);
}

void openAlarmSheet(HWND window) {
    rereadHeldAlarms();
    static AlarmTable shown;
    shown = liveAlarms;
    beginDialog();
    const int result = runAlarmSheet(window, appState.instance);
    endDialog(window);
    if (result <= 0) return;
    saveConfirmedAlarms(window, shown);
}

void toggleScreenSaverSuppression() {
    // Not written to the user profile: it lasts only while the clock runs.
    appState.ssvSuppressed = !appState.ssvSuppressed;
    SystemParametersInfoW(SPI_SETSCREENSAVEACTIVE, appState.ssvSuppressed ? FALSE : TRUE, nullptr, 0);
    if (appState.menuHandle)
        CheckMenuItem(appState.menuHandle, IDC_CMD_SSV_SUPPRESS,
                      MF_BYCOMMAND | (appState.ssvSuppressed ? MF_CHECKED : MF_UNCHECKED));
}

}  // namespace

void silenceSound() { stop(appState.waveDevices, appState.midiDevices); }

void endTempHide(HWND window) {
    appState.tempHidden = false;
    // Dragged since the last minute change, the clock stays where it was put.
    takeWindowPlace(window);
    showClockWindow(window, true);
    setTempHideItem(false, false);
    SetForegroundWindow(window);
    relayoutFace(window);
    // What the hidden minutes missed (the tip, a moved position) catches up now.
    onTimer(window);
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

namespace {

void toggleTempHide(HWND window) {
    // Without the icon there would be no way back to a hidden clock: turned
    // off, or refused by the shell.
    if (!liveSettings.taskTray || !appState.trayIconShown) return;
    if (appState.tempHidden) {
        endTempHide(window);
        return;
    }
    appState.tempHidden = true;
    showClockWindow(window, false);
    setTempHideItem(false, true);
}

void openQuickAlarm(HWND window) {
    rereadHeldSettings(window);
    // The dialog shows what is left at this moment, not at the last tick.
    if (appState.quickRemainingMs != 0)
        advanceQuickCountdown(appState.quickRemainingMs, appState.quickLastTick, winmmCalls.timeGetTime());
    static ClockSettings shown;
    shown = liveSettings;
    beginDialog();
    const int result = runQuickAlarmDialog(window, appState.instance, appState.quickRemainingMs, appState.quickLastTick);
    endDialog(window);
    if (result == IDOK) saveConfirmedSettings(window, shown, QuickAlarmFields);
    // The countdown may have been armed, re-armed or stopped: the next tick
    // comes when it is due rather than at the minute's end.
    onTimer(window);
}

// 終了: the last attempt at both files comes first. Should changes the user
// confirmed still not be written, the clock ends without them only if the
// user says so; before it has stopped anything, so that No leaves it running.
void exitClock(HWND window) {
    finishFiles(window);
    const bool settingsWait = settingsChangesWaiting(), alarmsWait = alarmChangesWaiting();
    if (settingsWait || alarmsWait) {
        static PathMessage message;
        exitQuestionMessage(settingsWait, alarmsWait, message);
        static wchar_t text[PathMessageRoom];
        composePathMessage(message, appState.iniPath, appState.alarmPath, text, PathMessageRoom);
        const WideText<CaptionRoom> caption(MessageBoxCaption, CaptionRoom);
        beginDialog();
        const int answer = MessageBoxW(window, text, caption.text, MB_YESNO | MB_DEFBUTTON2 | MB_ICONEXCLAMATION);
        endDialog(window);
        if (answer != IDYES) return;
    }
    // The close makes no attempt of its own now: after a Yes the files stay
    // exactly as they are, even one released meanwhile, and no recovery file
    // keeps what the user gave up.
    dropRecovery();
    appState.filesFinished = true;
    SendMessageW(window, WM_CLOSE, 0, 0);
}

// The innermost dialog of the clock that is open (a chooser over a sheet, a
// message box over it), to the front.
void raiseOpenDialog(HWND window) {
    HWND popup = GetLastActivePopup(window);
    if (popup && popup != window) SetForegroundWindow(popup);
}

}  // namespace

void openContextMenu(HWND window, MenuRequestFrom from) {
    const MenuRequestPlan plan = planMenuRequest(dialogOpen(), from);
    if (plan.stopSound) silenceSound();  // asking for the menu silences a ringing alarm
    if (plan.raiseDialog) raiseOpenDialog(window);
    if (!plan.openMenu) return;
    POINT at{0, 0};
    RECT clock;
    if (plan.atClockCorner && GetWindowRect(window, &clock)) at = POINT{clock.left, clock.top};
    else GetCursorPos(&at);
    SetForegroundWindow(window);
    // A right-click on the icon while the menu is up comes here again, and
    // its refused opening must not end the menu's state.
    const bool wasOpen = appState.menuOpen;
    appState.menuOpen = true;
    TrackPopupMenu(appState.popupMenu, 0, at.x, at.y, 0, window, nullptr);
    appState.menuOpen = wasOpen;
    // A menu opened for a tray icon stays up after a click elsewhere unless
    // its owner gets a message of its own right after.
    PostMessageW(window, WM_NULL, 0, 0);
}

void onMenuKeys(HWND window, MenuAsker asker) {
    HWND popup = newestAlarmPopup();
    const bool popupHasKeyboard = isAlarmPopup(GetForegroundWindow());
    switch (answerMenuKeys(asker, alarmPopupNumber(popup), alarmPopupsOpened(), popupHasKeyboard,
                           appState.popupReach)) {
    case MenuKeyAnswer::ReachPopup:
        silenceSound();  // as asking for the menu does
        bringAlarmPopupForward(popup);
        break;
    case MenuKeyAnswer::Menu:
        if (asker == MenuAsker::ClockKeys) openContextMenu(window, MenuRequestFrom::ClockKeyboard);
        else SendMessageW(window, WM_NCRBUTTONDOWN, HTNOWHERE, 0);
        break;
    case MenuKeyAnswer::Nothing: break;
    }
}

// The rule's own numbers are the platform's.
static_assert(TrayContextMenu == WM_CONTEXTMENU && TrayMouseMove == WM_MOUSEMOVE && TrayLeftDown == WM_LBUTTONDOWN &&
                  TrayLeftUp == WM_LBUTTONUP && TrayLeftDoubleClick == WM_LBUTTONDBLCLK &&
                  TrayRightDown == WM_RBUTTONDOWN && TrayRightUp == WM_RBUTTONUP && TraySelect == NIN_SELECT &&
                  TrayKeySelect == NIN_KEYSELECT,
              "the tray callback's messages");

void onTrayCallback(HWND window, LPARAM message) {
    switch (answerTrayCallback(static_cast<unsigned>(message), appState.menuOpen, appState.trayCallbacks)) {
    case TrayAnswer::Silence: SetForegroundWindow(window); silenceSound(); break;
    case TrayAnswer::DateTime: launchDateTimeSettings(); break;
    case TrayAnswer::Menu: SendMessageW(window, WM_NCRBUTTONDOWN, HTNOWHERE, 0); break;
    case TrayAnswer::KeyMenu: onMenuKeys(window, MenuAsker::TrayKeys); break;
    case TrayAnswer::Nothing: break;
    }
}

void onCommand(HWND window, UINT command) {
    if (dialogOpen() && opensDialogOrEnds(command)) return;
    switch (command) {
    case IDC_CMD_EXIT: exitClock(window); break;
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

void onMciNotify(HWND window, WPARAM code, LPARAM device) {
    if (!endsCurrentPiece(code, device)) return;
    // A repeating alert's piece starts again from its beginning.
    if (!playPieceAgain(window, code)) silenceSound();
}

void onShowRequest(HWND window) {
    switch (answerShowRequest(liveSettings.taskTray, liveSettings.hide, appState.tempHidden, dialogOpen(),
                              appState.trayIconShown)) {
    case ShowRequestAnswer::RaiseDialog: raiseOpenDialog(window); break;
    case ShowRequestAnswer::EndTempHide: endTempHide(window); break;
    case ShowRequestAnswer::Raise: SetForegroundWindow(window); break;
    case ShowRequestAnswer::StayHidden: break;
    }
}

namespace {

// After the save of a confirmed sheet or reset: the tray icon, the
// visibility and the face follow the settings.
void followSettingsChange(HWND window, int32_t oldTaskTray) {
    ClockSettings& s = liveSettings;
    const SettingsChangePlan plan = planSettingsChange(oldTaskTray, s.taskTray, s.hide, appState.tempHidden);
    applyTrayChange(plan.tray);
    if (plan.warnBothHidden) tellUser(window, BothHiddenWarning);
    setTempHideItem(plan.greyTempHide, !plan.uncheckTempHide && appState.tempHidden);
    const bool wasShown = IsWindowVisible(window) != FALSE;
    applyWindowChange(window, plan.window);
    if (plan.foreground) SetForegroundWindow(window);
    followTrayIcon(window);  // an icon the shell refused leaves the clock in sight
    // After the save: the file holds these corrections from the next save on.
    if (plan.clearHide) s.hide = 0;
    if (plan.clearTempHidden) appState.tempHidden = false;
    if (!plan.relayout) return;
    relayoutFace(window);
    if (!wasShown) onTimer(window);
}

}  // namespace

void applySettingsChange(HWND window, int32_t oldTaskTray) {
    saveConfirmedSettings(window);
    followSettingsChange(window, oldTaskTray);
}
