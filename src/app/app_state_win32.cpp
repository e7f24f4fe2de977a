// The clock's runtime state, the steps on its window that several files
// take, and the count of its open dialogs.
#include "app/app_state.h"

#include "res/resource.h"
#include "store/file_io.h"
#include "store/kept_changes.h"
#include "store/settings.h"

AppState appState;

const ClockShellCalls clockShellDefaults = {Shell_NotifyIconW, GetModuleFileNameW};
ClockShellCalls clockShell = clockShellDefaults;

void showClockWindow(HWND window, bool show, UINT flags) {
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | flags);
}

void applyWindowChange(HWND window, WindowChange change, UINT flags) {
    if (change != WindowChange::Keep) showClockWindow(window, change == WindowChange::Show, flags);
}

void setTempHideItem(bool grey, bool check) {
    if (!appState.menuHandle) return;
    EnableMenuItem(appState.menuHandle, IDC_CMD_TEMP_HIDE, MF_BYCOMMAND | (grey ? MF_GRAYED : MF_ENABLED));
    CheckMenuItem(appState.menuHandle, IDC_CMD_TEMP_HIDE, MF_BYCOMMAND | (check ? MF_CHECKED : MF_UNCHECKED));
}

void takeWindowPlace(HWND window) {
    RECT r;
    if (!GetWindowRect(window, &r)) return;
    // Where the window stands and the record does not say is a drag: a
    // change the user made, kept until the file has it.
    static ClockSettings placed;
    placed = liveSettings;
    placed.x = r.left;
    placed.y = r.top;
    keepSettingsChanges(keptSettings, liveSettings, placed, PlaceFields);
    liveSettings.x = r.left;
    liveSettings.y = r.top;
}

bool settingsChangesWaiting() { return hasChanges(keptSettings) && hasPath(appState.iniPath); }

bool alarmChangesWaiting() { return hasChanges(keptAlarms) && hasPath(appState.alarmPath); }

void beginDialog() { ++appState.openDialogs; }

void endDialog(HWND window) {
    if (appState.openDialogs > 0) --appState.openDialogs;
    if (appState.openDialogs == 0 && appState.closePending) {
        appState.closePending = false;
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
}
