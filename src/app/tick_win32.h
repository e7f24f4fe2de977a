// The clock window's tick (WM_TIMER): once a minute, just past the minute's
// boundary, and at the moment an armed quick alarm runs out.
#pragma once
#include <windows.h>

// The clock's one timer.
enum { ClockTimerId = 1 };

// Reads the local time and, while the quick alarm is armed, timeGetTime; asks
// for the tick's plan and carries it out: face, tip, screen saver, alarm or
// chime, position save, repaint, quick alarm. Then arms the timer for the
// next tick, while the clock has its timer. Also called at once when the
// time may have jumped (time change, resume from sleep) or the quick alarm
// was armed or stopped.
void onTimer(HWND window);
