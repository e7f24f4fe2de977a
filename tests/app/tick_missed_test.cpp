// The alarms a sleep longer than the catch-up went through: which of them the
// tick after it opens without sound, with the time each was due.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/tick.h"

namespace {

enum { Sun, Mon, Tue, Wed, Thu, Fri, Sat, EveryDay };

// 20 December 2026 is a Sunday; 31 December a Thursday, 1 January 2027 a Friday.
ClockTime dec(int day, int hour, int minute, int second = 0) {
    return ClockTime{12, day, ((day - 20) % 7 + 7) % 7, hour, minute, second, 2026, 0};
}
ClockTime jan(int day, int hour, int minute) { return ClockTime{1, day, (day + 4) % 7, hour, minute, 0, 2027, 0}; }

struct Row {
    int weekday, hour, minute;
    int32_t enabled;
};

std::string shown(const ClockTime& t) {
    return std::to_string(t.year) + "-" + std::to_string(t.month) + "-" + std::to_string(t.day) + " d" +
           std::to_string(t.dayOfWeek) + " " + std::to_string(t.hour) + ":" + std::to_string(t.minute) + ":" +
           std::to_string(t.second);
}
std::string shown(int row, const ClockTime& due) { return "row " + std::to_string(row) + " at " + shown(due); }

enum { Throughout = -1 };

struct MissedTest : ::testing::Test {
    ClockSettings settings{};
    AlarmTable table{};
    TickCounters counters{};

    void setRows(const std::vector<Row>& rows) {
        table = AlarmTable{};
        for (size_t i = 0; i < rows.size(); ++i) {
            AlarmEntry& e = table.entries[i];
            e.enabled = rows[i].enabled;
            e.weekday = static_cast<uint16_t>(rows[i].weekday);
            e.hour = static_cast<uint16_t>(rows[i].hour);
            e.minute = static_cast<uint16_t>(rows[i].minute);
        }
    }
    // A minute change at `before`, then the tick that `cause` brings at
    // `after`, the millisecond counter (near its wrap) `counterMinutes` on:
    // through the whole gap, as through a sleep on Windows, or a minute, as
    // when the clock is set by hand (or where the counter stops in a sleep).
    TickPlan gap(const ClockTime& before, const ClockTime& after, TickCause cause, int counterMinutes = Throughout,
                 bool suspendNotice = false) {
        const uint32_t startMs = 0xFFFF0000u;
        const int64_t minutes = counterMinutes == Throughout ? localMinuteStamp(after) - localMinuteStamp(before)
                                                             : counterMinutes;
        counters = TickCounters{};
        EXPECT_TRUE(planTick(before, startMs, settings, table, counters, TickCause::TimeJump).minuteChanged);
        counters.suspendNoticed = suspendNotice;
        return planTick(after, startMs + static_cast<uint32_t>(minutes * 60000), settings, table, counters, cause);
    }
    static std::vector<std::string> missedOf(const TickPlan& p) {
        std::vector<std::string> out;
        for (int i = 0; i < p.missedCount; ++i) out.push_back(shown(p.missed[i].row, p.missed[i].due));
        return out;
    }
};

TEST_F(MissedTest, ALongSleepShowsWhatFellDueInItsLastTwelveHoursOldestFirst) {
    const std::vector<Row> rows = {
        {Sat, 8, 0, 1},         // 0
        {EveryDay, 7, 25, 1},   // 1
        {Sat, 9, 40, 1},        // 2: within the last hour of the sleep
        {Sat, 10, 3, 1},        // 3: the minute it woke in
        {Sun, 8, 0, 1},         // 4: another day's
        {Sat, 8, 30, 0},        // 5: off
        {Sat, 8, 0, 1},         // 6: the same minute as row 0, which goes first
        {Sat, 6, 50, 1},        // 7: before the sleep
        {Sat, 23, 30, 1},       // 8
        {Sun, 0, 30, 1},        // 9
        {EveryDay, 1, 0, 1},    // 10
        {Fri, 22, 0, 1},        // 11: a minute more than twelve hours before 10:01
        {Fri, 22, 1, 1},        // 12: twelve hours before it
        {Thu, 23, 15, 1},       // 13
        {Fri, 0, 10, 1},        // 14
        {Sat, 7, 59, 1},        // 15
    };
    // What the sleep from 6:58 to 10:03 went through.
    const std::vector<std::string> threeHours = {shown(1, dec(19, 7, 25)), shown(15, dec(19, 7, 59)),
                                                 shown(0, dec(19, 8, 0)), shown(2, dec(19, 9, 40))};
    const struct {
        const char* what;
        ClockTime before, after;
        TickCause cause;
        int counterMinutes;
        bool suspendNotice;
        std::vector<std::string> missed;
        int alarmRow;  // this minute's or the catch-up's, with sound
    } cases[] = {
        {"a three-hour sleep seen by the timer", dec(19, 6, 58), dec(19, 10, 3, 4), TickCause::Timer, Throughout, false,
         threeHours, 3},
        {"the same sleep told by the resume notice", dec(19, 6, 58), dec(19, 10, 3, 4), TickCause::TimeJump, Throughout, false,
         threeHours, 3},
        {"over midnight and the week's turn", dec(19, 22, 0), dec(20, 2, 1), TickCause::Timer, Throughout, false,
         {shown(8, dec(19, 23, 30)), shown(9, dec(20, 0, 30)), shown(10, dec(20, 1, 0))}, NoAlarmRow},
        {"over the year's end", dec(31, 23, 0), jan(1, 1, 30), TickCause::Timer, Throughout, false,
         {shown(13, dec(31, 23, 15)), shown(14, jan(1, 0, 10)), shown(10, jan(1, 1, 0))}, NoAlarmRow},
        {"fourteen hours: the last twelve, their oldest minute included", dec(18, 20, 0), dec(19, 10, 1),
         TickCause::Timer, Throughout, false,
         {shown(12, dec(18, 22, 1)), shown(10, dec(19, 1, 0)), shown(7, dec(19, 6, 50)), shown(1, dec(19, 7, 25)),
          shown(15, dec(19, 7, 59)), shown(0, dec(19, 8, 0)), shown(2, dec(19, 9, 40))},
         NoAlarmRow},
        {"60 minutes unseen: the catch-up's, with sound", dec(19, 7, 58), dec(19, 8, 59), TickCause::Timer, Throughout, false,
         {}, 0},
        {"61 minutes unseen", dec(19, 7, 58), dec(19, 9, 0), TickCause::Timer, Throughout, false,
         {shown(15, dec(19, 7, 59)), shown(0, dec(19, 8, 0))}, NoAlarmRow},
        {"a sleep seen by the timer, the counter stood", dec(19, 6, 58), dec(19, 10, 3), TickCause::Timer, 1,
         false, threeHours,
         3},
        {"the clock set forward", dec(19, 6, 58), dec(19, 10, 3), TickCause::TimeSet, 1, false, {}, 3},
        {"a time change on waking", dec(19, 6, 58), dec(19, 10, 3), TickCause::TimeSet, Throughout, false,
         threeHours, 3},
        {"a time change on waking that put the clock right by 55 minutes", dec(19, 6, 58), dec(19, 10, 3),
         TickCause::TimeSet, 185 - 55, false, threeHours, 3},
        {"the clock set 65 minutes forward in a sleep", dec(19, 6, 58), dec(19, 10, 3), TickCause::TimeSet, 185 - 65,
         false, {}, 3},
        {"a sleep over the hour a daylight-saving jump skips, then a time change", dec(19, 0, 58), dec(19, 5, 3),
         TickCause::TimeSet, 245 - 60 - 1, false, {shown(10, dec(19, 1, 0))}, NoAlarmRow},
        {"a time change after a suspend notice", dec(19, 6, 58), dec(19, 10, 3), TickCause::TimeSet, 1, true,
         threeHours, 3},
        {"the clock set back", dec(19, 10, 3), dec(19, 6, 58), TickCause::TimeSet, 1, true, {}, NoAlarmRow},
    };
    setRows(rows);
    for (const auto& c : cases) {
        TickPlan p = gap(c.before, c.after, c.cause, c.counterMinutes, c.suspendNotice);
        EXPECT_TRUE(p.minuteChanged) << c.what;
        EXPECT_EQ(missedOf(p), c.missed) << c.what;
        EXPECT_EQ(p.alarmRow, c.alarmRow) << c.what;
        EXPECT_FALSE(counters.suspendNoticed) << c.what << ": the notice is used up by the minute change";
        ClockTime next = c.after;
        next.minute = (next.minute + 1) % 60;
        EXPECT_EQ(planTick(next, 0, settings, table, counters).missedCount, 0) << c.what << ": shown once";
    }
}

TEST_F(MissedTest, TheFirstMinuteChangeShowsNothing) {
    setRows({{Sat, 7, 0, 1}});
    EXPECT_EQ(planTick(dec(19, 10, 0), 0, settings, table, counters, TickCause::TimeJump).missedCount, 0);
}

TEST_F(MissedTest, MoreThanSixteenLeaveTheNewestOldestFirst) {
    std::vector<Row> rows;
    for (int m = 0; m < 20; ++m) rows.push_back({EveryDay, 7, m, 1});
    setRows(rows);
    std::vector<std::string> expected;
    for (int m = 20 - MissedAlarmMax; m < 20; ++m) expected.push_back(shown(m, dec(19, 7, m)));
    EXPECT_EQ(missedOf(gap(dec(19, 5, 0), dec(19, 10, 1), TickCause::Timer)), expected);
}

}  // namespace

// The due times come back from minute stamps: leap days, century years and
// the weekday included.
TEST(StampTime, GivesBackTheLocalDateAndWeekday) {
    const ClockTime dates[] = {
        {1, 1, 4, 0, 0, 0, 1970, 0},    {2, 29, 4, 23, 59, 0, 2024, 0}, {3, 1, 5, 0, 0, 0, 2024, 0},
        {2, 29, 2, 12, 30, 0, 2000, 0}, {3, 1, 1, 6, 5, 0, 2100, 0},    {12, 31, 5, 23, 59, 0, 2027, 0},
        {1, 1, 1, 0, 1, 0, 2001, 0},
    };
    for (const ClockTime& d : dates) EXPECT_EQ(shown(clockTimeOfStamp(localMinuteStamp(d))), shown(d));
}
