// The tray tip's quick alarm line through the tick's decisions: shown at the
// tick right after arming, counted down at each minute change and gone when
// the countdown fires or is stopped, with no tick of its own.
#include <gtest/gtest.h>

#include <string>

#include "app/tick.h"

namespace {

enum { Mon = 1 };

struct TickTip : ::testing::Test {
    ClockSettings settings{};
    AlarmTable table{};
    TickCounters counters{};
    TickTip() { settings.taskTray = 1; }

    TickPlan tick(int hour, int minute, int second, uint32_t ms) {
        return planTick(ClockTime{5, 21, Mon, hour, minute, second}, ms, settings, table, counters);
    }
    void arm(uint32_t durationMs, uint32_t ms) {
        counters.quickRemainingMs = durationMs;
        counters.quickLastTick = ms;
    }
};

// One countdown of 5 minutes armed at 7:30:12, tick by tick as the clock
// wakes: the tick after OK, the minute changes, and the moment it is due.
TEST_F(TickTip, FollowsTheCountdownFromArmingToFiring) {
    ASSERT_TRUE(tick(7, 30, 10, 0).tipChanged);
    const uint32_t t0 = 5000;
    arm(300000, t0);
    struct {
        int minute, second;
        uint32_t ms;
        bool tipChanged;
        const char* tip;  // when it changed
        bool fired;
    } steps[] = {
        {30, 12, t0, true, "5/21/月 午前 7:30\n簡易アラーム あと 5 分", false},
        {30, 13, t0 + 1000, false, "", false},                          // still 5 (rounded up): no new tip
        {31, 0, t0 + 48030, true, "5/21/月 午前 7:31\n簡易アラーム あと 5 分", false},
        {32, 0, t0 + 108030, true, "5/21/月 午前 7:32\n簡易アラーム あと 4 分", false},
        {35, 0, t0 + 288030, true, "5/21/月 午前 7:35\n簡易アラーム まもなく", false},
        {35, 12, t0 + 300000, true, "5/21/月 午前 7:35", true},       // due: the line goes with it
        {35, 13, t0 + 301000, false, "", false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::to_string(s.minute) + ":" + std::to_string(s.second));
        TickPlan p = tick(7, s.minute, s.second, s.ms);
        EXPECT_EQ(p.tipChanged, s.tipChanged);
        EXPECT_EQ(p.notifyTray, s.tipChanged);
        EXPECT_STREQ(p.tip, s.tip);
        EXPECT_EQ(p.quickFired, s.fired);
    }
}

TEST_F(TickTip, StoppedArmedBeforeTheFirstMinuteOrPutOff) {
    // 停止 (or OK at 0:00): the tick after the dialog takes the line away.
    ASSERT_TRUE(tick(7, 30, 10, 0).tipChanged);
    arm(90000, 100);
    ASSERT_TRUE(tick(7, 30, 11, 100).tipChanged);
    counters.quickRemainingMs = 0;
    TickPlan p = tick(7, 30, 20, 0);
    EXPECT_TRUE(p.tipChanged);
    EXPECT_STREQ(p.tip, "5/21/月 午前 7:30");

    // Armed at a start in minute 0, before any minute change: under the title.
    counters = TickCounters{};
    ASSERT_FALSE(tick(7, 0, 5, 0).tipChanged);
    arm(61000, 0);
    p = tick(7, 0, 6, 0);
    EXPECT_TRUE(p.tipChanged);
    EXPECT_STREQ(p.tip, "MIRVANE\n簡易アラーム あと 2 分");

    // Due on the tick of a weekly alarm: put off, and still coming.
    counters = TickCounters{};
    counters.lastMinute = 59;
    table.entries[0] = AlarmEntry{1, 7, 8, 0, {}, {}};
    arm(30000, 0);
    p = tick(8, 0, 0, 30000);
    EXPECT_TRUE(p.quickDeferred);
    EXPECT_STREQ(p.tip, "5/21/月 午前 8:00\n簡易アラーム まもなく");

    // Without the icon the tip is still built, for an icon added later.
    settings.taskTray = 0;
    counters.quickRemainingMs = 0;
    p = tick(8, 0, 1, 0);
    EXPECT_TRUE(p.tipChanged);
    EXPECT_FALSE(p.notifyTray);
    EXPECT_STREQ(p.tip, "5/21/月 午前 8:00");
}

}  // namespace
