// The popup's snooze menu, which its context menu opens.
#pragma once
#include <windows.h>

// The three choices, greyed while the list is full, opened for `from` (the
// window the menu was asked in) at `at`, WM_CONTEXTMENU's lParam. Its choice
// comes back to the popup as a command.
void openSnoozeMenu(HWND popup, HWND from, LPARAM at);

// While its menu is open the popup may be raised above it (under Wine the
// activation by the click that opened the menu can arrive after the menu
// showed): whenever the menu's loop is idle it goes back above the popup.
void keepMenuAbove(HWND popup, HWND menuWindow);
