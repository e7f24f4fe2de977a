// Fuzzes the tick's decisions over random courses of local time: steps of
// seconds to hours, forward and back, across midnight and daylight-saving
// jumps, with random alarm tables. At most one alarm fires a tick, and only
// for a minute it matches; a made-up alarm is for a minute strictly between
// the last minute change and now; while time only moves forward no alarm
// minute fires twice; and a minute change that finds up to 60 skipped minutes
// fires the newest of them (or the current minute) that has an alarm. Snoozes
// chosen along the way on a millisecond counter that wraps: at most one alert
// a tick, a snooze only once due and at most an hour late, and none left due
// after a tick; the list never holds more than sixteen. With the quick alarm
// armed now and then as well: neither it nor a snooze goes off within 3 s
// after another alert or within 3 s before the minute of an alarm, and the
// chime not within 3 s after an alert. An alert's sound repeats now and then,
// as the player would keep it, until answered or for its minutes: no chime
// while it sounds, its end planned exactly once its time is up, and no tick
// due later than that end. Now and then the same tick is decided again with
// the chime's quiet times on (hours in and out of range, the user presenting
// or not): they may keep the chime quiet and change nothing else.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>

#include "app/tick.h"
#include "input_reader.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

// A local time from seconds since 1 January 1970 (local), the inverse of the
// tick's own minute stamp.
ClockTime localTimeAt(int64_t seconds) {
    int64_t days = seconds / 86400;
    int64_t ofDay = seconds % 86400;
    int64_t z = days + 719468;
    int64_t era = z / 146097;
    int64_t dayOfEra = z - era * 146097;
    int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    int64_t mp = (5 * dayOfYear + 2) / 153;
    int day = int(dayOfYear - (153 * mp + 2) / 5 + 1);
    int month = int(mp < 10 ? mp + 3 : mp - 9);
    int year = int(yearOfEra + era * 400 + (month <= 2));
    int dayOfWeek = int((days + 4) % 7);  // 1 January 1970 was a Thursday
    return ClockTime{month, day, dayOfWeek, int(ofDay / 3600), int(ofDay / 60 % 60), int(ofDay % 60), year,
                     int(seconds % 1000)};
}

// What the platform answers the quiet tick.
bool presenting = false;
PresenceFacts lookAtFuzzedUser() { return PresenceFacts{presenting, presenting ? ShellPresentation : ShellAcceptsNotifications}; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputReader in{data, size};
    static AlarmTable table;
    std::memset(&table, 0, sizeof table);
    const int rows = in.next() % (AlarmCount + 1);
    for (int r = 0; r < rows; ++r) {
        AlarmEntry& e = table.entries[r];
        uint8_t flags = in.next();
        e.enabled = flags & 1;
        e.weekday = static_cast<uint16_t>((flags >> 1) % 9);  // 8 never matches
        e.hour = static_cast<uint16_t>(in.next() % 25);
        e.minute = static_cast<uint16_t>(in.next() % 61);
    }
    ClockSettings settings{};
    settings.signal = in.next() % 61;

    // From Saturday 28 March 2026, 23:00 local: a daylight-saving night ahead.
    int64_t local = 1774738800;
    // The millisecond counter, some hours before its wrap.
    uint32_t ms = 0u - (uint32_t(in.next()) << 20);
    static SnoozeList snoozes;
    snoozes = SnoozeList{};
    TickCounters counters{};
    std::set<int64_t> fired;  // alarm minutes fired since time last went back
    bool alertRecent = false;  // an alert went off less than the spacing ago...
    uint32_t lastAlertMs = 0;  // ...at this count
    int64_t previousStamp = INT64_MIN;
    SoundRepeat repeat{};
    while (in.more()) {
        uint8_t kind = in.next();
        uint8_t amount = in.next();
        int64_t step;
        switch (kind % 8) {
        case 0: case 1: case 2: step = 1 + amount % 60; break;          // a tick or a few
        case 3: step = 60 * (1 + amount % 61); break;                   // a stall or a sleep
        case 4: step = 60 * (1 + amount) + amount; break;               // hours
        case 5: step = 3600 + amount % 60; break;                       // daylight saving starts
        case 6: step = -3600 + amount % 60; break;                      // and ends
        default: step = -(1 + amount) * 60; break;                      // the clock set back
        }
        local += step;
        ms += uint32_t(step < 0 ? -step : step) * 1000u;
        if (kind & 16) {
            const int before = snoozes.count;
            const bool added =
                addSnooze(snoozes, ms, snoozeChoices[amount % SnoozeChoiceCount].minutes, "s.wav", 6, "m", 2);
            check(added == (before < SnoozeCapacity) && snoozes.count == before + (added ? 1 : 0));
        }
        if (kind & 64) repeat = SoundRepeat{};  // answered
        if (kind & 32) {  // the quick alarm armed, for up to a minute and a half
            counters.quickRemainingMs = 1000u * (1 + amount % 90);
            counters.quickLastTick = ms;
        }
        const ClockTime now = localTimeAt(local);
        const int64_t stamp = localMinuteStamp(now);
        const TickCounters before = counters;
        // Some ticks come from a time change or a resume rather than the timer.
        const TickCause cause = (kind & 8) ? TickCause::TimeJump : TickCause::Timer;
        // The quiet tick's settings come from the same byte, on copies of the state.
        const bool quietTick = (kind & 64) != 0;
        static SnoozeList quietSnoozes;
        TickCounters quietCounters = counters;
        ClockSettings quiet = settings;
        if (quietTick) {
            quietSnoozes = snoozes;
            quiet.quiet = 1;
            quiet.quietFrom = amount % 26 - 1;
            quiet.quietTo = amount / 7 % 26 - 1;
            quiet.quietFull = (kind & 128) != 0;
            presenting = (amount & 1) != 0;
        }
        const uint32_t repeatLeft = repeatLeftMs(repeat, ms);
        const TickPlan plan = planTick(now, ms, settings, table, counters, cause, &snoozes, &repeat);
        check(plan.endRepeat == (repeat.active && repeatLeft == 0));
        check(!(plan.chime && repeatLeft != 0));
        if (repeatLeft != 0) check(plan.nextTickMs <= repeatLeft + TickMarginMs);
        if (quietTick) {
            const TickPlan q = planTick(now, ms, quiet, table, quietCounters, cause, &quietSnoozes, &repeat, lookAtFuzzedUser);
            check(q.alarmRow == plan.alarmRow && q.alarmMinutesAgo == plan.alarmMinutesAgo &&
                  q.quickFired == plan.quickFired && q.quickDeferred == plan.quickDeferred &&
                  q.snoozeFired == plan.snoozeFired && q.nextTickMs == plan.nextTickMs && (plan.chime || !q.chime));
            check(quietCounters.quickRemainingMs == counters.quickRemainingMs &&
                  quietCounters.alertRecent == counters.alertRecent && quietSnoozes.count == snoozes.count);
        }
        check(snoozes.count >= 0 && snoozes.count <= SnoozeCapacity);
        const bool alarm = plan.alarmRow != NoAlarmRow;
        check(int(alarm) + int(plan.quickFired) + int(plan.snoozeFired) <= 1);
        if (alertRecent && ms - lastAlertMs >= AlertSpacingMs) alertRecent = false;
        if (plan.quickFired || plan.snoozeFired) {
            check(!alertRecent);
            const int toMinute = (60 - now.second) * 1000 - now.millisecond;
            bool alarmNext = false;
            for (int r = 0; r < AlarmCount; ++r) alarmNext |= alarmMatches(table.entries[r], minutesBefore(now, -1));
            check(toMinute >= int(AlertSpacingMs) || !alarmNext);
        }
        check(!(plan.chime && alertRecent));
        if (alarm || plan.quickFired || plan.snoozeFired) {
            alertRecent = true;
            lastAlertMs = ms;
        }
        // The player: a repeat ends at its time; a new alert's sound takes its place.
        if (plan.endRepeat) repeat = SoundRepeat{};
        if (alarm || plan.quickFired || plan.snoozeFired)
            repeat = (kind & 128) ? SoundRepeat{true, 1, ms, repeatLengthMs(1 + amount % 3)} : SoundRepeat{};
        if (plan.snoozeFired) {
            const uint32_t elapsed = ms - plan.snooze.since;
            check(elapsed >= plan.snooze.waitMs && elapsed - plan.snooze.waitMs <= CatchUpMinutes * 60000u);
        }
        for (int i = 0; i < snoozes.count; ++i)
            check(ms - snoozes.entries[i].since < snoozes.entries[i].waitMs);
        if (cause == TickCause::TimeJump)
            check(plan.minuteChanged == (!before.lastChangeKnown || stamp != before.lastChangeAt ||
                                         now.minute != before.lastMinute));

        check(plan.nextTickMs > 0 && plan.nextTickMs <= 60000 + TickMarginMs);
        if (!plan.minuteChanged) {
            check(plan.alarmRow == NoAlarmRow && !plan.chime);
            continue;
        }
        if (stamp < previousStamp) fired.clear();
        previousStamp = stamp;

        // The minutes this change covers: itself, and those skipped since the last one.
        int skipped = 0;
        if (before.lastChangeKnown && stamp - before.lastChangeAt >= 2 && stamp - before.lastChangeAt <= 61)
            skipped = int(stamp - before.lastChangeAt - 1);
        int wantAgo = -1;
        for (int ago = 0; ago <= skipped && wantAgo < 0; ++ago) {
            const ClockTime t = ago == 0 ? now : minutesBefore(now, ago);
            for (int r = 0; r < AlarmCount; ++r)
                if (alarmMatches(table.entries[r], t)) {
                    wantAgo = ago;
                    break;
                }
        }
        if (wantAgo < 0) {
            check(plan.alarmRow == NoAlarmRow);
            continue;
        }
        check(plan.alarmRow != NoAlarmRow && plan.alarmMinutesAgo == wantAgo);
        check(alarmMatches(table.entries[plan.alarmRow], minutesBefore(now, plan.alarmMinutesAgo)));
        for (int r = 0; r < plan.alarmRow; ++r)
            check(!alarmMatches(table.entries[r], minutesBefore(now, plan.alarmMinutesAgo)));
        if (plan.alarmMinutesAgo > 0) check(stamp - plan.alarmMinutesAgo > before.lastChangeAt);
        check(!plan.chime);
        const int64_t minute = stamp - plan.alarmMinutesAgo;
        check(fired.insert(minute).second);
    }
    return 0;
}
