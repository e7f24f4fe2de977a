// The tick's decisions: minute change, tip, alarm scan with the catch-up of
// skipped minutes, chime, position save, the quick-alarm countdown, and when
// the next tick is due.
#include "app/tick.h"

#include <algorithm>
#include <cstring>

#include "app/clock_texts.h"
#include "app/window_rules.h"
#include "common/cp932.h"

namespace {

// A snooze that fell due while no tick ran still goes off as late as a
// skipped minute's alarm does.
const uint32_t SnoozeLatestMs = CatchUpMinutes * 60000u;

// A snooze chosen now needs no earlier tick than the one already armed: the
// shortest is further off than the longest wait between two ticks.
static_assert(ShortestSnoozeMinutes * 60000u > 60000u + TickMarginMs,
              "the tick armed before a snooze comes before it is due");

const uint16_t EveryDay = 7;

// How long the player's repeating sound still goes on; 0: none repeats.
uint32_t repeatSounding(const SoundRepeat* repeat, uint32_t timeNow) {
    return repeat ? repeatLeftMs(*repeat, timeNow) : 0;
}

int firstMatchingRow(const AlarmTable& table, const ClockTime& now) {
    for (int row = 0; row < AlarmCount; ++row)
        if (alarmMatches(table.entries[row], now)) return row;
    return NoAlarmRow;
}

bool chimeDue(uint16_t signal, int minute) { return signal != 0 && minute % signal == 0; }

// The reader gives an hour outside 0..23 its default; a record set by other
// means is read the same way here.
int quietHour(int32_t hour, int fallback) { return hour >= 0 && hour <= 23 ? hour : fallback; }

// The shell's answers that mean the user is not to be disturbed: a program in
// full screen, a game or video in exclusive full screen, a presentation. The
// user away (the chime harms no one), the system's own quiet hours after a
// first sign-in (not the user's choice) and a Store app in front say nothing
// of a presentation.
const int32_t PresentingStates[] = {ShellBusy, ShellD3DFullScreen, ShellPresentation};

// From `now` to the next boundary of the local minute, at least 1 ms.
uint32_t toNextMinute(const ClockTime& now) {
    const int left = (60 - now.second) * 1000 - now.millisecond;
    return left < 1 ? 1u : static_cast<uint32_t>(left);
}

void noteAlert(TickCounters& c, uint32_t timeNow) {
    c.alertRecent = true;
    c.lastAlertAt = timeNow;
}

// How long from `timeNow` until the last alert has had AlertSpacingMs: 0
// once it has.
uint32_t spacingLeft(TickCounters& c, uint32_t timeNow) {
    if (!c.alertRecent) return 0;
    // Unsigned difference: the millisecond counter's wrap does no harm.
    const uint32_t since = timeNow - c.lastAlertAt;
    if (since < AlertSpacingMs) return AlertSpacingMs - since;
    // Forgotten once past, so that the counter coming round again after
    // 49 days does not make an old alert recent.
    c.alertRecent = false;
    return 0;
}

// How long a quick alarm or a snooze due now waits so as not to cut off
// another alert's sound, nor be cut off by it: until AlertSpacingMs after the
// last alert; and when a weekly alarm's minute begins sooner than that, until
// the minute, whose tick then puts it off again by the spacing after the
// alarm, which keeps its minute.
uint32_t alertWait(const ClockTime& now, uint32_t timeNow, const AlarmTable& table, TickCounters& c) {
    uint32_t wait = spacingLeft(c, timeNow);
    const uint32_t toMinute = toNextMinute(now);
    if (toMinute < AlertSpacingMs && wait < toMinute && firstMatchingRow(table, minutesBefore(now, -1)) != NoAlarmRow)
        wait = toMinute;
    return wait;
}

// Days since 1 January 1970 of a proleptic Gregorian date.
int64_t daysFromCivil(int64_t year, int64_t month, int64_t day) {
    year -= month <= 2;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

int64_t floorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// The proleptic Gregorian date of a count of days since 1 January 1970.
void civilFromDays(int64_t days, int* year, int* month, int* day) {
    days += 719468;
    const int64_t era = floorDiv(days, 146097);
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t shifted = (5 * dayOfYear + 2) / 153;  // months from March
    *day = static_cast<int>(dayOfYear - (153 * shifted + 2) / 5 + 1);
    *month = static_cast<int>(shifted < 10 ? shifted + 3 : shifted - 9);
    *year = static_cast<int>(yearOfEra + era * 400 + (*month <= 2));
}

// How many minutes no minute change saw between the last one and `stamp`:
// none on the first change, after a step back, or after a gap too long to be
// a sleep or a stall worth making up.
int skippedMinutes(const TickCounters& c, int64_t stamp) {
    if (!c.lastChangeKnown) return 0;
    const int64_t gap = stamp - c.lastChangeAt;
    return gap >= 2 && gap <= CatchUpMinutes + 1 ? static_cast<int>(gap - 1) : 0;
}

// The current minute first, then the skipped ones from the newest back: the
// first minute with a matching row gives the one alarm of this tick.
int alarmToFire(const AlarmTable& table, const ClockTime& now, int skipped, int* minutesAgo) {
    for (int ago = 0; ago <= skipped; ++ago) {
        int row = firstMatchingRow(table, ago == 0 ? now : minutesBefore(now, ago));
        if (row != NoAlarmRow) {
            *minutesAgo = ago;
            return row;
        }
    }
    *minutesAgo = 0;
    return NoAlarmRow;
}

// Whether a time change put the clock forward by hand: the millisecond
// counter, which runs on through a sleep, did not live more than the
// catch-up of the gap. Only a time change is asked: the timer and the resume
// notice come after a sleep, also where the counter stops in it (Wine's).
bool setByHand(const TickCounters& c, int64_t gapMinutes, uint32_t timeNow, TickCause cause) {
    if (cause != TickCause::TimeSet || c.suspendNoticed) return false;
    // Unsigned difference: the millisecond counter's wrap does no harm.
    const int64_t lived = (timeNow - c.lastChangeMs) / 60000u;
    // Two minutes more for the two counts' cuts, so that a sleep over a
    // daylight-saving jump forward, which lives an hour less, stays a sleep.
    return gapMinutes - lived > CatchUpMinutes + 2;
}

// The minutes a sleep too long for the catch-up went through, as far back as
// the look-back; none after a shorter gap, a step back, or a time set by
// hand, which is no sleep.
int sleptMinutes(const TickCounters& c, int64_t stamp, uint32_t timeNow, TickCause cause) {
    if (!c.lastChangeKnown) return 0;
    const int64_t gap = stamp - c.lastChangeAt;
    if (gap - 1 <= CatchUpMinutes || setByHand(c, gap, timeNow, cause)) return 0;
    return gap - 1 < MissedLookBackMinutes ? static_cast<int>(gap - 1) : int(MissedLookBackMinutes);
}

// The alarm each slept minute would have fired (its first matching row), the
// newest MissedAlarmMax of them, oldest first, so that the newest popup opens
// last, on top.
int collectMissed(const AlarmTable& table, const ClockTime& now, int slept, MissedAlarm* out) {
    if (slept == 0) return 0;
    const int64_t stamp = localMinuteStamp(now);
    int count = 0;
    for (int ago = 1; ago <= slept && count < MissedAlarmMax; ++ago) {
        const int row = firstMatchingRow(table, minutesBefore(now, ago));
        if (row != NoAlarmRow) out[count++] = MissedAlarm{row, clockTimeOfStamp(stamp - ago)};
    }
    std::reverse(out, out + count);
    return count;
}

}  // namespace

bool inQuietHours(const ClockSettings& s, int hour) {
    if (s.quiet == 0) return false;
    const int from = quietHour(s.quietFrom, QuietFromDefault);
    const int to = quietHour(s.quietTo, QuietToDefault);
    return from <= to ? from <= hour && hour < to : hour >= from || hour < to;
}

bool userPresenting(const PresenceFacts& facts) {
    if (facts.fullScreen) return true;
    for (int32_t state : PresentingStates)
        if (facts.shellState == state) return true;
    return false;
}

bool chimeKeptQuiet(const ClockSettings& s, int hour, PresenceLook look) {
    if (inQuietHours(s, hour)) return true;
    return s.quietFull != 0 && look && userPresenting(look());
}

bool alarmMatches(const AlarmEntry& row, const ClockTime& now) {
    return row.enabled != 0 && (row.weekday == now.dayOfWeek || row.weekday == EveryDay) &&
           row.hour == now.hour && row.minute == now.minute;
}

int64_t localMinuteStamp(const ClockTime& now) {
    return daysFromCivil(now.year, now.month, now.day) * 1440 + int64_t(now.hour) * 60 + now.minute;
}

ClockTime clockTimeOfStamp(int64_t stamp) {
    const int64_t days = floorDiv(stamp, 1440);
    const int ofDay = static_cast<int>(stamp - days * 1440);
    ClockTime t{};
    civilFromDays(days, &t.year, &t.month, &t.day);
    t.dayOfWeek = static_cast<int>((days % 7 + 11) % 7);  // 1 January 1970 was a Thursday
    t.hour = ofDay / 60;
    t.minute = ofDay % 60;
    return t;
}

ClockTime minutesBefore(const ClockTime& now, int minutes) {
    ClockTime t = now;
    int ofDay = now.hour * 60 + now.minute - minutes;
    int daysBack = 0;
    while (ofDay < 0) {
        ofDay += 1440;
        ++daysBack;
    }
    while (ofDay >= 1440) {
        ofDay -= 1440;
        --daysBack;
    }
    t.hour = ofDay / 60;
    t.minute = ofDay % 60;
    t.dayOfWeek = ((now.dayOfWeek - daysBack) % 7 + 7) % 7;
    return t;
}

uint32_t nextTickDelay(const ClockTime& now, uint32_t timeNow, const TickCounters& counters,
                       const SnoozeList* snoozes, const SoundRepeat* repeat) {
    // Past the next boundary of the local minute; a tick that still comes
    // early sees the old minute and asks again for the little that is left.
    uint32_t delay = toNextMinute(now) + TickMarginMs;
    if (counters.quickRemainingMs != 0) {
        // Unsigned difference: the millisecond counter's wrap does no harm.
        uint32_t elapsed = timeNow - counters.quickLastTick;
        uint32_t due = counters.quickRemainingMs > elapsed ? counters.quickRemainingMs - elapsed : 0;
        if (due < delay - TickMarginMs) delay = due + TickMarginMs;
    }
    uint32_t snoozeDue = 0;
    if (snoozes && nextSnoozeDue(*snoozes, timeNow, &snoozeDue) && snoozeDue < delay - TickMarginMs)
        delay = snoozeDue + TickMarginMs;
    // A repeating sound ends on a wake-up of its own at that moment.
    const uint32_t repeatLeft = repeatSounding(repeat, timeNow);
    if (repeatLeft != 0 && repeatLeft < delay - TickMarginMs) delay = repeatLeft + TickMarginMs;
    return delay;
}

bool isMinuteChange(const ClockTime& now, const TickCounters& counters, TickCause cause) {
    // On the timer only the minute of the hour counts: a tick an hour later
    // at the same minute is no change. After a time change or a resume the
    // hour or the date may be all that moved.
    if (now.minute != counters.lastMinute) return true;
    return cause != TickCause::Timer && (!counters.lastChangeKnown || localMinuteStamp(now) != counters.lastChangeAt);
}

bool advanceQuickCountdown(uint32_t& remainingMs, uint32_t& lastTick, uint32_t timeNow) {
    // Unsigned difference: the millisecond counter's wrap does no harm.
    const uint32_t elapsed = timeNow - lastTick;
    if (remainingMs <= elapsed) return false;
    remainingMs -= elapsed;
    lastTick = timeNow;
    return true;
}

TickPlan planTick(const ClockTime& now, uint32_t timeNow, const ClockSettings& settings,
                  const AlarmTable& table, TickCounters& counters, TickCause cause, SnoozeList* snoozes,
                  const SoundRepeat* repeat, PresenceLook look) {
    TickPlan plan{};
    plan.alarmRow = NoAlarmRow;
    plan.endRepeat = repeat && repeat->active && repeatSounding(repeat, timeNow) == 0;

    if (isMinuteChange(now, counters, cause)) {
        plan.minuteChanged = true;
        counters.lastMinute = static_cast<uint16_t>(now.minute);
        const int64_t stamp = localMinuteStamp(now);
        const int skipped = skippedMinutes(counters, stamp);
        plan.missedCount = collectMissed(table, now, sleptMinutes(counters, stamp, timeNow, cause), plan.missed);
        counters.lastChangeKnown = true;
        counters.lastChangeAt = stamp;
        counters.lastChangeMs = timeNow;
        counters.suspendNoticed = false;
        plan.redraw = !clockOutOfSight(settings.taskTray, settings.hide, counters.tempHidden, counters.trayIconShown);
        plan.suppressScreenSaver = counters.ssvSuppressed;
        plan.alarmRow = alarmToFire(table, now, skipped, &plan.alarmMinutesAgo);
        const bool alarmFired = plan.alarmRow != NoAlarmRow;
        if (alarmFired) noteAlert(counters, timeNow);
        // A chime belongs to its own minute only: skipped ones are not rung.
        // Nor does it cut off an alert that has only just begun, or one whose
        // sound goes on until it is answered. The quiet times come last: the
        // platform is asked only for a chime that would ring.
        plan.chime = !alarmFired && chimeDue(settings.signal, now.minute) && spacingLeft(counters, timeNow) == 0 &&
                     repeatSounding(repeat, timeNow) == 0 && !chimeKeptQuiet(settings, now.hour, look);
        plan.savePosition = counters.moved;
        counters.moved = false;
    }

    if (counters.quickRemainingMs != 0 &&
        !advanceQuickCountdown(counters.quickRemainingMs, counters.quickLastTick, timeNow)) {
        const uint32_t wait = alertWait(now, timeNow, table, counters);
        if (wait != 0) {
            counters.quickRemainingMs = wait;
            counters.quickLastTick = timeNow;
            plan.quickDeferred = true;
        } else {
            counters.quickRemainingMs = 0;
            plan.quickFired = true;
            noteAlert(counters, timeNow);
        }
    }
    if (snoozes) {
        // Due snoozes follow a quick alarm put off in this tick.
        const uint32_t wait = plan.quickDeferred ? counters.quickRemainingMs + AlertSpacingMs
                                                 : alertWait(now, timeNow, table, counters);
        plan.snoozeFired = takeDueSnooze(*snoozes, timeNow, SnoozeLatestMs, wait, &plan.snooze);
        if (plan.snoozeFired) noteAlert(counters, timeNow);
    }
    // The tip follows the minute, and the quick alarm's line as soon as it
    // was armed, stopped or went off; the minutes left are counted anew
    // with it, not on wake-ups of their own.
    const int quickLine = quickTipMinutes(counters.quickRemainingMs);
    if (plan.minuteChanged || quickLine != counters.tipQuickLine) {
        plan.tipChanged = true;
        formatClockTip(plan.tip, sizeof plan.tip, now, counters.lastChangeKnown, quickLine);
        plan.notifyTray = settings.taskTray != 0;
        counters.tipQuickLine = quickLine;
    }
    plan.nextTickMs = nextTickDelay(now, timeNow, counters, snoozes, repeat);
    return plan;
}
