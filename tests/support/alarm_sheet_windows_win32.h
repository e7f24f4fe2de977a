// Finds the alarm sheet and its alarm-file dialog among this thread's windows,
// for the programs that drive them from a timer.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include "res/resource.h"
#include "support/window_win32.h"

namespace testsupport {

struct AlarmSheetWindows {
    HWND sheet;       // the property sheet's frame: the dialog with a tab control
    HWND fileDialog;  // dialog 103: the dialog with the path edit
};

inline BOOL CALLBACK collectAlarmSheetWindow(HWND window, LPARAM param) {
    AlarmSheetWindows* found = reinterpret_cast<AlarmSheetWindows*>(param);
    if (!IsWindowVisible(window) || classOf(window) != L"#32770") return TRUE;
    if (GetDlgItem(window, IDC_ALARM_FILE_PATH)) found->fileDialog = window;
    if (SendMessageW(window, PSM_GETTABCONTROL, 0, 0)) found->sheet = window;
    return TRUE;
}

// The visible sheet and file dialog of this thread; null where none is open.
inline AlarmSheetWindows findAlarmSheetWindows() {
    AlarmSheetWindows found{nullptr, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), collectAlarmSheetWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

}  // namespace testsupport
