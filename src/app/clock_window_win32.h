// The clock window "ZANDOREVIK": its class, its creation and start-up, its
// window procedure.
#pragma once
#include <windows.h>
#include <shellapi.h>


extern const wchar_t ClockWindowClass[];  // "ZANDOREVIK"
extern const wchar_t ClockWindowTitle[];  // "MIRVANE"

// The registered message by which a second start of the program asks the
// running clock to show itself.
extern const wchar_t ShowClockMessageName[];

// The window class: the clock window procedure, icon 101, arrow cursor, white
// background. False when the platform refuses it.
bool registerClockWindowClass(HINSTANCE instance);

// Makes the clock window; its start-up (settings, alarms, face, tray icon,
// timer) runs inside. Null when the platform could not make it.
HWND createClockWindow(HINSTANCE instance);

// Shows the window after start-up with the program's show command, or leaves
// it hidden when the tray icon is on and the clock is set hidden; then counts
// the sound devices and loads the dialogs' common controls, which the face
// does not need.
void showClockWindowAtStart(HWND window, int showCommand);

LRESULT CALLBACK clockWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// One message of the main loop: an alarm popup's keyboard messages go through
// its dialog manager (Enter presses its OK), everything else is translated
// and dispatched.
void dispatchClockMessage(MSG& msg);
