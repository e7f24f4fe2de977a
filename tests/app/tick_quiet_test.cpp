// The chime kept quiet in the tick's decisions: the quiet hours, the user
// presenting as the platform tells it, when the platform is asked at all, and
// the alerts that sound all the same.
#include <gtest/gtest.h>

#include "alerts/snooze.h"
#include "app/tick.h"

namespace {

ClockTime at(int hour, int minute, int second = 0) { return ClockTime{5, 21, 1, hour, minute, second, 2026, 0}; }

// What the fake platform answers, and how often it was asked.
PresenceFacts answer{};
int asked = 0;
PresenceFacts fakeLook() {
    ++asked;
    return answer;
}

struct TickQuietTest : ::testing::Test {
    ClockSettings settings{};
    AlarmTable table{};
    TickCounters counters{};
    SnoozeList snoozes{};

    void SetUp() override {
        settings.signal = 1;  // a chime at every minute
        answer = PresenceFacts{};
        asked = 0;
    }
    // The plan of a tick that is the first of the minute `now`.
    TickPlan minuteTick(const ClockTime& now, uint32_t timeNow = 100000) {
        counters.lastMinute = static_cast<uint16_t>((now.minute + 1) % 60);
        return planTick(now, timeNow, settings, table, counters, TickCause::Timer, &snoozes, nullptr, fakeLook);
    }
    void quietHours(int from, int to) {
        settings.quiet = 1;
        settings.quietFrom = from;
        settings.quietTo = to;
    }
};

TEST_F(TickQuietTest, QuietHoursHoldTheChimeFromTheFirstHourUpToTheLast) {
    const struct {
        int32_t quiet, from, to;
        int hour;
        bool rings;
    } cases[] = {
        // Across midnight: 22:00 to 6:59.
        {1, 22, 7, 21, true}, {1, 22, 7, 22, false}, {1, 22, 7, 23, false}, {1, 22, 7, 0, false},
        {1, 22, 7, 6, false}, {1, 22, 7, 7, true}, {1, 22, 7, 12, true},
        // Within one day: 9:00 to 16:59.
        {1, 9, 17, 8, true}, {1, 9, 17, 9, false}, {1, 9, 17, 16, false}, {1, 9, 17, 17, true},
        {1, 9, 17, 0, true},
        // The widest and narrowest bounds.
        {1, 0, 23, 0, false}, {1, 0, 23, 22, false}, {1, 0, 23, 23, true},
        {1, 23, 0, 22, true}, {1, 23, 0, 23, false}, {1, 23, 0, 0, true},
        // Equal hours are no quiet hours at all.
        {1, 5, 5, 4, true}, {1, 5, 5, 5, true}, {1, 5, 5, 6, true}, {1, 0, 0, 0, true},
        // QUIET off: the hours mean nothing.
        {0, 22, 7, 23, true}, {0, 0, 23, 12, true},
        // An hour outside 0..23 is its default (22 and 7).
        {1, 24, 7, 23, false}, {1, -1, 7, 21, true}, {1, 22, 99, 6, false}, {1, 22, -5, 7, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "QUIET=" << c.quiet << " " << c.from << "-" << c.to << " at " << c.hour);
        settings.quiet = c.quiet;
        settings.quietFrom = c.from;
        settings.quietTo = c.to;
        counters = TickCounters{};
        const TickPlan p = minuteTick(at(c.hour, 30));
        ASSERT_TRUE(p.minuteChanged);
        EXPECT_EQ(p.chime, c.rings);
        EXPECT_EQ(inQuietHours(settings, c.hour), !c.rings);
    }
}

TEST_F(TickQuietTest, EachAnswerOfThePlatformWithQuietFull) {
    settings.quietFull = 1;
    const struct {
        bool fullScreen;
        int32_t shell;
        bool rings;
    } cases[] = {
        {false, ShellBusy, false},
        {false, ShellD3DFullScreen, false},
        {false, ShellPresentation, false},
        {false, ShellAcceptsNotifications, true},
        {false, ShellNotPresent, true},
        {false, ShellQuietTime, true},
        {false, ShellApp, true},
        {false, ShellNoAnswer, true},       // the call failed or is missing
        {false, 42, true},                  // an answer of a later system
        {true, ShellAcceptsNotifications, false},  // a window fills a monitor, the shell says nothing of it
        {true, ShellNoAnswer, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "full screen " << c.fullScreen << ", shell " << c.shell);
        answer = PresenceFacts{c.fullScreen, c.shell};
        asked = 0;
        counters = TickCounters{};
        const TickPlan p = minuteTick(at(14, 10));
        EXPECT_EQ(p.chime, c.rings);
        EXPECT_EQ(asked, 1);
    }
}

// The platform is asked once at a minute whose chime would ring with
// QUIETFULL on, and at no other tick.
TEST_F(TickQuietTest, ThePlatformIsAskedOnlyForAChimeThatWouldRing) {
    answer = PresenceFacts{true, ShellPresentation};
    settings.quietFull = 0;
    minuteTick(at(14, 10));
    EXPECT_EQ(asked, 0) << "QUIETFULL off";

    settings.quietFull = 1;
    settings.signal = 30;
    EXPECT_FALSE(minuteTick(at(14, 10)).chime);
    EXPECT_EQ(asked, 0) << "no chime at this minute";

    settings.signal = 1;
    quietHours(13, 15);
    EXPECT_FALSE(minuteTick(at(14, 10)).chime);
    EXPECT_EQ(asked, 0) << "quiet hours already";
    settings.quiet = 0;

    AlarmEntry& row = table.entries[2];
    row = AlarmEntry{};
    row.enabled = 1;
    row.weekday = 7;
    row.hour = 14;
    row.minute = 10;
    TickPlan p = minuteTick(at(14, 10));
    EXPECT_EQ(p.alarmRow, 2);
    EXPECT_EQ(asked, 0) << "the alarm's minute";
    row.enabled = 0;

    // One alert began a second ago: the chime would cut it off.
    counters.alertRecent = true;
    counters.lastAlertAt = 99000;
    EXPECT_FALSE(minuteTick(at(14, 11), 100000).chime);
    EXPECT_EQ(asked, 0) << "an alert's spacing";

    counters.alertRecent = false;
    EXPECT_FALSE(minuteTick(at(14, 12)).chime);
    EXPECT_EQ(asked, 1) << "a chime's minute";
    planTick(at(14, 12, 1), 101000, settings, table, counters, TickCause::Timer, &snoozes, nullptr, fakeLook);
    EXPECT_EQ(asked, 1) << "the rest of the minute";
}

TEST_F(TickQuietTest, AlarmsTheQuickAlarmAndSnoozesSoundInQuietTimes) {
    quietHours(22, 7);
    settings.quietFull = 1;
    answer = PresenceFacts{true, ShellPresentation};
    AlarmEntry& row = table.entries[5];
    row.enabled = 1;
    row.weekday = 7;
    row.hour = 23;
    row.minute = 30;
    TickPlan p = minuteTick(at(23, 30), 100000);
    EXPECT_EQ(p.alarmRow, 5) << "the weekly alarm";

    // The quick alarm runs out at 23:40:10, long after the alarm.
    counters.quickRemainingMs = 500;
    counters.quickLastTick = 700000;
    p = planTick(at(23, 40, 10), 700500, settings, table, counters, TickCause::Timer, &snoozes, nullptr, fakeLook);
    EXPECT_TRUE(p.quickFired) << "the quick alarm";

    ASSERT_TRUE(addSnooze(snoozes, 1000000, ShortestSnoozeMinutes, "s.wav", 6, "again", 6));
    p = planTick(at(23, 50, 20), 1000000 + ShortestSnoozeMinutes * 60000, settings, table, counters,
                 TickCause::Timer, &snoozes, nullptr, fakeLook);
    EXPECT_TRUE(p.snoozeFired) << "the snooze";
    EXPECT_EQ(asked, 0) << "nothing asked for alerts";
}

}  // namespace
