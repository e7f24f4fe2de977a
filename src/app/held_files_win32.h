// The settings or alarm file that could not be read at start-up, read again
// before the user edits it and at each minute change, and values the user
// confirmed but that could not be written, written at each minute change.
#pragma once
#include <windows.h>

// Right before 各種設定 or 簡易アラーム opens: the settings file, with the
// usual retries, while it is held. Read settings take effect silently.
void rereadHeldSettings(HWND window);

// Right before アラーム設定 opens: the alarm file, likewise.
void rereadHeldAlarms();

// At a minute change, before its alarm scan: one attempt at each held file
// while none of the clock's dialogs is open, then a write of any confirmed
// values still pending.
void catchUpHeldFiles(HWND window);
