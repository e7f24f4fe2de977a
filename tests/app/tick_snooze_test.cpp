// Snoozes in the tick's decisions: which alert goes off when several are due
// in one tick, when the next tick comes, and a snooze due while no tick ran.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "alerts/snooze.h"
#include "app/tick.h"

namespace {

const uint32_t Minute = 60000;
const uint32_t M = TickMarginMs;

ClockTime at(int hour, int minute, int second = 0, int millisecond = 0) {
    return ClockTime{5, 21, 1, hour, minute, second, 2026, millisecond};
}

struct TickSnoozeTest : ::testing::Test {
    ClockSettings settings{};
    AlarmTable table{};
    TickCounters counters{};
    SnoozeList snoozes{};

    void SetUp() override {
        // The minute 7:29 seen at 7:29:00.
        planTick(at(7, 29), 0, settings, table, counters, TickCause::Timer, &snoozes);
    }
    void weeklyAt(int hour, int minute) {
        AlarmEntry& e = table.entries[3];
        e.enabled = 1;
        e.weekday = 7;
        e.hour = static_cast<uint16_t>(hour);
        e.minute = static_cast<uint16_t>(minute);
    }
    // A snooze named `name`, chosen at `since` for `minutes`.
    void snooze(const char* name, uint32_t since, unsigned minutes) {
        ASSERT_TRUE(addSnooze(snoozes, since, minutes, "x.wav", 6, name, 8));
    }
    // What one tick set off: "weekly", "quick", a snooze's name, or "".
    std::string tick(const ClockTime& now, uint32_t timeNow, TickPlan* out = nullptr,
                     TickCause cause = TickCause::Timer) {
        const TickPlan p = planTick(now, timeNow, settings, table, counters, cause, &snoozes);
        if (out) *out = p;
        std::string fired;
        if (p.alarmRow != NoAlarmRow) fired += "weekly";
        if (p.quickFired) fired += "quick";
        if (p.snoozeFired) fired += p.snooze.message;
        return fired;
    }
};

// The tick at 7:30:00.000, timeGetTime 10,000,000 there, finds due: what
// goes off now, and what follows how many milliseconds later.
TEST_F(TickSnoozeTest, AlertsDueTogetherGoOffThreeSecondsApart) {
    const uint32_t T = 10000000;
    const struct {
        const char* what;
        bool weekly, quick;
        std::vector<const char*> snoozesDue;  // in the order chosen
        std::vector<std::string> order;       // one every 3 s from the tick on
    } cases[] = {
        {"a snooze alone", false, false, {"a"}, {"a"}},
        {"two snoozes", false, false, {"a", "b"}, {"a", "b"}},
        {"the weekly alarm and a snooze", true, false, {"a"}, {"weekly", "a"}},
        {"the quick alarm and two snoozes", false, true, {"a", "b"}, {"quick", "a", "b"}},
        {"all three kinds", true, true, {"a", "b"}, {"weekly", "quick", "a", "b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        counters = TickCounters{};
        snoozes = SnoozeList{};
        table = AlarmTable{};
        SetUp();
        if (c.weekly) weeklyAt(7, 30);
        if (c.quick) {
            counters.quickRemainingMs = Minute;
            counters.quickLastTick = T - Minute;
        }
        // Chosen 5 and 10 minutes before, each due at T.
        for (size_t i = 0; i < c.snoozesDue.size(); ++i)
            snooze(c.snoozesDue[i], T - (5 + 5 * uint32_t(i)) * Minute, 5 + 5 * unsigned(i));
        snooze("later", T - Minute, 5);  // due at T + 4 minutes

        TickPlan p;
        EXPECT_EQ(tick(at(7, 30), T, &p), c.order[0]);
        for (size_t i = 1; i < c.order.size(); ++i) {
            const uint32_t due = T + 3000 * uint32_t(i);
            EXPECT_EQ(p.nextTickMs, 3000 + M) << "the tick sleeps until the next";
            EXPECT_EQ(tick(at(7, 30, int(3 * i) - 1, 999), due - 1, &p), "") << "not before its turn";
            EXPECT_EQ(tick(at(7, 30, int(3 * i)), due, &p), c.order[i]);
        }
        EXPECT_EQ(p.nextTickMs, 60000 - 3000 * uint32_t(c.order.size() - 1) + M) << "then the minute";
        ASSERT_EQ(snoozes.count, 1);
        EXPECT_STREQ(snoozes.entries[0].message, "later");
    }
}

// Alerts due close together but in ticks of their own, with the ticks
// coming where each plan says: when each goes off, in milliseconds from
// 7:30:00.000. A weekly alarm is set for 7:30 where a case says so, and the
// chime (every 5 minutes) where it says so; the millisecond counter wraps
// just after 7:30.
TEST_F(TickSnoozeTest, AlertsDueCloseTogetherKeepThreeSecondsApart) {
    const uint32_t T = 0u - 1500;  // the counter at 7:30:00.000
    struct Due {
        std::string what;
        int atMs;  // from 7:30:00.000
    };
    const struct {
        const char* what;
        bool weekly, chime;
        std::vector<Due> due;   // "quick", or a snooze's name
        std::vector<Due> went;  // what went off when, the weekly alarm and the chime included
    } cases[] = {
        {"a snooze 100 ms after the weekly alarm", true, false, {{"a", 100}}, {{"weekly", 0}, {"a", 3000}}},
        {"a snooze 1 s after the weekly alarm", true, false, {{"a", 1000}}, {{"weekly", 0}, {"a", 3000}}},
        {"a snooze 2.9 s after the weekly alarm", true, false, {{"a", 2900}}, {{"weekly", 0}, {"a", 3000}}},
        {"a snooze 3.5 s after the weekly alarm", true, false, {{"a", 3500}}, {{"weekly", 0}, {"a", 3500}}},
        {"the quick alarm 1 s after the weekly alarm", true, false, {{"quick", 1000}},
         {{"weekly", 0}, {"quick", 3000}}},
        {"a snooze 1 s after the quick alarm", false, false, {{"quick", 5000}, {"a", 6000}},
         {{"quick", 5000}, {"a", 8000}}},
        {"the quick alarm 1 s after a snooze", false, false, {{"a", 5000}, {"quick", 6000}},
         {{"a", 5000}, {"quick", 8000}}},
        {"the quick alarm 1 s before the weekly alarm's minute", true, false, {{"quick", -1000}},
         {{"weekly", 0}, {"quick", 3000}}},
        {"a snooze 1 s before the weekly alarm's minute", true, false, {{"a", -1000}},
         {{"weekly", 0}, {"a", 3000}}},
        {"a snooze 3.5 s before the weekly alarm's minute", true, false, {{"a", -3500}},
         {{"a", -3500}, {"weekly", 0}}},
        {"a snooze 1 s before a minute without an alarm", false, false, {{"a", -1000}}, {{"a", -1000}}},
        {"three in a row", true, false, {{"a", 1000}, {"b", 2000}}, {{"weekly", 0}, {"a", 3000}, {"b", 6000}}},
        {"three in a row, the quick alarm among them", true, false, {{"a", 1000}, {"quick", 2000}},
         {{"weekly", 0}, {"quick", 3000}, {"a", 6000}}},
        {"the chime 1 s after a snooze", false, true, {{"a", -1000}}, {{"a", -1000}}},
        {"the chime 2.9 s after the quick alarm", false, true, {{"quick", -2900}}, {{"quick", -2900}}},
        {"the chime 3.5 s after a snooze", false, true, {{"a", -3500}}, {{"a", -3500}, {"chime", 0}}},
    };
    const int From = -10000, Until = 20000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        counters = TickCounters{};
        snoozes = SnoozeList{};
        table = AlarmTable{};
        settings.signal = c.chime ? 5 : 0;
        SetUp();
        if (c.weekly) weeklyAt(7, 30);
        for (const Due& d : c.due) {
            if (d.what == "quick") {
                counters.quickRemainingMs = uint32_t(d.atMs - From);
                counters.quickLastTick = T + uint32_t(From);
            } else {
                snooze(d.what.c_str(), T + uint32_t(d.atMs) - 5 * Minute, 5);
            }
        }
        // Ticks where the plans put them, from 7:29:50.
        std::vector<Due> went;
        for (int ms = From; ms <= Until;) {
            const int ofDay = (7 * 3600 + 30 * 60) * 1000 + ms;
            const ClockTime now = at(ofDay / 3600000, ofDay / 60000 % 60, ofDay / 1000 % 60, ofDay % 1000);
            const TickPlan p = planTick(now, T + uint32_t(ms), settings, table, counters, TickCause::Timer, &snoozes);
            if (p.alarmRow != NoAlarmRow) went.push_back({"weekly", ms});
            if (p.chime) went.push_back({"chime", ms});
            if (p.quickFired) went.push_back({"quick", ms});
            if (p.snoozeFired) went.push_back({p.snooze.message, ms});
            ms += int(p.nextTickMs);
        }
        std::string seen;
        for (const Due& w : went) seen += w.what + " at " + std::to_string(w.atMs) + "; ";
        ASSERT_EQ(went.size(), c.went.size()) << seen;
        for (size_t i = 0; i < went.size(); ++i) {
            EXPECT_EQ(went[i].what, c.went[i].what) << seen;
            // Each tick lands a margin past its moment, and one put off
            // counts from such a tick, the third from the second's.
            EXPECT_GE(went[i].atMs, c.went[i].atMs) << seen;
            EXPECT_LE(went[i].atMs, c.went[i].atMs + 3 * int(M)) << seen;
        }
    }
}

TEST_F(TickSnoozeTest, TheChimeDefersNoSnooze) {
    settings.signal = 5;
    snooze("a", 0, 5);
    TickPlan p;
    EXPECT_EQ(tick(at(7, 30), 5 * Minute, &p), "a");
    EXPECT_TRUE(p.chime);
}

TEST(NextTickWithSnoozes, TheSoonestOfMinuteQuickAlarmAndSnooze) {
    const struct {
        const char* what;
        uint32_t quickLeft;  // 0: not armed
        uint32_t snoozeLeft;
        uint32_t delay;
    } cases[] = {
        {"a snooze before the boundary", 0, 12000, 12000 + M},
        {"a snooze after the boundary", 0, 4 * Minute, 40000 + M},
        {"the quick alarm before the snooze", 5000, 12000, 5000 + M},
        {"the snooze before the quick alarm", 20000, 12000, 12000 + M},
        {"a snooze due already", 0, 0, M},
    };
    const ClockTime now = at(7, 31, 20);
    const uint32_t T = 0xFFFFFF00u;  // and the counter wraps on the way
    for (const auto& c : cases) {
        TickCounters counters{};
        counters.quickRemainingMs = c.quickLeft;
        counters.quickLastTick = T;
        SnoozeList list{};
        ASSERT_TRUE(addSnooze(list, T - (5 * Minute - c.snoozeLeft), 5, "", 1, "", 1));
        EXPECT_EQ(nextTickDelay(now, T, counters, &list), c.delay) << c.what;
    }
}

// The machine slept over a snooze's moment: on the resume's tick it comes
// once, as a skipped minute's alarm does; after more than an hour it is gone.
TEST_F(TickSnoozeTest, ASnoozeDueDuringSleepComesOnceOnResume) {
    const struct {
        const char* what;
        uint32_t lateMs;
        const char* fired;
    } cases[] = {
        {"half an hour late", 30 * Minute, "a"},
        {"an hour late", 60 * Minute, "a"},
        {"more than an hour late", 60 * Minute + 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        counters = TickCounters{};
        snoozes = SnoozeList{};
        SetUp();
        snooze("a", 1000, 10);
        const uint32_t resumed = 1000 + 10 * Minute + c.lateMs;
        const int minutes = 29 + 10 + int(c.lateMs / Minute);
        const ClockTime then = at(7 + minutes / 60, minutes % 60, 5);
        EXPECT_EQ(tick(then, resumed, nullptr, TickCause::TimeJump), c.fired);
        EXPECT_EQ(snoozes.count, 0);
        EXPECT_EQ(tick(then, resumed + 1000), "") << "only once";
    }
}

}  // namespace
