// The tray icon put in the tray, and tried again while the shell refuses it
// (at logon it may not be ready yet). What the clock's visibility does about
// an icon that is not there is the commands' (followTrayIcon).
#pragma once
#include <windows.h>

#include "app/settings_change.h"

// A refused icon is tried again this many times, this far apart, by a timer
// of its own that is armed anew for each try and never once the icon is in.
enum { TrayRetryTimerId = 3, TrayRetries = 5, TrayRetryMs = 2000 };

// Adds the tray icon and asks the shell for version 3 of its messages, which
// a shell forgets whenever the icon is added anew. Whether the shell has the
// icon now, kept in trayIconShown.
bool addTrayIcon();

// Adds the icon: at start, after the shell's restart, when a settings change
// turns it on. A refusal arms the first of the tries.
void putTrayIcon(HWND window);

// Adds (tried again while the shell refuses it) or removes the tray icon as a
// settings change plans it.
void applyTrayChange(TrayChange change);

// The retry timer's try. False when none was due: the icon was turned off
// or put in meanwhile.
bool retryTrayIcon(HWND window);
