// The clock window "ZANDOREVIK": its class, its creation and start-up, its
// window procedure, and the save of position and settings.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include "store/save_guard.h"

extern const char ClockWindowClass[];  // "ZANDOREVIK"
extern const char ClockWindowTitle[];  // "MIRVANE"

// The window class: the clock window procedure, icon 101, arrow cursor, white
// background. False when the platform refuses it.
bool registerClockWindowClass(HINSTANCE instance);

// Makes the clock window; its start-up (settings, alarms, face, tray icon,
// timer) runs inside. Null when the platform could not make it.
HWND createClockWindow(HINSTANCE instance);

// Shows the window after start-up with the program's show command, or leaves
// it hidden when the tray icon is on and the clock is set hidden.
void showClockWindowAtStart(HWND window, int showCommand);

LRESULT CALLBACK clockWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// One message of the main loop: an alarm popup's keyboard messages go through
// its dialog manager (Enter presses its OK), everything else is translated
// and dispatched.
void dispatchClockMessage(MSG& msg);

// Copies the window's left and top edges into the live settings and writes
// the whole record, when the save guard allows it for `reason`. Leaves
// `moved` alone; callers that need it cleared clear it.
void savePositionAndSettings(HWND window, SaveReason reason);

// The shell and module calls of the clock window. The program leaves them as
// they are; an in-process test may record the tray calls or put the data
// files in a folder of its own, and must put the defaults back.
struct ClockShellCalls {
    BOOL(WINAPI* shellNotifyIcon)(DWORD message, PNOTIFYICONDATAA data);
    DWORD(WINAPI* getModuleFileName)(HMODULE module, LPSTR path, DWORD size);
};
extern ClockShellCalls clockShell;
extern const ClockShellCalls clockShellDefaults;
