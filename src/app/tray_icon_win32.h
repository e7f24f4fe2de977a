// The tray icon put in the tray, and tried again while the shell refuses it
// (at logon it may not be ready yet); the clock kept on the screen while
// there is no icon to come back by.
#pragma once
#include <windows.h>

// A refused icon is tried again this many times, this far apart, by a timer
// of its own that is armed anew for each try and never once the icon is in.
enum { TrayRetryTimerId = 3, TrayRetries = 5, TrayRetryMs = 2000 };

// Adds the icon: at start, after the shell's restart, when a settings change
// turns it on. A refusal arms the first of the tries.
void putTrayIcon(HWND window);

// The retry timer: the next try, and the clock shown or hidden as its
// outcome asks. False for any other timer.
bool onTrayRetryTimer(HWND window, WPARAM timer);

// After the icon came or did not: the clock on the screen while there is
// none, out of sight as its settings say once it is there.
void followTrayIcon(HWND window);
