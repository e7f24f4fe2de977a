// The quick alarm dialog's arithmetic: what it shows of a running countdown
// and the countdown that OK arms from the two number boxes.
#pragma once
#include <cstdint>

// The up-downs' ranges: at most a day of minutes, and the seconds of a minute.
enum : uint32_t { QuickMinutesMax = 1440, QuickSecondsMax = 59 };

// What is left of a countdown, in whole minutes and the seconds beyond them,
// both rounded down.
struct QuickAlarmShown {
    uint32_t minutes;
    uint32_t seconds;
};
QuickAlarmShown quickAlarmShown(uint32_t remainingMs);

// A number read back from an up-down (UDM_GETPOS, taken as signed 32-bit):
// the platform sets its error flag in the upper half when the text in the
// box is no number in the range, so such a result, like any value above
// `max`, counts as `max`.
uint32_t boundedSpinPosition(int32_t position, uint32_t max);

// The countdown that OK arms, in milliseconds, from the two up-downs'
// results: 0 disarms.
uint32_t quickAlarmArmMs(int32_t minutesPosition, int32_t secondsPosition);
