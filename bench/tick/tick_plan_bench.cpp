// Prints what the tick's decision costs: an ordinary second, a minute change
// with a full scan of the table, a second with the quick alarm armed, and the
// minute change after a sleep of twelve hours that scans each minute of them.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/tick.h"

namespace {

volatile int sink;

template <typename F>
double nanosecondsPer(long rounds, F&& f) {
    auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < rounds; ++i) f(i);
    auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(end - start).count() / rounds;
}

}  // namespace

int main(int argc, char** argv) {
    long rounds = argc > 1 ? atol(argv[1]) : 2000000;
    if (rounds < 1) rounds = 1;

    ClockSettings settings{};
    settings.signal = 7;
    AlarmTable table{};
    // Every row on and none due: the scan runs to the end.
    for (AlarmEntry& e : table.entries) {
        e.enabled = 1;
        e.weekday = 7;
        e.hour = 23;
        e.minute = 59;
    }
    const ClockTime now{5, 21, 0, 15, 7, 30};
    TickCounters counters{};

    counters.lastMinute = 7;
    double quiet = nanosecondsPer(rounds, [&](long) {
        TickPlan p = planTick(now, 0, settings, table, counters);
        sink = p.minuteChanged;
    });
    double change = nanosecondsPer(rounds, [&](long) {
        counters.lastMinute = 60;
        TickPlan p = planTick(now, 0, settings, table, counters);
        sink = p.tip[3] + p.alarmRow;
    });
    counters.lastMinute = 7;
    double armed = nanosecondsPer(rounds, [&](long i) {
        counters.quickRemainingMs = 1000000;
        TickPlan p = planTick(now, uint32_t(i), settings, table, counters);
        sink = p.quickFired;
    });
    counters.quickRemainingMs = 0;
    const long wakeRounds = rounds / 1000 > 0 ? rounds / 1000 : 1;
    const int64_t stamp = localMinuteStamp(now);
    double woke = nanosecondsPer(wakeRounds, [&](long) {
        counters.lastMinute = 60;
        counters.lastChangeKnown = true;
        counters.lastChangeAt = stamp - MissedLookBackMinutes - 1;
        TickPlan p = planTick(now, 0, settings, table, counters, TickCause::TimeJump);
        sink = p.missedCount;
    });

    printf("tick decision, %ld rounds each (host):\n", rounds);
    printf("  no minute change          %8.1f ns\n", quiet);
    printf("  minute change, 42 rows    %8.1f ns\n", change);
    printf("  no change, quick armed    %8.1f ns\n", armed);
    printf("  woken after 12 hours      %8.1f ns (%ld rounds)\n", woke, wakeRounds);
    return 0;
}
