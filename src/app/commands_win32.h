// What the user asks of the running clock: the context menu, its commands,
// the tray icon's mouse callbacks, the end of a MIDI piece, a second start of
// the program, and the re-application of changed settings.
#pragma once
#include <windows.h>

#include <cstdint>

#include "app/dialog_rules.h"
#include "app/popup_reach.h"

// WM_NCRBUTTONDOWN, and WM_CONTEXTMENU from the keyboard: silences a ringing
// alarm, then opens the context menu at the cursor (at the clock's top-left
// corner for the keyboard); with a dialog of the clock open, brings that to
// the front instead.
void openContextMenu(HWND window, MenuRequestFrom from = MenuRequestFrom::Pointer);

// The menu keys on the clock or on its tray icon: the first press after an
// alarm popup opened silences the sound as the menu request does and brings
// the newest popup to the front with the keyboard on its OK; other presses
// are the menu request (app/popup_reach.h).
void onMenuKeys(HWND window, MenuAsker asker);

// The tray icon's callback, by the message in lParam: the mouse's, and the
// keyboard's selection and menu request of version 3 of the tray's messages.
void onTrayCallback(HWND window, LPARAM message);

// WM_COMMAND: one command of the menu; other numbers do nothing.
void onCommand(HWND window, UINT command);

// MM_MCINOTIFY: when the piece playing now has ended, plays it again while
// its alert repeats, else stops the sound.
void onMciNotify(HWND window, WPARAM code, LPARAM device);

// What answers a ringing alert and silences its sound, repeating or not: a
// request for the clock's or the tray's menu, the tray icon's left press.
// (A snooze choice and, while its alert repeats, the popup's OK silence it
// from the popup.)
void silenceSound();

// Ends "hide for now": the clock shown where it stands, to the front, its
// face and tip brought up to date.
void endTempHide(HWND window);

// After the tray icon came or did not: the clock on the screen while there
// is none to come back by, out of sight as its settings say once it is there.
void followTrayIcon(HWND window);

// A second start of the program asks the clock to show itself: it ends
// "hide for now" and comes to the front, or brings its open dialog to the
// front; hidden by its settings it stays hidden.
void onShowRequest(HWND window);

// After a settings reset, or a confirmed sheet whose changes are kept: saves
// as confirmed (app/held_files_win32.h), then puts the tray icon, the
// visibility, the shape, size, alpha and always-on-top state in line with
// the settings. `oldTaskTray` is taskTray before the change.
void applySettingsChange(HWND window, int32_t oldTaskTray);
