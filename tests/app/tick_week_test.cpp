// Eight days of one-second ticks through the tick's decisions, with the
// millisecond counter wrapping halfway, a stall, two sleeps and a clock set
// back: every alarm, chime and quick alarm goes off exactly where it should,
// and nowhere else.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <algorithm>
#include <utility>
#include <vector>

#include "app/tick.h"

namespace {

const int Days = 8;
const int64_t Ticks = int64_t(Days) * 86400;
// The simulation starts on Saturday 23:59:30, so its first tick is a minute
// change and the week turns over within the first minute.
const int64_t StartSecond = 6 * 86400 + 23 * 3600 + 59 * 60 + 30;
// timeGetTime passes 2^32 in the middle of the run.
const uint32_t StartMs = 0u - uint32_t(Ticks / 2) * 1000u;

// Where the run's local time leaves its steady course. No tick runs while the
// machine sleeps or the process is stalled; the clock set back runs ten
// minutes behind from then on.
struct Pause {
    int64_t from, to;  // ticks [from, to) do not happen
};
// The tick at which the steady course reaches a day of the run (6 Saturday,
// the start; 7 Sunday, 8 Monday ... 12 Friday, 13 Saturday, 14 Sunday) and time.
constexpr int64_t at(int day, int hour, int minute, int second) {
    return day * 86400 + hour * 3600 + minute * 60 + second - StartSecond;
}
const int64_t SetBackTick = at(9, 21, 12, 0);  // Tuesday 21:12 becomes 21:02
const int64_t SetBackSeconds = 600;
// The tick at which the local time, ten minutes behind after the set-back,
// reads that day and time (for times after Tuesday 21:02).
constexpr int64_t setBackAt(int day, int hour, int minute, int second) {
    return at(day, hour, minute, second) + SetBackSeconds;
}
const Pause Pauses[] = {
    {setBackAt(10, 18, 43, 10), setBackAt(10, 18, 48, 20)},  // Wednesday: a five-minute stall over 18:45
    {setBackAt(11, 23, 50, 5), setBackAt(12, 0, 20, 5)},     // Thursday to Friday: thirty minutes' sleep
    {setBackAt(13, 6, 58, 0), setBackAt(13, 9, 3, 0)},       // Saturday: two hours' sleep over 8:00
};

bool paused(int64_t tick) {
    for (const Pause& p : Pauses)
        if (tick >= p.from && tick < p.to) return true;
    return false;
}

// The local second of the run at a tick, counted from the first day's start.
int64_t localSecond(int64_t tick) { return StartSecond + tick - (tick >= SetBackTick ? SetBackSeconds : 0); }

ClockTime localTime(int64_t tick) {
    int64_t s = localSecond(tick);
    int64_t day = s / 86400;
    int64_t ofDay = s % 86400;
    return ClockTime{5, int(day) + 1, int(day % 7), int(ofDay / 3600), int(ofDay / 60 % 60),
                     int(ofDay % 60), 2026, 0};
}

// Timer ticks come a little late now and then, as they do on a busy desktop.
uint64_t unwrappedMs(int64_t tick) { return uint64_t(tick) * 1000 + uint64_t(tick * 7 % 13); }
uint32_t timeGetTimeAt(int64_t tick) { return StartMs + uint32_t(unwrappedMs(tick)); }

// The local minute of the run, counted from the start of the first day.
int64_t minuteIndex(int64_t tick) { return localSecond(tick) / 60; }

// The chime interval that applies on a given day of the run.
uint16_t signalOnDay(int day) {
    static const uint16_t signals[] = {5, 60, 0, 7, 15, 30, 75, 10, 5};
    return signals[day];
}

struct Row {
    int32_t enabled;
    uint16_t weekday, hour, minute;
};

const Row Rows[AlarmCount] = {
    {1, 1, 7, 30},    // 0: Monday 7:30
    {1, 7, 12, 0},    // 1: every day at noon, a chime minute on most days
    {0, 7, 13, 0},    // 2: disabled
    {1, 3, 18, 45},   // 3: Wednesday 18:45
    {1, 3, 18, 45},   // 4: the same minute: never sounds, row 3 comes first
    {1, 6, 23, 59},   // 5: Saturday 23:59: the start minute and the last day
    {1, 0, 0, 0},     // 6: Sunday midnight, right after the start
    {1, 7, 0, 0},     // 7: every day at midnight: row 6 wins on Sunday
    {1, 5, 9, 15},    // 8: Friday 9:15, quick alarm falls due here
    {1, 9, 9, 9},     // 9: a weekday no day has: never
    {-5, 2, 21, 7},   // 10: Tuesday 21:07, enabled by any nonzero value; again after the set-back
    {1, 5, 0, 10},    // 11: Friday 0:10, inside the sleep across midnight: made up
    {1, 4, 0, 10},    // 12: Thursday 0:10: on Thursday, not again in Friday's made-up 0:10
    {1, 4, 23, 55},   // 13: Thursday 23:55, inside that sleep too, but 0:10 is newer
    {1, 6, 8, 0},     // 14: Saturday 8:00, inside the two-hour sleep: not rung, its popup opens silent
};

struct Event {
    int64_t minute;
    int what;  // the row, or -1 for the chime
    bool operator<(const Event& o) const { return std::make_pair(minute, what) < std::make_pair(o.minute, o.what); }
    bool operator==(const Event& o) const { return minute == o.minute && what == o.what; }
};
const int Chime = -1;

// What the rules say, from the minutes the ticks saw: at each minute change,
// the minute itself, then the minutes no change saw since the last one (at
// most 60, and only going forward), newest first; the first with a matching
// row fires it. The weekday and time of each minute come from its index.
int rowAt(int64_t m) {
    int dow = int(m / 1440 % 7);
    int hour = int(m / 60 % 24);
    int minute = int(m % 60);
    for (int r = 0; r < AlarmCount; ++r) {
        const Row& x = Rows[r];
        if (x.enabled && (x.weekday == dow || x.weekday == 7) && x.hour == hour && x.minute == minute) return r;
    }
    return -1;
}

std::vector<Event> expectedEvents() {
    std::vector<Event> events;
    int64_t last = -1;
    int lastMinuteOfHour = 0;
    for (int64_t t = 0; t < Ticks; ++t) {
        if (paused(t)) continue;
        int64_t m = minuteIndex(t);
        if (m % 60 == lastMinuteOfHour) continue;
        lastMinuteOfHour = int(m % 60);
        int64_t oldest = last >= 0 && m - last >= 2 && m - last <= 61 ? last + 1 : m;
        last = m;
        int row = -1;
        for (int64_t k = m; k >= oldest && row < 0; --k) row = rowAt(k);
        uint16_t signal = signalOnDay(int(t / 86400));
        if (row >= 0)
            events.push_back({m, row});
        else if (signal && m % 60 % signal == 0)
            events.push_back({m, Chime});
    }
    return events;
}

struct QuickArm {
    int64_t tick;         // armed 400 ms after this tick
    uint32_t durationMs;
};

// A quick alarm as the rules see it, on the unwrapped millisecond scale.
struct QuickModel {
    bool armed = false;
    uint64_t dueMs = 0;
    uint64_t lastUpdateMs = 0;
};

TEST(TickWeek, EveryAlertGoesOffOnceWhereTheRulesSay) {
    ClockSettings settings{};
    AlarmTable table{};
    for (int r = 0; r < AlarmCount; ++r) {
        table.entries[r].enabled = Rows[r].enabled;
        table.entries[r].weekday = Rows[r].weekday;
        table.entries[r].hour = Rows[r].hour;
        table.entries[r].minute = Rows[r].minute;
    }
    TickCounters counters{};

    // The tick of Friday 9:15:00, the minute of row 8; one quick alarm falls
    // due on exactly that tick.
    const int64_t friday915 = setBackAt(12, 9, 15, 0);
    const QuickArm arms[] = {
        {100, 60000},                        // a minute
        {1000, 1},                           // the shortest: the next tick
        {Ticks / 2 - 50, 100000},            // across the counter's wrap
        {friday915 - 10, uint32_t(unwrappedMs(friday915) - unwrappedMs(friday915 - 10) - 400 - 200)},
        {Ticks - 4000, 7200000},             // never reached: stays armed
    };

    std::vector<Event> seen;
    std::vector<std::pair<int64_t, MissedAlarm>> missed;  // the minute shown, and what
    std::vector<int64_t> quickFires, quickWanted;
    int64_t deferrals = 0;
    QuickModel model;
    for (int64_t t = 0; t < Ticks; ++t) {
        if (paused(t)) continue;
        ClockTime now = localTime(t);
        settings.signal = signalOnDay(int(t / 86400));
        TickPlan p = planTick(now, timeGetTimeAt(t), settings, table, counters);
        bool alarm = p.alarmRow != NoAlarmRow;
        for (int i = 0; i < p.missedCount; ++i) missed.push_back({minuteIndex(t), p.missed[i]});
        if (p.minuteChanged) {
            if (alarm) seen.push_back({minuteIndex(t), p.alarmRow});
            if (p.chime) seen.push_back({minuteIndex(t), Chime});
            ASSERT_FALSE(alarm && p.chime);
        } else {
            ASSERT_FALSE(alarm);
            ASSERT_FALSE(p.chime);
        }
        if (p.quickFired) {
            quickFires.push_back(t);
            ASSERT_EQ(counters.quickRemainingMs, 0u);
            ASSERT_FALSE(alarm) << "never on an alarm's tick";
        }
        if (p.quickDeferred) ++deferrals;

        // Due at the first tick at or after its time; on an alarm's tick it
        // waits 3000 ms counted from that tick.
        if (model.armed) {
            if (unwrappedMs(t) < model.dueMs) {
                model.lastUpdateMs = unwrappedMs(t);
            } else if (alarm) {
                model.lastUpdateMs = unwrappedMs(t);
                model.dueMs = model.lastUpdateMs + 3000;
            } else {
                quickWanted.push_back(t);
                model.armed = false;
            }
        }
        for (const QuickArm& a : arms)
            if (a.tick == t) {
                counters.quickRemainingMs = a.durationMs;
                counters.quickLastTick = StartMs + uint32_t(unwrappedMs(t) + 400);
                model.armed = true;
                model.lastUpdateMs = unwrappedMs(t) + 400;
                model.dueMs = model.lastUpdateMs + a.durationMs;
            }
    }

    std::vector<Event> want = expectedEvents();
    EXPECT_EQ(seen.size(), want.size());
    EXPECT_TRUE(seen == want);
    for (size_t i = 0; i < std::min(seen.size(), want.size()); ++i)
        if (!(seen[i] == want[i])) {
            ADD_FAILURE() << "first difference at minute " << want[i].minute << ": want " << want[i].what
                          << ", got " << seen[i].what << " at minute " << seen[i].minute;
            break;
        }

    // The rows that must have sounded, on the days the run covers.
    std::map<int, int> perRow;
    for (const Event& e : seen) ++perRow[e.what];
    EXPECT_EQ(perRow[0], 1);  // one Monday
    EXPECT_EQ(perRow[1], 8);  // every day at noon, over any chime
    EXPECT_EQ(perRow[2], 0);
    EXPECT_EQ(perRow[3], 1);  // made up after the stall
    EXPECT_EQ(perRow[4], 0);
    EXPECT_EQ(perRow[5], 2);  // the start minute and the last Saturday
    EXPECT_EQ(perRow[6], 2);  // both Sunday midnights
    EXPECT_EQ(perRow[7], 5);  // Friday's midnight lies in the sleep, and 0:10 is newer
    EXPECT_EQ(perRow[8], 1);
    EXPECT_EQ(perRow[9], 0);
    EXPECT_EQ(perRow[10], 2);  // and again once the clock was set back over it
    EXPECT_EQ(perRow[11], 1);
    EXPECT_EQ(perRow[12], 1);
    EXPECT_EQ(perRow[13], 0);
    EXPECT_EQ(perRow[14], 0);
    // Only the two-hour sleep was longer than the catch-up: its alarm is
    // shown at the first minute change after it, dated Saturday 8:00.
    ASSERT_EQ(missed.size(), 1u);
    EXPECT_EQ(missed[0].first, minuteIndex(setBackAt(13, 9, 3, 0)));
    EXPECT_EQ(missed[0].second.row, 14);
    EXPECT_EQ(missed[0].second.due.day, localTime(setBackAt(13, 8, 0, 0)).day);
    EXPECT_EQ(missed[0].second.due.hour, 8);
    EXPECT_EQ(missed[0].second.due.minute, 0);
    // The made-up ones fire at the first minute change after the gap.
    for (const Event& e : seen) {
        if (e.what == 3) {
            EXPECT_EQ(e.minute % 1440, 18 * 60 + 48);
        }
        if (e.what == 11) {
            EXPECT_EQ(e.minute % 1440, 20);
        }
    }

    EXPECT_EQ(quickFires, quickWanted);
    ASSERT_EQ(quickFires.size(), 4u);
    EXPECT_EQ(deferrals, 1);
    EXPECT_GE(quickFires[3], friday915 + 3);
    EXPECT_LE(quickFires[3], friday915 + 4);
    EXPECT_NE(counters.quickRemainingMs, 0u) << "the last one is still armed";
}

}  // namespace
