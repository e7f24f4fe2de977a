// The tick's decisions at chosen local times: minute changes, alarm scan,
// chime, position save and the quick-alarm countdown.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/clock_texts.h"
#include "app/tick.h"

namespace {

// Feeds chosen local times and millisecond counts to the tick planner and checks both the returned
// plan and the counters it leaves behind. The counters are passed in and changed by planTick, so
// ticks within a test form a sequence: an earlier tick decides what a later one sees as new. Tests
// that want to replay a minute therefore reset the counters or wind lastMinute back first. Weekly
// alarms, chimes and the quick alarm are checked through whole ticks, while row matching, minute
// arithmetic, the countdown and the next delay also have tables that call their functions
// directly.
enum { Sun, Mon, Tue, Wed, Thu, Fri, Sat };

// The date stays 5/21 whatever the weekday, so the two need not agree. Tests that depend on real
// dates, such as the catch-up across midnight, use on() instead.
ClockTime at(int dayOfWeek, int hour, int minute, int second = 0) {
    return ClockTime{5, 21, dayOfWeek, hour, minute, second};
}

// googletest builds a new fixture for every test, so settings, rows and counters don't leak from
// one test to the next. Within a test they persist from tick to tick.
struct TickTest : ::testing::Test {
    ClockSettings settings{};
    AlarmTable table{};
    TickCounters counters{};  // as loaded: lastMinute 0, nothing armed

    // Weekdays run from 0 for Sunday to 6 for Saturday, and 7 stands for every day. Rows left
    // unset stay zeroed and so disabled.
    void setRow(int row, int weekday, int hour, int minute, int32_t enabled = 1) {
        AlarmEntry& e = table.entries[row];
        e.enabled = enabled;
        e.weekday = static_cast<uint16_t>(weekday);
        e.hour = static_cast<uint16_t>(hour);
        e.minute = static_cast<uint16_t>(minute);
    }
    // Updates counters as a side effect, so calling it twice with the same time gives two
    // different plans. ms matters to the countdown alone and can stay 0 while no quick alarm is
    // armed.
    TickPlan tick(const ClockTime& now, uint32_t ms = 0) {
        return planTick(now, ms, settings, table, counters);
    }
};

// The loaded lastMinute of 0 differs from 30, so the very first tick already counts as a minute
// change. Signal 30 would chime here too, but the alarm takes precedence.
TEST_F(TickTest, StartInAnAlarmMinuteFiresAtOnce) {
    setRow(4, Mon, 7, 30);
    settings.signal = 30;
    TickPlan p = tick(at(Mon, 7, 30, 20));
    EXPECT_TRUE(p.minuteChanged);
    EXPECT_EQ(p.alarmRow, 4);
    EXPECT_FALSE(p.chime) << "no chime in an alarm's minute";
    EXPECT_EQ(counters.lastMinute, 30);

    // The rest of the minute is quiet.
    p = tick(at(Mon, 7, 30, 21));
    EXPECT_FALSE(p.minuteChanged);
    EXPECT_EQ(p.alarmRow, NoAlarmRow);
}

TEST_F(TickTest, StartInAChimeMinuteChimesAtOnce) {
    settings.signal = 30;
    TickPlan p = tick(at(Mon, 7, 30, 20));
    EXPECT_TRUE(p.minuteChanged);
    EXPECT_EQ(p.alarmRow, NoAlarmRow);
    EXPECT_TRUE(p.chime);
}

// Here the loaded lastMinute of 0 equals the current minute, so 7:00 looks already handled. Both
// the 7:00 alarm and the hourly chime are passed over, and the first change comes at 7:01.
TEST_F(TickTest, StartAtMinuteZeroWaitsForTheNextMinute) {
    setRow(0, Mon, 7, 0);
    settings.signal = 60;
    for (int s = 20; s < 60; ++s) {
        TickPlan p = tick(at(Mon, 7, 0, s));
        ASSERT_FALSE(p.minuteChanged) << "second " << s;
        ASSERT_EQ(p.alarmRow, NoAlarmRow);
        ASSERT_FALSE(p.chime);
        ASSERT_EQ(p.tip[0], '\0') << "the tip keeps its start-up text";
    }
    TickPlan p = tick(at(Mon, 7, 1, 0));
    EXPECT_TRUE(p.minuteChanged);
    char expected[64];
    // The expected text comes from the formatter itself, so this checks which time the tip shows
    // and leaves the wording free to change.
    formatTrayTip(expected, sizeof expected, at(Mon, 7, 1, 0));
    EXPECT_STREQ(p.tip, expected);
    EXPECT_EQ(p.alarmRow, NoAlarmRow);
}

// A timer tick compares minute numbers alone: 7:15 and 8:15 are both 15, so neither the 8:15 alarm
// nor the quarter-hour chime goes off.
TEST_F(TickTest, SameMinuteAnHourLaterIsNoChange) {
    settings.signal = 15;
    setRow(0, Mon, 8, 15);
    ASSERT_TRUE(tick(at(Mon, 7, 15)).minuteChanged);
    TickPlan p = tick(at(Mon, 8, 15, 5));
    EXPECT_FALSE(p.minuteChanged);
    EXPECT_EQ(p.alarmRow, NoAlarmRow);
    EXPECT_FALSE(p.chime);
}

// After a time change or a resume the face and the alarms catch up at once,
// also when only the hour or the date moved; the timer keeps to the minute.
TEST_F(TickTest, AJumpOfTheHourOrTheDateIsAMinuteChange) {
    struct Case {
        const char* what;
        ClockTime to;
        TickCause cause;
        bool changed;
        int alarmRow;
    } cases[] = {
        {"an hour on, by the timer", ClockTime{5, 21, Mon, 8, 15}, TickCause::Timer, false, NoAlarmRow},
        {"an hour on, after a time change", ClockTime{5, 21, Mon, 8, 15}, TickCause::TimeSet, true, 0},
        {"an hour back, after a time change", ClockTime{5, 21, Mon, 6, 15}, TickCause::TimeSet, true, 1},
        {"a day on, after a resume", ClockTime{5, 22, Tue, 7, 15}, TickCause::TimeJump, true, 2},
        {"nothing moved", ClockTime{5, 21, Mon, 7, 15, 40}, TickCause::TimeJump, false, NoAlarmRow},
    };
    // One row per destination, so the expected row number proves that the alarms were matched
    // against the new time: 8:15 gives row 0, 6:15 row 1 and Tuesday 7:15 row 2.
    setRow(0, Mon, 8, 15);
    setRow(1, Mon, 6, 15);
    setRow(2, Tue, 7, 15);
    for (const Case& c : cases) {
        counters = TickCounters{};
        ASSERT_TRUE(tick(at(Mon, 7, 15)).minuteChanged);
        // Must be asked before planTick, while the counters still describe 7:15. Afterwards they
        // hold the new time and the answer would be false.
        EXPECT_EQ(isMinuteChange(c.to, counters, c.cause), c.changed) << c.what;
        TickPlan p = planTick(c.to, 0, settings, table, counters, c.cause);
        EXPECT_EQ(p.minuteChanged, c.changed) << c.what;
        EXPECT_EQ(p.alarmRow, c.alarmRow) << c.what;
        EXPECT_EQ(p.redraw, c.changed) << c.what;
        // The minute that was just handled is not handled twice.
        EXPECT_FALSE(planTick(c.to, 0, settings, table, counters, c.cause).minuteChanged) << c.what;
    }
}

TEST(AlarmMatch, RowAgainstTime) {
    struct Case {
        int32_t enabled;
        uint16_t weekday, hour, minute;
        ClockTime now;
        bool matches;
    } cases[] = {
        {1, Tue, 7, 30, at(Tue, 7, 30), true},
        {-1, Tue, 7, 30, at(Tue, 7, 30), true},   // any nonzero value is on
        {0, Tue, 7, 30, at(Tue, 7, 30), false},   // disabled
        {1, 7, 7, 30, at(Sun, 7, 30), true},      // every day
        {1, 7, 7, 30, at(Sat, 7, 30), true},
        {1, Wed, 7, 30, at(Tue, 7, 30), false},
        {1, Tue, 19, 30, at(Tue, 7, 30), false},  // the hour is 24-hour
        {1, Tue, 7, 31, at(Tue, 7, 30), false},
        {1, 8, 7, 30, at(Tue, 7, 30), false},     // a weekday no day has
    };
    for (const Case& c : cases) {
        AlarmEntry e{};
        e.enabled = c.enabled;
        e.weekday = c.weekday;
        e.hour = c.hour;
        e.minute = c.minute;
        // Weekday, hour and minute all have to agree, with 7 accepted for any day. The seconds
        // play no part in the rows above.
        EXPECT_EQ(alarmMatches(e, c.now), c.matches)
            << "enabled " << c.enabled << " weekday " << c.weekday << " " << c.hour << ":" << c.minute;
    }
}

// Back for the catch-up of skipped minutes, on for the look at the next one.
TEST(MinutesBefore, BackAndOnAcrossMidnight) {
    // Positive counts go back and negative ones forward, and the weekday has to follow. For
    // instance 1450 is a day and 10 minutes, taking Monday 0:10 to Sunday 0:00, and -2160 is 36
    // hours on, from Saturday noon to Monday 0:00.
    const struct {
        ClockTime from;
        int minutes;
        int dayOfWeek, hour, minute;
    } cases[] = {
        {at(Sun, 0, 0), 1, Sat, 23, 59},
        {at(Sat, 23, 59), -1, Sun, 0, 0},
        {at(Wed, 7, 30), -90, Wed, 9, 0},
        {at(Mon, 0, 10), 1450, Sun, 0, 0},
        {at(Sat, 12, 0), -2160, Mon, 0, 0},
    };
    for (const auto& c : cases) {
        const ClockTime t = minutesBefore(c.from, c.minutes);
        EXPECT_EQ(t.dayOfWeek, c.dayOfWeek) << c.minutes;
        EXPECT_EQ(t.hour, c.hour) << c.minutes;
        EXPECT_EQ(t.minute, c.minute) << c.minutes;
    }
}

// The lowest enabled row wins, and the every-day row 23 gets no priority over or below the dated
// ones. The other matches for that minute are dropped, not queued.
TEST_F(TickTest, OnlyTheFirstMatchingRowGoesOff) {
    setRow(2, Thu, 9, 5, 0);  // disabled, passed over
    setRow(9, Thu, 9, 5);
    setRow(23, 7, 9, 5);
    setRow(41, Thu, 9, 5);
    EXPECT_EQ(tick(at(Thu, 9, 5)).alarmRow, 9);
    table.entries[9].enabled = 0;
    // Without this 9:05 would count as handled and the next tick would report no alarm at all.
    counters.lastMinute = 0;
    EXPECT_EQ(tick(at(Thu, 9, 5)).alarmRow, 23);
    table.entries[23].enabled = 0;
    counters.lastMinute = 0;
    EXPECT_EQ(tick(at(Thu, 9, 5)).alarmRow, 41);
}

// The expected minutes are those divisible by the signal, counted afresh in each hour: with 7 the
// last is 56, and the next chime follows 4 minutes later at 0. Above 59 just minute 0 is left, and
// 0 turns chimes off.
TEST_F(TickTest, ChimeMinutesOfEachInterval) {
    struct Case {
        uint16_t signal;
        std::vector<int> minutes;
    } cases[] = {
        {0, {}},
        {60, {0}},
        {30, {0, 30}},
        {15, {0, 15, 30, 45}},
        {5, {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55}},
        {7, {0, 7, 14, 21, 28, 35, 42, 49, 56}},
        {61, {0}},
        {65535, {0}},
    };
    for (const Case& c : cases) {
        settings.signal = c.signal;
        counters = TickCounters{};
        // With the loaded value of 0, minute 0 would not count as a change and its chime would be
        // missing from the list.
        counters.lastMinute = 59;
        std::vector<int> rung;
        // Four ticks a minute, so a chime that repeated within its minute would show up as a
        // duplicate in rung.
        for (int m = 0; m < 60; ++m)
            for (int s = 0; s < 60; s += 15)
                if (tick(at(Wed, 10, m, s)).chime) rung.push_back(m);
        EXPECT_EQ(rung, c.minutes) << "signal " << c.signal;
    }
}

TEST_F(TickTest, HiddenClockSkipsOnlyTheRedraw) {
    setRow(0, 7, 12, 0);
    settings.taskTray = 1;
    counters.moved = true;
    counters.lastMinute = 59;
    struct Case {
        int32_t hide;
        bool tempHidden;
        bool redraw;
        bool iconShown = true;
    } cases[] = {{0, false, true}, {1, false, false}, {0, true, false}, {1, true, false},
                 // A clock left on the screen because the shell refused its icon keeps time.
                 {1, false, true, false}, {0, true, true, false}};
    // A tick clears moved and stores the minute, so both are set again for each case. The redraw
    // is skipped when either hide flag is set and the tray icon is really shown; alarm, tip and
    // position save go ahead regardless.
    for (const Case& c : cases) {
        settings.hide = c.hide;
        counters.tempHidden = c.tempHidden;
        counters.trayIconShown = c.iconShown;
        counters.lastMinute = 59;
        counters.moved = true;
        TickPlan p = tick(at(Fri, 12, 0));
        EXPECT_EQ(p.redraw, c.redraw) << c.hide << " " << c.tempHidden << " " << c.iconShown;
        EXPECT_EQ(p.alarmRow, 0);
        EXPECT_NE(p.tip[0], '\0');
        EXPECT_TRUE(p.savePosition);
    }
}

TEST_F(TickTest, TrayAndScreenSaverFollowTheirFlags) {
    for (int tray = 0; tray < 2; ++tray)
        for (int ssv = 0; ssv < 2; ++ssv) {
            // The value 3 shows that any nonzero taskTray counts as on, not just 1.
            settings.taskTray = tray ? 3 : 0;
            counters.ssvSuppressed = ssv != 0;
            counters.lastMinute = 0;
            TickPlan p = tick(at(Sun, 0, 1));
            EXPECT_EQ(p.notifyTray, tray != 0);
            EXPECT_EQ(p.suppressScreenSaver, ssv != 0);
            EXPECT_NE(p.tip[0], '\0') << "the tip is built even without the icon";
            p = tick(at(Sun, 0, 1, 30));
            EXPECT_FALSE(p.notifyTray);
            EXPECT_FALSE(p.suppressScreenSaver);
        }
}

// The moved flag waits through ticks in the same minute, is turned into one save at the next
// change, and is cleared by that tick.
TEST_F(TickTest, MovedPositionIsSavedOnceAtTheNextMinuteChange) {
    tick(at(Sat, 3, 4));
    counters.moved = true;
    EXPECT_FALSE(tick(at(Sat, 3, 4, 30)).savePosition);
    EXPECT_TRUE(counters.moved);
    EXPECT_TRUE(tick(at(Sat, 3, 5)).savePosition);
    EXPECT_FALSE(counters.moved);
    EXPECT_FALSE(tick(at(Sat, 3, 6)).savePosition);
}

TEST_F(TickTest, QuickAlarmCountsDownAndFiresWhenReached) {
    // Uses up the minute change first, so the ticks below concern the countdown alone.
    tick(at(Mon, 1, 1));
    counters.quickRemainingMs = 2500;
    counters.quickLastTick = 10000;
    TickPlan p = tick(at(Mon, 1, 1, 1), 11000);
    EXPECT_FALSE(p.quickFired);
    EXPECT_EQ(counters.quickRemainingMs, 1500u);
    EXPECT_EQ(counters.quickLastTick, 11000u);
    p = tick(at(Mon, 1, 1, 2), 12000);
    EXPECT_FALSE(p.quickFired);
    EXPECT_EQ(counters.quickRemainingMs, 500u);
    p = tick(at(Mon, 1, 1, 3), 12500);  // exactly reached counts
    EXPECT_TRUE(p.quickFired);
    EXPECT_EQ(counters.quickRemainingMs, 0u);
    // A remaining time of 0 means not armed, which is what keeps later ticks from firing again.
    p = tick(at(Mon, 1, 1, 4), 13500);
    EXPECT_FALSE(p.quickFired) << "fires once";
}

// Elapsed time has to come from unsigned subtraction: 744 - 0xFFFFFF00 is 1000 modulo 2^32,
// leaving 500 of 1500. Comparing the two counts directly would see time running backwards.
TEST_F(TickTest, QuickAlarmSurvivesTheCounterWrap) {
    tick(at(Mon, 1, 1));
    counters.quickRemainingMs = 1500;
    counters.quickLastTick = 0xFFFFFF00u;
    TickPlan p = tick(at(Mon, 1, 1, 1), 0xFFFFFF00u + 1000u);  // wraps to 744
    EXPECT_FALSE(p.quickFired);
    EXPECT_EQ(counters.quickRemainingMs, 500u);
    p = tick(at(Mon, 1, 1, 2), 0xFFFFFF00u + 2000u);
    EXPECT_TRUE(p.quickFired);
}

TEST_F(TickTest, QuickAlarmDueOnAnAlarmTickFiresThreeSecondsAfterIt) {
    setRow(5, Tue, 6, 45);
    counters.lastMinute = 44;
    // Last brought up to date a minute ago, as ticks once a minute leave it.
    counters.quickRemainingMs = 60800;
    counters.quickLastTick = 40000;
    // 60900 ms have passed against 60800 left, so the countdown is due on the same tick as row 5.
    // The alarm goes first and the countdown is set to 3000 ms from this tick.
    TickPlan p = tick(at(Tue, 6, 45, 0), 100900);
    EXPECT_EQ(p.alarmRow, 5);
    EXPECT_FALSE(p.quickFired);
    EXPECT_TRUE(p.quickDeferred);
    EXPECT_EQ(counters.quickRemainingMs, 3000u);
    EXPECT_EQ(counters.quickLastTick, 100900u) << "the 3000 ms count from the moment it was put off";
    EXPECT_EQ(p.nextTickMs, 3000 + TickMarginMs);

    p = tick(at(Tue, 6, 45, 0), 100930);
    EXPECT_FALSE(p.quickFired) << "not at once: the alarm's sound would be cut";
    // 2999 ms after the deferral, one short. The tick at 100930 already took off 30 ms and moved
    // quickLastTick, so the total stays exact over several ticks.
    p = tick(at(Tue, 6, 45, 3), 103899);
    EXPECT_FALSE(p.quickFired);
    EXPECT_FALSE(p.quickDeferred);
    p = tick(at(Tue, 6, 45, 3), 103900);
    EXPECT_TRUE(p.quickFired);
}

// While time is left, both values move forward together: 105000 ms off 300000 leaves 195000. Once
// it has run out, the function returns false and leaves both untouched, so it doesn't disarm the
// countdown itself.
TEST(QuickCountdown, BroughtUpToDateFromItsLastUpdate) {
    struct Case {
        const char* what;
        uint32_t remaining, lastTick, timeNow;
        bool left;
        uint32_t remainingAfter, lastTickAfter;
    } cases[] = {
        {"5:00 armed, 1 min 45 s later", 300000, 1000, 106000, true, 195000, 106000},
        {"no time passed", 5000, 7000, 7000, true, 5000, 7000},
        {"across the counter's wrap", 10000, 0xFFFFFF00u, 0x100, true, 9488, 0x100},
        {"run out just now", 5000, 1000, 6000, false, 5000, 1000},
        {"run out long ago", 5000, 1000, 900000, false, 5000, 1000},
    };
    for (const Case& c : cases) {
        uint32_t remaining = c.remaining, lastTick = c.lastTick;
        EXPECT_EQ(advanceQuickCountdown(remaining, lastTick, c.timeNow), c.left) << c.what;
        EXPECT_EQ(remaining, c.remainingAfter) << c.what;
        EXPECT_EQ(lastTick, c.lastTickAfter) << c.what;
    }
}

// Unlike a weekly alarm, a chime shares its tick with the quick alarm: 1000 of 1000 ms have
// passed, and both go off at 6:05.
TEST_F(TickTest, ChimeDoesNotDeferTheQuickAlarm) {
    settings.signal = 5;
    counters.lastMinute = 4;
    counters.quickRemainingMs = 1000;
    counters.quickLastTick = 0;
    TickPlan p = tick(at(Tue, 6, 5), 1000);
    EXPECT_TRUE(p.chime);
    EXPECT_TRUE(p.quickFired);
}

// Local times with a date, for the catch-up of skipped minutes: Saturday
// 19 December 2026 and the days around it.
ClockTime on(int day, int hour, int minute, int second = 0) {
    // 20 December 2026 is a Sunday.
    return ClockTime{12, day, ((day - 20) % 7 + 7) % 7, hour, minute, second, 2026, 0};
}

struct CatchUpTest : TickTest {
    void SetUp() override { settings.signal = 0; }
    // A minute change at `before`, then the next tick at `after`.
    TickPlan gap(const ClockTime& before, const ClockTime& after) {
        TickPlan first = tick(before);
        // Gives the catch-up its starting point, so `before` must not fall in minute 0 when the
        // counters are fresh. EXPECT is used since googletest's ASSERT macros can't be used in a
        // function that returns a value.
        EXPECT_TRUE(first.minuteChanged);
        return tick(after);
    }
};

TEST_F(CatchUpTest, AStallOverAnAlarmFiresItAtTheNextMinuteChange) {
    setRow(2, Sat, 7, 31);
    // 7:29 to 7:33 were skipped. The 7:31 alarm is found among them, 3 minutes before the current
    // 7:34.
    TickPlan p = gap(on(19, 7, 28, 5), on(19, 7, 34, 2));  // five minutes no tick saw
    EXPECT_TRUE(p.minuteChanged);
    EXPECT_EQ(p.alarmRow, 2);
    EXPECT_EQ(p.alarmMinutesAgo, 3);
    EXPECT_FALSE(p.chime);
}

TEST_F(CatchUpTest, TheCurrentMinuteComesFirstThenTheNewestSkipped) {
    setRow(1, Sat, 7, 30);
    setRow(5, Sat, 7, 32);
    setRow(9, Sat, 7, 34);
    EXPECT_EQ(gap(on(19, 7, 28), on(19, 7, 34)).alarmRow, 9) << "the current minute's own alarm";
    // Makes 7:28 a first minute change again; otherwise it would be a step back from 7:34.
    counters = TickCounters{};
    TickPlan p = gap(on(19, 7, 28), on(19, 7, 33));
    EXPECT_EQ(p.alarmRow, 5) << "the newest skipped minute";
    EXPECT_EQ(p.alarmMinutesAgo, 1);
}

TEST_F(CatchUpTest, SkippedMinutesKeepTheirOwnWeekdayAcrossMidnight) {
    // Saturday 23:50 to Sunday 0:20: 23:55 is Saturday's, 0:05 Sunday's.
    setRow(0, Sun, 23, 55);  // the wrong day for that minute
    setRow(1, Sat, 0, 5);    // the wrong day too
    setRow(2, Sat, 23, 55);
    // Each skipped minute is matched with its own weekday, so rows 0 and 1 stay silent. From 23:55
    // to 0:20 is 25 minutes.
    TickPlan p = gap(on(19, 23, 50), on(20, 0, 20));
    EXPECT_EQ(p.alarmRow, 2);
    EXPECT_EQ(p.alarmMinutesAgo, 25);
    setRow(3, Sun, 0, 5);
    counters = TickCounters{};
    EXPECT_EQ(gap(on(19, 23, 50), on(20, 0, 20)).alarmRow, 3) << "newer than 23:55";
}

// 7:58 to 9:00 skips 7:59 to 8:59, which is 61 minutes, and nothing is caught up, although 8:00
// lies in between. The daylight saving test skips 60 and still gets its alarm, so the limit lies
// exactly there.
TEST_F(CatchUpTest, NothingIsMadeUpBeyondTheWindowOrBackwards) {
    setRow(0, Sat, 8, 0);
    setRow(1, Sat, 7, 25);
    const struct {
        const char* what;
        ClockTime before, after;
    } cases[] = {
        {"a two-hour sleep", on(19, 6, 58), on(19, 9, 3)},
        {"61 skipped minutes", on(19, 7, 58), on(19, 9, 0)},
        {"the clock set back over an alarm", on(19, 7, 30), on(19, 7, 20)},
        {"the clock set back a day", on(19, 8, 10), on(18, 8, 11)},
    };
    for (const auto& c : cases) {
        counters = TickCounters{};
        TickPlan p = gap(c.before, c.after);
        EXPECT_TRUE(p.minuteChanged) << c.what;
        EXPECT_EQ(p.alarmRow, NoAlarmRow) << c.what;
    }
}

TEST_F(CatchUpTest, ADaylightSavingJumpFiresTheSkippedHourOnce) {
    // 1:59 is followed by 3:00: the whole hour from 2:00 was never seen.
    setRow(4, Sat, 2, 30);
    TickPlan p = gap(on(19, 1, 59, 58), on(19, 3, 0, 1));
    EXPECT_EQ(p.alarmRow, 4);
    EXPECT_EQ(p.alarmMinutesAgo, 30);
    // The catch-up now starts from 3:00, so 2:30 is no longer among the skipped minutes.
    EXPECT_EQ(tick(on(19, 3, 1)).alarmRow, NoAlarmRow) << "and only once";
}

// No earlier minute change is on record, so there is no gap to search, even though the 7:29 alarm
// is just a minute old.
TEST_F(CatchUpTest, TheFirstMinuteChangeMakesNothingUp) {
    setRow(0, Sat, 7, 29);
    TickPlan p = tick(on(19, 7, 30));
    EXPECT_TRUE(p.minuteChanged);
    EXPECT_EQ(p.alarmRow, NoAlarmRow);
}

TEST_F(CatchUpTest, SkippedChimesAreNotRung) {
    settings.signal = 5;
    TickPlan p = gap(on(19, 7, 24), on(19, 7, 29));  // 7:25 was a chime minute
    EXPECT_FALSE(p.chime);
    p = gap(on(19, 7, 31), on(19, 7, 35));
    EXPECT_TRUE(p.chime) << "the current minute's chime rings as ever";
    setRow(0, Sat, 7, 37);
    // 7:40 is itself a chime minute, but the 7:37 alarm caught up on this tick silences it.
    p = gap(on(19, 7, 36), on(19, 7, 40));
    EXPECT_EQ(p.alarmRow, 0);
    EXPECT_FALSE(p.chime) << "a made-up alarm takes the minute's chime, as any alarm does";
}

// The delay is the shorter of the time to the next minute and what is left of an armed countdown,
// plus the margin. At 59.990 s that is 10 ms; a countdown of 3000 ms with 1000 gone gives 2000. An
// overdue countdown counts as 0 instead of wrapping to a huge delay, and a remaining time of 0 is
// ignored as not armed.
TEST(NextTick, DueJustPastTheBoundaryOrTheQuickAlarm) {
    const uint32_t M = TickMarginMs;
    struct Case {
        const char* what;
        ClockTime now;
        uint32_t timeNow, remaining, lastTick;
        uint32_t delay;
    } cases[] = {
        {"boundary just ahead", ClockTime{5, 21, 0, 7, 30, 59, 2026, 990}, 0, 0, 0, 10 + M},
        {"boundary just passed", ClockTime{5, 21, 0, 7, 31, 0, 2026, 5}, 0, 0, 0, 59995 + M},
        {"mid-minute", ClockTime{5, 21, 0, 7, 31, 20, 2026, 0}, 0, 0, 0, 40000 + M},
        {"quick alarm before the boundary", ClockTime{5, 21, 0, 7, 31, 20, 2026, 0}, 5000, 7000, 5000, 7000 + M},
        {"quick alarm after the boundary", ClockTime{5, 21, 0, 7, 31, 20, 2026, 0}, 5000, 90000, 5000, 40000 + M},
        {"a deferral, just put off", ClockTime{5, 21, 0, 7, 31, 20, 2026, 0}, 9000, 3000, 9000, 3000 + M},
        {"a deferral, a second after it was put off", ClockTime{5, 21, 0, 7, 31, 20, 2026, 0}, 6000, 3000, 5000,
         2000 + M},
        {"a countdown already due", ClockTime{5, 21, 0, 7, 31, 20, 2026, 0}, 9000, 3000, 5000, M},
        {"timeGetTime wrapped", ClockTime{5, 21, 0, 7, 31, 20, 2026, 0}, 0x100, 10000, 0xFFFFFF00u, 10000 - 512 + M},
    };
    for (const Case& c : cases) {
        TickCounters counters{};
        counters.quickRemainingMs = c.remaining;
        counters.quickLastTick = c.lastTick;
        EXPECT_EQ(nextTickDelay(c.now, c.timeNow, counters), c.delay) << c.what;
    }
}

TEST_F(TickTest, EachTickSaysWhenTheNextIsDue) {
    ClockTime now{5, 21, Mon, 7, 30, 59, 2026, 980};
    TickPlan p = tick(now);
    EXPECT_TRUE(p.minuteChanged);
    EXPECT_EQ(p.nextTickMs, 20 + TickMarginMs);
    // A tick that still comes early sees the old minute and waits the rest.
    now.millisecond = 995;
    p = tick(now);
    EXPECT_FALSE(p.minuteChanged);
    EXPECT_EQ(p.nextTickMs, 5 + TickMarginMs);
    // Armed, the countdown as the tick left it decides.
    counters.quickRemainingMs = 1500;
    counters.quickLastTick = 1000;
    // 400 ms have passed since 1000, so 1100 are left, well before the next minute.
    p = tick(ClockTime{5, 21, Mon, 7, 31, 0, 2026, 30}, 1400);
    EXPECT_EQ(counters.quickRemainingMs, 1100u);
    EXPECT_EQ(p.nextTickMs, 1100 + TickMarginMs);
    // 1130 ms have passed against 1100 left, so it fires. The countdown then drops out of the
    // delay, which runs to the next minute again: 60000 - 1160 = 58840.
    p = tick(ClockTime{5, 21, Mon, 7, 31, 1, 2026, 160}, 2530);
    EXPECT_TRUE(p.quickFired);
    EXPECT_EQ(p.nextTickMs, 58840 + TickMarginMs);
}

}  // namespace
