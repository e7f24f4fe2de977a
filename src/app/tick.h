// What one tick of the clock does, decided without the platform: the seam
// between the timer and the alarms, chime, tip and quick alarm, and when the
// next tick is due.
#pragma once
#include <cstddef>
#include <cstdint>

#include "alerts/snooze.h"
#include "alerts/sound_repeat.h"
#include "common/clock_time.h"
#include "store/alarms.h"
#include "store/settings.h"

// The counters and flags of the clock window that a tick reads (AppState
// holds them); the tick updates all but the last three.
struct TickCounters {
    uint16_t lastMinute;        // minute of the hour seen at the last minute change
    uint32_t quickRemainingMs;  // 0 = quick alarm not armed
    uint32_t quickLastTick;     // timeGetTime at the last quick-alarm update
    bool alertRecent;           // an alert went off less than AlertSpacingMs ago, as far as known...
    uint32_t lastAlertAt;       // ...at this timeGetTime: a weekly alarm, the quick alarm or a snooze
    bool moved;                 // dragged since the position was last saved
    bool lastChangeKnown;       // false until the first minute change
    int64_t lastChangeAt;       // local date and time of that change, as a minute stamp
    uint32_t lastChangeMs;      // timeGetTime at that change
    bool suspendNoticed;        // the machine said it goes to sleep since that change
    int tipQuickLine;           // what the tip's quick alarm line shows (app/clock_texts.h)
    bool tempHidden;
    bool ssvSuppressed;
    bool trayIconShown;         // the shell has the tray icon
};

enum { NoAlarmRow = -1, TrayTipSize = 64 };

// How far back a minute change looks for alarms whose minute no tick saw (the
// machine slept, the process stalled, the clock was put forward): at most this
// many skipped minutes, the size of a daylight-saving jump.
enum { CatchUpMinutes = 60 };

// A sleep longer than the catch-up makes up nothing with sound: instead the
// weekly alarms of the minutes it slept through, as far back as this, open
// their popups without it, at most this many (the newest), so that none is
// lost without a word.
enum { MissedLookBackMinutes = 12 * 60, MissedAlarmMax = 16 };

// A weekly alarm whose minute the machine slept through, and when it was due.
struct MissedAlarm {
    int row;
    ClockTime due;  // with its date
};

// A tick is due this long after the minute boundary (or after the quick
// alarm's moment), so that it lands past it. More than the platform's
// shortest timer (10 ms), so no delay is ever shorter than that.
enum : uint32_t { TickMarginMs = 30 };

// The decisions of one tick, to be carried out in the order of the fields.
struct TickPlan {
    bool minuteChanged;
    bool redraw;              // render the face (only while it is shown)
    bool tipChanged;          // the tip is new: at a minute change, or its quick alarm line changed
    char tip[TrayTipSize];    // the new tray tip, when tipChanged
    bool notifyTray;          // hand the tip to the tray icon
    bool suppressScreenSaver; // switch the screen saver off again
    int missedCount;          // popups without sound of alarms slept through...
    MissedAlarm missed[MissedAlarmMax];  // ...oldest first, before this minute's alarm
    int alarmRow;             // the row that goes off, or NoAlarmRow
    int alarmMinutesAgo;      // 0: this minute's; more: a skipped minute's
    bool chime;
    bool savePosition;
    bool quickFired;          // play ezaFile and show ezaMsg
    bool quickDeferred;       // due too soon after an alert, or just before an alarm's minute: put off
    bool snoozeFired;         // play the snooze's sound and show its message
    Snooze snooze;            // the snooze that went off, out of the list
    uint32_t nextTickMs;      // when the next tick is due, from now
    bool endRepeat;           // an alert's repeating sound has had its time: stop it, first of all
};

// What the shell says of the user (SHQueryUserNotificationState's answers,
// with the platform's values); ShellNoAnswer when the call failed or the
// system has none.
enum ShellUserState : int32_t {
    ShellNoAnswer = 0,
    ShellNotPresent = 1,      // the screen saver runs, the machine is locked, another user's session
    ShellBusy = 2,            // a program in full screen
    ShellD3DFullScreen = 3,   // a game or a video in exclusive full screen
    ShellPresentation = 4,    // the presentation settings are on
    ShellAcceptsNotifications = 5,
    ShellQuietTime = 6,       // the system's own quiet hours after a first sign-in
    ShellApp = 7,             // a Store app in front
};

// What the platform says at a chime's minute while QUIETFULL is on.
struct PresenceFacts {
    bool fullScreen;      // a window of another program fills a monitor
    int32_t shellState;   // a ShellUserState
};
// How the tick asks for them: once, and only at a minute whose chime would
// otherwise ring with QUIETFULL on, so that no other minute pays for it.
typedef PresenceFacts (*PresenceLook)();

// Whether `hour` lies in the quiet hours: QUIET on, from QUIETFROM up to (not
// including) QUIETTO, across midnight when QUIETFROM is the larger; equal
// hours are none. An hour outside 0..23 counts as its default.
bool inQuietHours(const ClockSettings& settings, int hour);

// Whether the user is presenting or busy: a window of another program fills a
// monitor, or the shell says so.
bool userPresenting(const PresenceFacts& facts);

// Whether a chime due at `hour` keeps quiet: in the quiet hours, or with
// QUIETFULL on while the user is presenting (`look` asked only then; none:
// nothing to ask, no quiet for that reason). Alarms, the quick alarm and
// snoozes never keep quiet: the user set them on purpose.
bool chimeKeptQuiet(const ClockSettings& settings, int hour, PresenceLook look);

// What brought the tick: the clock's timer, or a moment at which the local
// time may have jumped: the machine woke from sleep (TimeJump), or the time
// was changed (TimeSet). A wake may come with a time change alone, before or
// without its resume notice, so a time change is taken for the user's only
// when the millisecond counter, which runs on through a sleep, fell more than
// the catch-up behind the local time since the last minute change, and the
// machine did not say it went to sleep since.
enum class TickCause { Timer, TimeJump, TimeSet };

// Whether a tick at `now` is a minute change: on the timer, when the minute
// of the hour differs from the last change's; after a jump, also when only
// the hour or the date does.
bool isMinuteChange(const ClockTime& now, const TickCounters& counters, TickCause cause);

// Decides one tick at local time `now`. `timeNow` is timeGetTime's value and
// is only looked at at a minute change and while the quick alarm is armed or
// snoozes wait. Updates `counters` and `snoozes` (none: null). At most one
// alert goes off in a tick: the weekly alarm first, else the quick alarm,
// else the first due snooze; the others due with it follow AlertSpacingMs
// apart in that order, the snoozes in the order they were chosen. A quick
// alarm or a snooze due less than AlertSpacingMs after the last alert waits
// until that much after it, and one due less than that before the minute of
// a weekly alarm waits for the alarm, and then as long again. The weekly
// alarm keeps its minute; the chime is not rung over an alert begun less than
// AlertSpacingMs before, nor while an alert's sound repeats (`repeat`, the
// player's; none: null), which this tick ends once its time is up, nor at a
// minute where chimeKeptQuiet says so (`look` as there). After a sleep longer
// than the catch-up, the plan lists the alarms it went through (see
// MissedLookBackMinutes).
TickPlan planTick(const ClockTime& now, uint32_t timeNow, const ClockSettings& settings,
                  const AlarmTable& table, TickCounters& counters, TickCause cause = TickCause::Timer,
                  SnoozeList* snoozes = nullptr, const SoundRepeat* repeat = nullptr,
                  PresenceLook look = nullptr);

// Brings an armed quick-alarm countdown up to `timeNow`: what is left at this
// moment, counted from `lastTick`. False when it has run out; it is then left
// as it is, for the tick to fire.
bool advanceQuickCountdown(uint32_t& remainingMs, uint32_t& lastTick, uint32_t timeNow);

// The local date and time of a minute stamp (localMinuteStamp's inverse),
// its weekday included; the second is 0.
ClockTime clockTimeOfStamp(int64_t stamp);

// Whether `row` goes off at `now`.
bool alarmMatches(const AlarmEntry& row, const ClockTime& now);

// The local date and minute as a count of minutes since 1 January 1970, so
// that two local times can be told apart by more than their minute of the hour.
int64_t localMinuteStamp(const ClockTime& now);

// The local time `minutes` minutes before `now` (after it, when negative):
// hour, minute and day of the week (the date fields are left as they are;
// only the scans need this).
ClockTime minutesBefore(const ClockTime& now, int minutes);

// When the tick after one at `now` is due: just past the next minute
// boundary, past the moment an armed quick alarm runs out, past the moment
// the next snooze is due, or past the end of a repeating sound's time,
// whichever comes first (`timeNow` as for planTick, the counters, the
// snoozes and the repeat as the tick left them).
uint32_t nextTickDelay(const ClockTime& now, uint32_t timeNow, const TickCounters& counters,
                       const SnoozeList* snoozes = nullptr, const SoundRepeat* repeat = nullptr);
