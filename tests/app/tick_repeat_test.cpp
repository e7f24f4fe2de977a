// An alert's sound that repeats, in the tick's decisions: its end at its
// time with a wake-up of its own, and the chime kept quiet meanwhile.
#include <gtest/gtest.h>

#include "app/tick.h"

namespace {

const uint32_t M = TickMarginMs;

ClockTime at(int hour, int minute, int second = 0, int millisecond = 0) {
    return ClockTime{5, 21, 1, hour, minute, second, 2026, millisecond};
}

struct TickRepeatTest : ::testing::Test {
    ClockSettings settings{};
    AlarmTable table{};
    TickCounters counters{};
    SoundRepeat repeat{};

    void SetUp() override {
        settings.signal = 15;
        // The minute 7:29 seen at 7:29:00.
        planTick(at(7, 29), 0, settings, table, counters);
    }
    // A sound repeating since timeGetTime `since`, for `minutes`.
    void repeating(uint32_t since, int minutes) { repeat = SoundRepeat{true, 4, since, repeatLengthMs(minutes)}; }
    TickPlan tick(const ClockTime& now, uint32_t timeNow) {
        return planTick(now, timeNow, settings, table, counters, TickCause::Timer, nullptr, &repeat);
    }
};

TEST_F(TickRepeatTest, TheChimeKeepsQuietWhileASoundRepeats) {
    const uint32_t T = 5000000;
    repeating(T - 20000, 5);
    TickPlan p = tick(at(7, 30, 0, 30), T);
    EXPECT_TRUE(p.minuteChanged);
    EXPECT_FALSE(p.chime) << "7:30 chimes, but an alert's sound repeats";
    EXPECT_FALSE(p.endRepeat);

    // Once answered (the player cleared it), the next chime rings.
    repeat = SoundRepeat{};
    p = tick(at(7, 45, 0, 30), T + 15 * 60000);
    EXPECT_TRUE(p.chime);
    EXPECT_FALSE(p.endRepeat) << "nothing repeats";
}

TEST_F(TickRepeatTest, ARepeatEndsAtItsTimeWithOneWakeUpThere) {
    const uint32_t T = 0xFFFFF000u;  // across the counter's wrap
    repeating(T, 1);
    // Mid-minute, the wake-up at its end comes before the boundary.
    TickPlan p = tick(at(7, 29, 20), T + 20000);
    EXPECT_FALSE(p.endRepeat);
    EXPECT_EQ(p.nextTickMs, 40000 + M);

    repeating(T, 1);
    p = tick(at(7, 29, 30), T + 50000);
    EXPECT_FALSE(p.endRepeat);
    EXPECT_EQ(p.nextTickMs, 10000 + M) << "the end, 10 s off, before the boundary 30 s off";

    p = tick(at(7, 29, 40, 30), T + 60000 + M);
    EXPECT_TRUE(p.endRepeat);
    EXPECT_EQ(p.nextTickMs, 20000 - 30 + M) << "then the minute's boundary again";

    // A chime due in the very tick that ends the repeat rings after the stop.
    repeating(T, 1);
    p = tick(at(7, 30, 0, 30), T + 61000);
    EXPECT_TRUE(p.endRepeat);
    EXPECT_TRUE(p.chime);
}

TEST(NextTickRepeat, OnlyASoundThatStillRepeatsBringsATick) {
    const ClockTime midMinute = at(7, 31, 20);
    const struct {
        const char* what;
        SoundRepeat repeat;
        uint32_t timeNow;
        uint32_t delay;
    } cases[] = {
        {"ends before the boundary", {true, 1, 1000, 60000}, 55000, 6000 + M},
        {"ends after the boundary", {true, 1, 1000, 60000}, 2000, 40000 + M},
        {"answered", {false, 1, 1000, 60000}, 55000, 40000 + M},
        {"its time is up", {true, 1, 1000, 60000}, 70000, 40000 + M},
    };
    for (const auto& c : cases) {
        const TickCounters counters{};
        EXPECT_EQ(nextTickDelay(midMinute, c.timeNow, counters, nullptr, &c.repeat), c.delay) << c.what;
    }
}

}  // namespace
