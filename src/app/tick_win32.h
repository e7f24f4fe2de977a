// The clock window's once-a-second tick (WM_TIMER).
#pragma once
#include <windows.h>

// Reads the local time and, while the quick alarm is armed, timeGetTime; asks
// for the tick's plan and carries it out: face, tip, screen saver, alarm or
// chime, position save, repaint, quick alarm.
void onTimer(HWND window);
