// What one tick of the clock does, decided without the platform: the seam
// between the once-a-second timer and the alarms, chime, tip and quick alarm.
#pragma once
#include <cstddef>
#include <cstdint>

#include "common/clock_time.h"
#include "store/alarms.h"
#include "store/settings.h"

// The counters and flags of the clock window that a tick reads; the tick
// writes back the first four.
struct TickCounters {
    uint16_t lastMinute;        // minute of the hour seen at the last minute change
    uint32_t quickRemainingMs;  // 0 = quick alarm not armed
    uint32_t quickLastTick;     // timeGetTime at the last quick-alarm update
    bool moved;                 // dragged since the position was last saved
    bool tempHidden;
    bool ssvSuppressed;
};

enum { NoAlarmRow = -1, TrayTipSize = 64 };

// The decisions of one tick, to be carried out in the order of the fields.
struct TickPlan {
    bool minuteChanged;
    bool redraw;              // render the face (only while it is shown)
    char tip[TrayTipSize];    // the new tray tip, when the minute changed
    bool notifyTray;          // hand the tip to the tray icon
    bool suppressScreenSaver; // switch the screen saver off again
    int alarmRow;             // the row that goes off, or NoAlarmRow
    bool chime;
    bool savePosition;
    bool quickFired;          // play ezaFile and show ezaMsg
    bool quickDeferred;       // due on an alarm's tick: put off by 3000 ms
};

// Decides one tick at local time `now`. `timeNow` is timeGetTime's value and
// is only looked at while the quick alarm is armed. Updates `counters`.
TickPlan planTick(const ClockTime& now, uint32_t timeNow, const ClockSettings& settings,
                  const AlarmTable& table, TickCounters& counters);

// Whether `row` goes off at `now`.
bool alarmMatches(const AlarmEntry& row, const ClockTime& now);

