// The quick alarm dialog's arithmetic.
#include "alerts/quick_alarm.h"

QuickAlarmShown quickAlarmShown(uint32_t remainingMs) {
    return QuickAlarmShown{remainingMs / 60000u, (remainingMs / 1000u) % 60u};
}

uint32_t boundedSpinPosition(int32_t position, uint32_t max) {
    // A negative result can only carry the error flag in its upper half.
    if (position < 0 || static_cast<uint32_t>(position) > max) return max;
    return static_cast<uint32_t>(position);
}

uint32_t quickAlarmArmMs(int32_t minutesPosition, int32_t secondsPosition) {
    const uint32_t minutes = boundedSpinPosition(minutesPosition, QuickMinutesMax);
    const uint32_t seconds = boundedSpinPosition(secondsPosition, QuickSecondsMax);
    return (minutes * 60u + seconds) * 1000u;  // at most 86459000
}
