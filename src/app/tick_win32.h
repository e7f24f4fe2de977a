// The clock window's tick (WM_TIMER): once a minute, just past the minute's
// boundary, and at the moment an armed quick alarm runs out or a snooze is due.
#pragma once
#include <windows.h>

#include "app/tick.h"  // TickCause

// The clock's one timer.
enum { ClockTimerId = 1 };

// Reads the local time and, at a minute change and while the quick alarm is
// armed or snoozes wait, timeGetTime; asks for the tick's plan and carries it
// out: face, tip, screen saver, alarm or chime, position save, repaint, quick
// alarm, snooze. Then arms the timer for the next tick, while the clock has its timer (a re-arm the platform refuses
// leaves the timer that runs, and the next tick tries again). Also called at
// once when the time may have jumped (resume from sleep: a TimeJump; time
// change: a TimeSet; on either a changed hour or date alone is a minute
// change) or the quick alarm was armed or stopped.
void onTimer(HWND window, TickCause cause = TickCause::Timer);

// The timer call of the tick, and its request that the display be on when
// an alert sounds. The program leaves them as they are; a test may put
// others in their place (a timer that fails, recorders), and must put the
// defaults back.
struct TickCalls {
    UINT_PTR(WINAPI* setTimer)(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc);
    EXECUTION_STATE(WINAPI* setThreadExecutionState)(EXECUTION_STATE state);
};
extern TickCalls tickCalls;
extern const TickCalls tickCallsDefaults;
