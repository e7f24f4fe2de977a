// The tick's decisions: minute change, tip, alarm scan, chime, position save
// and the quick-alarm countdown.
#include "app/tick.h"

#include <cstring>

#include "app/clock_texts.h"
#include "common/cp932.h"

namespace {

// A quick alarm due on the tick of a table alarm waits this long, counted from
// its previous update, so the two sounds do not cut each other off.
const uint32_t QuickDeferralMs = 3000;

const uint16_t EveryDay = 7;

int firstMatchingRow(const AlarmTable& table, const ClockTime& now) {
    for (int row = 0; row < AlarmCount; ++row)
        if (alarmMatches(table.entries[row], now)) return row;
    return NoAlarmRow;
}

bool chimeDue(uint16_t signal, int minute) { return signal != 0 && minute % signal == 0; }

}  // namespace

bool alarmMatches(const AlarmEntry& row, const ClockTime& now) {
    return row.enabled != 0 && (row.weekday == now.dayOfWeek || row.weekday == EveryDay) &&
           row.hour == now.hour && row.minute == now.minute;
}

TickPlan planTick(const ClockTime& now, uint32_t timeNow, const ClockSettings& settings,
                  const AlarmTable& table, TickCounters& counters) {
    TickPlan plan{};
    plan.alarmRow = NoAlarmRow;
    bool alarmFired = false;

    // Only the minute of the hour counts: a tick an hour later at the same
    // minute is no change.
    if (now.minute != counters.lastMinute) {
        plan.minuteChanged = true;
        counters.lastMinute = static_cast<uint16_t>(now.minute);
        plan.redraw = settings.hide == 0 && !counters.tempHidden;
        formatTrayTip(plan.tip, sizeof plan.tip, now);
        plan.notifyTray = settings.taskTray != 0;
        plan.suppressScreenSaver = counters.ssvSuppressed;
        plan.alarmRow = firstMatchingRow(table, now);
        alarmFired = plan.alarmRow != NoAlarmRow;
        plan.chime = !alarmFired && chimeDue(settings.signal, now.minute);
        plan.savePosition = counters.moved;
        counters.moved = false;
    }

    if (counters.quickRemainingMs != 0) {
        // Unsigned difference: the millisecond counter's wrap does no harm.
        uint32_t elapsed = timeNow - counters.quickLastTick;
        if (counters.quickRemainingMs > elapsed) {
            counters.quickRemainingMs -= elapsed;
            counters.quickLastTick = timeNow;
        } else if (alarmFired) {
            counters.quickRemainingMs = QuickDeferralMs;
            plan.quickDeferred = true;
        } else {
            counters.quickRemainingMs = 0;
            plan.quickFired = true;
        }
    }
    return plan;
}

